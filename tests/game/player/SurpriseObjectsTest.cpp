// Surprise pick-ups: half the places are filled, each surprise drops onto the terrain,
// the player's touch collects it, and each of the eight effects applies exactly once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/data/DataFile.h"
#include "engine/scene/Resources.h"
#include "game/core/Controller.h"
#include "game/player/SurpriseObject.h"
#include "game/player/SurpriseObjectController.h"
#include "game/content/SurpriseTable.h"
#include "game/core/WorldLayers.h"
#include "game/core/MagicSpellStock.h"
#include "game/core/MiniMapMarker.h"
#include "support/LogCapture.h"
#include "tests/game/player/PlayerTestScene.h"

namespace wk {
namespace {

using test::PlayerTestScene;

// Surprises are built by hand as trigger boxes without data, under a parent or at the top level
// when it is null. They get an effect from a placer's Init over its children or from their own
// Init. Collection is then either called directly, to look at one effect at a time, or caused by
// the player's body reaching the box. The outcome is read where it lands: the hunger bar, the
// currency, the spell stock or a count of spawned giants. The last test needs no scene and reads
// effect tables, the shipped one and a faulty one.
SurpriseObject* MakeSurprise(Engine& engine, GameObject* parent, const Vec3& at) {
    GameObject* o = engine.CreateObject("Surprise", parent ? &parent->transform() : nullptr);
    o->SetTag(SurpriseObject::kTag);
    o->SetLayer(WorldLayers::kTriggers);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>(Vec3{1.0f, 2.0f, 1.0f})->SetIsTrigger(true);
    return o->AddComponent<SurpriseObject>();
}

TEST(SurpriseObjects, HalfThePlacesAreFilledWithSurprisesThatDropOntoTheTerrain) {
    PlayerTestScene s;
    GameObject* root = s.engine.CreateObject("Surprises");
    auto* placer = root->AddComponent<SurpriseObjectController>();
    placer->surprisesData = {SurpriseData{SurpriseItemType::kFillHunger, {}, {}, 0}};
    // Five places, an odd number, show that the half is rounded down: 5 / 2 gives 2. They hang at
    // y 30 and start inactive, so an active child afterwards is one the placer chose.
    for (int i = 0; i < 5; ++i) {
        MakeSurprise(s.engine, root, Vec3{20.0f + 5.0f * static_cast<float>(i), 30.0f, 20.0f});
        root->transform().GetChild(i)->gameObject().SetActive(false);
    }
    s.Step();
    placer->Init();
    int active = 0;
    for (Transform* child : root->transform().children()) {
        // The children still include the places left empty, which stay inactive and are skipped.
        if (!child->gameObject().activeSelf()) continue;
        ++active;
        EXPECT_NEAR(child->position().y, 1.0f, 0.01f);  // ground top 0, half the box's height 1
        EXPECT_TRUE(child->gameObject().GetComponent<SurpriseObject>()->data.has_value());
    }
    EXPECT_EQ(active, 2);
    EXPECT_EQ(placer->PlacedCount(), 2);

    const std::vector<int> picks = SurpriseObjectController::GetRandomUniqueIndexes(4, 10);
    EXPECT_EQ(picks.size(), 4u);  // never more than there are
}

TEST(SurpriseObjects, EachEffectAppliesOnceWithItsNotice) {
    int giants = 0;
    // The template is registered once for all the cases and counts its calls in `giants`, which
    // each case sets back to 0.
    Resources::RegisterTemplate("Test/Giant", [&giants](Engine& e) {
        ++giants;
        return e.CreateObject("Giant");
    });
    struct Case {
        SurpriseItemType type;
        MagicType spell;  // for the free spells
    };
    // The first four rows carry a spell only to fill the field; the switch below reads it just in
    // its default branch.
    const Case cases[] = {
        {SurpriseItemType::kFillHunger, MagicType::kFireball},
        {SurpriseItemType::kDepleteHunger, MagicType::kFireball},
        {SurpriseItemType::kFreePoints, MagicType::kFireball},
        {SurpriseItemType::kEnemyGiant, MagicType::kFireball},
        {SurpriseItemType::kMagicFireball, MagicType::kFireball},
        {SurpriseItemType::kMagicIceball, MagicType::kIceBall},
        {SurpriseItemType::kMagicInvincibility, MagicType::kInvincibility},
        {SurpriseItemType::kMagicThunderbolt, MagicType::kLightening},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumText(c.type));
        PlayerTestScene s;
        giants = 0;
        // Hunger starts below full so that both hunger effects show. With a maximum of 100 it
        // drops to 60; filling brings it to 100 and depleting to 30, half of the current value
        // rather than of the maximum.
        s.hunger->DecrementSliderValue(s.hunger->maxValue * 0.4f);
        const float hunger = s.hunger->CurrentValue();
        const int points = Controller::GetCurrency();
        // Placed far from the player at the origin, so that the direct call to Collect, not a
        // touch, collects it.
        SurpriseObject* surprise = MakeSurprise(s.engine, nullptr, Vec3{30.0f, 1.0f, 30.0f});
        s.Step();
        // Each case gets the same giant template and 500 points, so the type alone selects the
        // effect.
        const SurpriseData data{c.type, {"Test/Giant"}, {}, 500};
        surprise->Init(data);
        EXPECT_NE(surprise->GetComponent<MiniMapMarker>(), nullptr);
        EXPECT_TRUE(surprise->Collect());
        // The second call must be refused. If it applied the effect again, the checks below would
        // find 1000 points, two giants or two spells.
        EXPECT_FALSE(surprise->Collect());
        // The marker, the collider and the effect are checked after one more frame, not straight
        // after the call.
        s.Step();
        EXPECT_EQ(surprise->GetComponent<MiniMapMarker>(), nullptr);
        EXPECT_TRUE(surprise->isCollected);
        EXPECT_FALSE(surprise->GetComponent<BoxCollider>()->enabled());
        switch (c.type) {
            case SurpriseItemType::kFillHunger: EXPECT_NEAR(s.hunger->CurrentValue(), s.hunger->maxValue, 1e-3f); break;
            case SurpriseItemType::kDepleteHunger: EXPECT_NEAR(s.hunger->CurrentValue(), hunger * 0.5f, 1e-3f); break;
            case SurpriseItemType::kFreePoints: EXPECT_EQ(Controller::GetCurrency(), points + 500); break;
            case SurpriseItemType::kEnemyGiant: EXPECT_EQ(giants, 1); break;
            // Points are compared with an earlier reading, but the spell count is absolute: it
            // relies on the stock being empty in each case's new scene.
            default: EXPECT_EQ(MagicSpellStock::GetMagicSpellCount(c.spell), 1); break;
        }
        EXPECT_FALSE(SurpriseObject::NotificationText(data).empty());
    }
}

TEST(SurpriseObjects, ThePlayerTouchingASurpriseCollectsItAndOneWithoutDataStaysPut) {
    PlayerTestScene s;
    SurpriseObject* surprise = MakeSurprise(s.engine, nullptr, Vec3{0.0f, 1.0f, 12.0f});
    // This box spans z -1 to 0, right where the player starts, so it is within touch from the
    // beginning. It never gets an Init, and without data the contact must leave it uncollected.
    SurpriseObject* empty = MakeSurprise(s.engine, nullptr, Vec3{0.0f, 1.0f, -0.5f});
    s.Step();
    surprise->Init(SurpriseData{SurpriseItemType::kMagicFireball, {}, {}, 0});
    // Ten frames without input show that the surprise, whose near face is at z 11.5, is not
    // collected from a distance.
    s.Seconds(0.2f);
    EXPECT_FALSE(surprise->isCollected);
    // Steering goes through the session's joystick handlers, start before move, rather than
    // straight to the player. The loop allows 75 frames, 1.5 s, and ends early on collection.
    s.session->On_JoystickMoveStart();
    for (int i = 0; i < 75 && !surprise->isCollected; ++i) {
        s.session->On_JoystickMove(Vec2{0.0f, 1.0f});
        s.Step();
    }
    EXPECT_TRUE(surprise->isCollected);
    EXPECT_EQ(MagicSpellStock::GetMagicSpellCount(MagicType::kFireball), 1);
    EXPECT_FALSE(empty->isCollected);
}

TEST(SurpriseObjects, TheShippedTableHoldsEveryEffectAndReportsMistakes) {
    const SurpriseTable& shipped = SurpriseTable::Shipped();
    EXPECT_GE(shipped.spots, 2);
    for (SurpriseItemType type : AllValues<SurpriseItemType>())
        EXPECT_TRUE(std::any_of(shipped.surprises.begin(), shipped.surprises.end(), [&](const SurpriseData& d) {
            return d.type == type;
        })) << EnumText(type);

    // Mistakes gather in the file's error list while reading goes on. The unknown type sits on the
    // text's third line and its entry is dropped; the free points entry is reported for its 0
    // points but still kept, which leaves one surprise.
    auto file = DataFile::Parse(
        "spots = 4\n[[surprise]]\ntype = \"kNothing\"\n[[surprise]]\ntype = \"kFreePoints\"\npoints = 0\n"
        "nymph = \"Characters/Nymph\"\n",
        "bad.toml");
    const SurpriseTable bad = SurpriseTable::Read(*file);
    EXPECT_EQ(bad.surprises.size(), 1u);
    // Besides the two bad entries, each kind the table never lists: a list cut short.
    std::vector<std::string> entries;
    int kindsMissing = 0;
    for (const std::string& e : file->Errors())
        if (e.find("no surprise of type") != std::string::npos)
            ++kindsMissing;
        else
            entries.push_back(e);
    // The kept free points entry counts as listed, so one kind fewer than the total is missing: 7
    // of 8.
    EXPECT_EQ(kindsMissing, static_cast<int>(AllValues<SurpriseItemType>().size()) - 1);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_NE(entries[0].find("bad.toml:3"), std::string::npos) << entries[0];
    EXPECT_NE(entries[1].find("free points must be above 0"), std::string::npos) << entries[1];
}

}  // namespace
}  // namespace wk
