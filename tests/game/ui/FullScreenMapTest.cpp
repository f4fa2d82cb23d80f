// The full-screen map page: a still picture of the world with a snapshot of the markers
// and the player's arrow laid over it when it opens, nothing over it before a game starts,
// the things to collect drawn over the other icons and the arrow over everything; opened
// from the HUD's map button, the M key and the menu's map tab.
#include "game/ui/FullScreenMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/KeyMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/WorldLook.h"
#include "game/core/GuidanceCensus.h"
#include "game/core/MiniMapItemPlacer.h"
#include "game/player/ZrPlayer.h"
#include "game/scenes/WorldMapBuilder.h"
#include "game/scenes/WorldTerrain.h"
#include "game/session/SessionTestScene.h"
#include "game/ui/MainPageUI.h"
#include "game/ui/MenuUI.h"
#include "support/ClickHarness.h"

namespace wk {
namespace {

// Checks the full-screen map page against a world map built from real terrain inside the reduced
// session scene. The fixture draws the picture into the page once; tests then mark objects, start
// a game, open the page and compare the placed icons and the player's arrow with positions worked
// out from the picture's extent. Icons and arrow are set when the page opens, so a change in the
// world is seen only after closing and opening again. Without a started game there is a picture
// but nothing over it.
constexpr std::uint64_t kSeed = 5;

// Built on first use and shared by all tests of the run, so the terrain is generated once; it is
// const, so no test can change it for the next.
const std::shared_ptr<const WorldTerrain>& Terrain() {
    static const auto terrain = std::make_shared<const WorldTerrain>(kSeed);
    return terrain;
}

// Member order matters: the click harness is given the scene's engine, so the scene must be
// declared, and thus built, first.
class FullScreenMapTest : public ::testing::Test {
protected:
    test::SessionTestScene scene;
    test::ClickHarness ui{scene.engine};

    // The body runs after every member is built, so look is ready although it is declared further
    // down, and the scene is loaded, so map() can find the page. Only the terrain of the world is
    // filled in.
    FullScreenMapTest() {
        GuidanceCensus::Reset();
        WorldBuilder::World world;
        world.terrain = Terrain();
        WorldMapBuilder::Build(scene.engine, world, look, &map());
    }

    WorldLook look;
    FullScreenMap& map() { return *scene.gc().fullMiniMap->GetComponent<FullScreenMap>(); }
    RectTransform& icons() { return *map().iconsParent; }
    RectTransform& arrow() { return *map().playerIconRect; }

