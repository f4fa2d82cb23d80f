// The renderer's pass-skipping switch: which passes a WK_RENDER_SKIP list names.
#include <gtest/gtest.h>

#include "engine/render/RenderSkip.h"

namespace wk {
namespace {

TEST(RenderSkip, ParsesListsOfPassNames) {
    struct Case {
        const char* list;
        const char* skipped;  // as Describe() lists them
    };
    const Case cases[] = {
        {"", ""},
        {"shadows", "shadows"},
        {"water,shadows", "shadows,water"},
        {" sky , terrain ,", "sky,terrain"},
        {"batch,,instanced", "batch,instanced"},
        {"particles,edges,upscale,lava", "lava,particles,edges,upscale"},
        {"nonsense,sky", "sky"},  // an unknown name is ignored, the rest still count
        {"all", "shadows,sky,terrain,water,lava,batch,instanced,particles,edges"},
        {"all,upscale", "shadows,sky,terrain,water,lava,batch,instanced,particles,edges,upscale"},
    };
    for (const Case& c : cases) {
        const RenderSkip s = RenderSkip::Parse(c.list);
        EXPECT_EQ(s.Describe(), c.skipped) << "\"" << c.list << "\"";
        EXPECT_EQ(s.any(), c.skipped[0] != '\0') << "\"" << c.list << "\"";
    }
}

TEST(RenderSkip, AllStillShowsTheScene) {
    // "all" leaves every pass out but the copy to the window, so the frame still costs
    // what presenting an empty scene costs.
    EXPECT_FALSE(RenderSkip::Parse("all").upscale);
    EXPECT_TRUE(RenderSkip::Parse("all").shadows);
}

}  // namespace
}  // namespace wk
