// Map markers made by a placer: the map's standard settings, nothing without a template or
// an icon, and removing is safe when nothing was made.
#include "game/core/MiniMapItemPlacer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/MiniMapMarker.h"

namespace wk {
namespace {

// The template, icon and size are set before CreateMiniMapItem because the marker gets them from
// the placer at that call.
TEST(MiniMapItemPlacerTest, MakesOneMarkerWithTheMapsSettings) {
    Engine engine{1};
    GameObject* chest = engine.CreateObject("Chest");
    auto* placer = chest->AddComponent<MiniMapItemPlacer>();
    placer->miniMapGraphicPrefab = MiniMapItemPlacer::kDotTemplate;
    placer->miniMapIcon = "map_yellow";
    placer->mapItemSize = 15.0f;
    placer->CreateMiniMapItem();
    placer->CreateMiniMapItem();  // a second call makes no second marker
    ASSERT_EQ(chest->GetComponents<MiniMapMarker>().size(), 1u);
    // The raw pointer is kept because the placer's own handle reads as empty after
    // DestroyMiniMapItem, and the marker's state is still to be checked then.
    MiniMapMarker* m = placer->mapItem.get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->graphicTemplate, MiniMapItemPlacer::kDotTemplate);
    EXPECT_EQ(m->graphic, "map_yellow");
    EXPECT_FLOAT_EQ(m->size, 15.0f);
    // The test sets none of the next four values, so they are what a marker gets without further
    // setup.
    EXPECT_FALSE(m->showAtBorder);
    EXPECT_FALSE(m->interactive);
    EXPECT_FLOAT_EQ(m->borderOffset, 0.01f);
    EXPECT_FLOAT_EQ(m->borderSize, 10.0f);

    placer->DestroyMiniMapItem();
    EXPECT_FALSE(placer->mapItem);
    // Must be read before Step: the marker already counts as dead here, and the step after it
    // completes the removal from the chest.
    EXPECT_FALSE(m->IsAlive()) << "gone from both maps at once";
    engine.Step(0.02f);
    EXPECT_EQ(chest->GetComponent<MiniMapMarker>(), nullptr);
}

TEST(MiniMapItemPlacerTest, WithoutTemplateOrIconThereIsNoMarker) {
    struct Case {
        std::string graphicTemplate, icon;
    };
    // Either text being empty is enough to prevent a marker. Every case builds its own engine and
    // object, so nothing carries over from the case before.
    for (const Case& c : {Case{"", "map_yellow"}, Case{MiniMapItemPlacer::kDotTemplate, ""}, Case{"", ""}}) {
        Engine engine{1};
        GameObject* o = engine.CreateObject("Thing");
        auto* placer = o->AddComponent<MiniMapItemPlacer>();
        placer->miniMapGraphicPrefab = c.graphicTemplate;
        placer->miniMapIcon = c.icon;
        placer->CreateMiniMapItem();
        EXPECT_EQ(o->GetComponent<MiniMapMarker>(), nullptr) << "'" << c.graphicTemplate << "' '" << c.icon << "'";
        EXPECT_FALSE(placer->mapItem);
        placer->DestroyMiniMapItem();  // nothing to remove: nothing happens
        engine.Step(0.02f);
        // Removing without a marker must leave the placer itself alive, even after a step has
        // carried out pending removals.
        EXPECT_TRUE(placer->IsAlive());
    }
}

}  // namespace
}  // namespace wk