    // Makes an object with a 15-unit map marker. The order of these calls matters to tests that
    // find their icons by position in the list.
    GameObject* Marked(const std::string& icon, const Vec3& at) {
        GameObject* o = scene.engine.CreateObject("Marked " + icon);
        o->transform().SetPosition(at);
        MiniMapItemPlacer::Place(*o, icon, Vec4{1.0f, 0.5f, 0.2f, 1.0f}, 15.0f);
        return o;
    }
    void StartGame() {
        scene.handler().menuUI->mainPageUI->OnStartOfflineGamePressed();
        scene.Step();
        // A fatal assertion in a helper leaves only the helper; the test goes on, with the failure
        // recorded.
        ASSERT_TRUE(scene.gc().player);
    }
    void OpenFromHud() {
        scene.handler().OnMiniMapPressed();
        scene.Step();
        ASSERT_TRUE(map().gameObject().activeInHierarchy());
    }
    // The placed icons, in drawing order (back to front).
    std::vector<GameObject*> IconObjects() {
        // Icons already destroyed can still be among the children, so only live ones are taken;
        // the picture, compass and arrow are left out by name.
        std::vector<GameObject*> out;
        for (Transform* c : icons().transform().children())
            if (c->gameObject().name() == "MapIcon" && c->gameObject().IsAlive()) out.push_back(&c->gameObject());
        return out;
    }
    // Brings an angle into -180 to 180, so that 270 and -90 both give -90 and compare equal. A
    // half turn can come out with either sign, so it is no good as a test angle.
    static float Wrapped(float degrees) { return std::remainder(degrees, 360.0f); }
};

TEST_F(FullScreenMapTest, BeforeAGameThePictureIsCentredWithNoIconsAndNoArrow) {
    // The marker exists before the page opens, so the empty icon list below comes from there being
    // no game, not from having nothing to show.
    Marked("map_yellow", {10.0f, 0.0f, 10.0f});
    ASSERT_TRUE(ui.Click("Tab_4"));  // the menu's map tab
    ASSERT_TRUE(map().gameObject().activeInHierarchy());
    EXPECT_EQ(icons().anchoredPosition(), Vec2(0.0f));
    EXPECT_TRUE(map().iconItems.empty());
    EXPECT_TRUE(IconObjects().empty());
    EXPECT_FALSE(arrow().gameObject().activeSelf());
    ASSERT_TRUE(map().mapPicture);
    EXPECT_TRUE(map().mapPicture->picture) << "the world's picture shows even before a game";
    // Opening through the menu's tab counts as an opening, even before a game.
    EXPECT_EQ(GuidanceCensus::S().mapOpenings, 1);
}

TEST_F(FullScreenMapTest, IconsLandWhereTheirObjectsStandInThePicture) {
    StartGame();
    // The picture spans the terrain plus a margin on each side, 2 * half world units across.
    // Leaving out the margin would push every icon outwards.
    const float half = Terrain()->HalfSize() + WorldMapBuilder::kMargin;
    const Vec2 side = icons().sizeDelta();
    // World points and where they must land, worked out from the picture's extent: x east
    // to the right, z north upwards (canvas y runs down).
    const std::vector<Vec3> places = {
        {0.0f, 3.0f, 0.0f}, {200.0f, 9.0f, 100.0f}, {-400.0f, 0.0f, -300.0f}, {500.0f, 1.0f, -500.0f}};
    std::vector<GameObject*> marked;
    for (const Vec3& p : places) marked.push_back(Marked("map_yellow", p));
    OpenFromHud();
    // In a game the icon layer sits at its own height, while before a game it is centred at zero.
    EXPECT_EQ(icons().anchoredPosition(), Vec2(0.0f, map().originalYPos));
    // At least as many, not exactly: the scene may hold markers of its own.
    ASSERT_GE(map().iconItems.size(), places.size());
    // Reads the last entries of the list. With 4 places and 6 icons, i = 0 looks at icon 2 and i =
    // 3 at icon 5.
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Icons are placed in marker order; ours were made last.
        GameObject* icon = map().iconItems[map().iconItems.size() - places.size() + i].get();
        ASSERT_NE(icon, nullptr);
        const Vec2 at = icon->GetComponent<RectTransform>()->anchoredPosition();
        EXPECT_NEAR(at.x, places[i].x / (2.0f * half) * side.x, 0.05f) << i;
        // The sign turns because north is up but canvas y grows downwards: z = 100 lands above the
        // centre, at a negative y. Heights differ between the places and must not matter.
        EXPECT_NEAR(at.y, -places[i].z / (2.0f * half) * side.y, 0.05f) << i;
        // The page draws icons a quarter larger than the marker's size: 15 * 1.25 = 18.75.
        EXPECT_FLOAT_EQ(icon->GetComponent<RectTransform>()->sizeDelta().x, 15.0f * 1.25f);
        EXPECT_EQ(icon->GetComponent<Image>()->sprite(), "map_yellow");
    }
    // The arrow stands where the player does.
    const Vec3 p = scene.gc().player->transform().position();
    EXPECT_NEAR(arrow().anchoredPosition().x, p.x / (2.0f * half) * side.x, 0.05f);
    EXPECT_NEAR(arrow().anchoredPosition().y, -p.z / (2.0f * half) * side.y, 0.05f);
}

TEST_F(FullScreenMapTest, CollectiblesAndCharactersDrawOverOtherIconsAndTheArrowOverAll) {
    StartGame();
    const std::vector<std::string> top = {"map_yellow", "book", "nymph", "map_wizard", "map_red"};
    const std::vector<std::string> low = {"map_creature", "map_home", "map_water"};
    for (std::size_t i = 0; i < top.size() + low.size(); ++i) {
        // Even indexes take a top icon and odd ones a low icon, so the kinds alternate: 0 is
        // map_yellow, 1 map_creature, 2 book. Drawing in marker order alone would mix them and
        // fail.
        const bool isTop = i % 2 == 0 && i / 2 < top.size();
        Marked(isTop ? top[i / 2] : low[(i / 2) % low.size()], {static_cast<float>(i) * 10.0f, 0.0f, 0.0f});
    }
    OpenFromHud();
    const std::vector<Transform*>& children = icons().transform().children();
    ASSERT_GE(children.size(), 3u);
    EXPECT_EQ(children[0]->gameObject().name(), "MapPicture");
    EXPECT_EQ(children[1]->gameObject().name(), "Compass");
    EXPECT_EQ(children.back(), &arrow().transform()) << "the player's arrow is drawn over everything";
    // Both start beyond any real index, so the first icon of each kind replaces them.
    int lastLow = -1, firstTop = 1 << 30;
    for (GameObject* icon : IconObjects()) {
        const int at = icon->transform().GetSiblingIndex();
        if (FullScreenMap::IsTopIcon(icon->GetComponent<Image>()->sprite()))
            firstTop = std::min(firstTop, at);
        else
            lastLow = std::max(lastLow, at);
    }
    // Picture and compass hold indexes 0 and 1, so an icon sits at 2 or later; the starting -1
    // fails here if no low icon was found.
    EXPECT_GE(lastLow, 2);
    // Comparing the highest low icon with the lowest top one covers every pair.
    EXPECT_LT(lastLow, firstTop) << "every listed icon is drawn over every other icon";
}

TEST_F(FullScreenMapTest, ThePlayersArrowTurnsAgainstItsYaw) {
    StartGame();
    for (float yaw : {0.0f, 90.0f, -135.0f}) {
        scene.gc().player->transform().SetEulerAngles({0.0f, yaw, 0.0f});
        // The arrow is read after a fresh opening for each yaw, so the page is closed again at the
        // end of the loop.
        OpenFromHud();
        EXPECT_TRUE(arrow().gameObject().activeSelf());
        // Yaw 90 must give a roll of -90. Both sides are wrapped because the engine may report the
        // same turn as 270.
        EXPECT_NEAR(Wrapped(arrow().transform().localEulerAngles().z), Wrapped(-yaw), 0.01f) << yaw;
        scene.handler().menuUI->OnClosePressed();
        scene.Step();
    }
}

TEST_F(FullScreenMapTest, IconsAreASnapshotAndGoWhenThePageCloses) {
    StartGame();
    GameObject* chest = Marked("map_yellow", {50.0f, 0.0f, 50.0f});
    OpenFromHud();
    const std::size_t shown = map().iconItems.size();
    ASSERT_GT(shown, 0u);
    // The chest was marked last, so its icon is the last one. The pointer is used only while the
    // page stays open.
    GameObject* icon = map().iconItems.back().get();
    const Vec2 before = icon->GetComponent<RectTransform>()->anchoredPosition();
    chest->transform().SetPosition({-300.0f, 0.0f, 200.0f});
    scene.Run(1.0f);
    EXPECT_EQ(icon->GetComponent<RectTransform>()->anchoredPosition(), before)
        << "icons stay put while the map is open";
    EXPECT_EQ(map().iconItems.size(), shown);

    scene.handler().menuUI->OnClosePressed();
    // One frame lets the closing take effect before the list and the children are checked.
    scene.Step();
    EXPECT_TRUE(map().iconItems.empty());
    EXPECT_TRUE(IconObjects().empty());

    // Opening again takes a new snapshot, with the chest where it is now.
    OpenFromHud();
    EXPECT_EQ(map().iconItems.size(), shown);
    // The count is the same as before, so the changed position shows that the chest was read anew.
    EXPECT_NE(map().iconItems.back()->GetComponent<RectTransform>()->anchoredPosition(), before);
}

TEST_F(FullScreenMapTest, TheMapButtonAndTheMKeyOpenTheMapAndEachOpeningCounts) {
    StartGame();
    ASSERT_TRUE(ui.Click("MapButton"));
    EXPECT_NE(ui.Find("FullMiniMap"), nullptr);
    EXPECT_EQ(GuidanceCensus::S().mapOpenings, 1);
    ASSERT_TRUE(ui.Click("CloseButton"));
    // Find does not return the page once it is closed, though the object itself lives on and is
    // opened again below.
    EXPECT_EQ(ui.Find("FullMiniMap"), nullptr);

    // The window turns a key into its action through the key map, as here.
    KeyMap::Dispatch(Key::M, true);
    // A frame runs between press and release so that the press is handled on its own; the map
    // stays open after the key is let go.
    ui.Frames(1);
    KeyMap::Dispatch(Key::M, false);
    ui.Frames(1);
    EXPECT_NE(ui.Find("FullMiniMap"), nullptr);
    EXPECT_EQ(GuidanceCensus::S().mapOpenings, 2);
    EXPECT_FALSE(map().iconItems.empty());
}

}  // namespace
}  // namespace wk
