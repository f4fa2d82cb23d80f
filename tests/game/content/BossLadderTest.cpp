// The boss ladder in a small world: which level is placed 0.4 s after the player
// arrives, what a kill records and when the next level comes, the alert and the roar of
// a boss going after the player, and the scene bosses' stored flags.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/DataFile.h"
#include "engine/graphics/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/core/Controller.h"
#include "game/content/GameData.h"
#include "game/core/ZrPlayerPrefs.h"
#include "game/creatures/BossAndClanController.h"
#include "game/content/BossLadderData.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/EnemyBoss.h"
#include "game/creatures/EnemyClanBoss.h"
#include "game/creatures/GiantBossKill.h"
#include "game/creatures/OfflineBossItem.h"
#include "game/family/FamilyMember.h"
#include "game/player/ZrPlayer.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/scenes/BossTemplates.h"
#include "game/scenes/CreatureTemplates.h"
#include "game/scenes/FamilyTemplates.h"
#include "game/scenes/PlayerTemplates.h"
#include "game/core/WorldLayers.h"
#include "game/session/GameController.h"
#include "game/ui/GameUIBuilder.h"
#include "game/ui/UIMessagesPanel.h"
#include "game/world/Task.h"
#include "support/TempPrefs.h"
#include "support/TestSpecies.h"

namespace wk {
namespace {

// Plays the boss ladder in a small offline world that is built in code and stepped in fixed frames
// of this length. LadderScene sets up the engine, a flat ground, the game UI and a ladder of three
// levels with light test creatures. A test first stores kills or changes the ladder, then starts
// the game and lets time run, because the ladder chooses its level from the stored kills shortly
// after the player arrives. Kills go through ordinary creature damage, and results are read from
// the placed objects, the stored records, the static kill log and the message label. The last
// tests use the shipped ladder data, a long fight and a lightning strike.
constexpr float kFrame = 0.02f;

// A creature for the ladder: small and quick to build, on the real creature template.
void RegisterTestCreature(const char* path, int health, bool boss) {
    // Templates are registered without reference to an engine, and each LadderScene comes through
    // here, so a path that is already known keeps its first builder.
    if (Resources::HasTemplate(path)) return;
    // The builder keeps the path pointer itself, not a copy of the text, so callers must pass a
    // string that lives as long as the template, such as a literal.
    Resources::RegisterTemplate(path, [health, boss, path](Engine& e) {
        // The species name is the part after the slash: "Test/Boss" gives "Boss".
        CreatureTemplate t = test::TestSpecies(std::string(path).substr(std::string(path).find('/') + 1), true, 10);
        t.maxHealth = health;
        t.mass = 60.0f;
        t.colliderSize = {1.0f, 1.0f, 1.6f};
        BossLook look;
        return boss ? BossTemplates::Build(e, t, &look) : CreatureTemplates::Build(e, t);
    });
}

// These three lists both fill the ladder's levels and serve as the expected results, so a change
// here moves both sides. Their sizes, 3, 2 and 2, also fix the helper counts and the total of
// seven kills used below.
const std::vector<BossType> kNormal = {BossType::Carnotaurus, BossType::Triceratops, BossType::Raptor};
const std::vector<BossType> kClans = {BossType::redClan, BossType::blueClan};
const std::vector<BossType> kSuper = {BossType::Spinosaurus, BossType::Dilophosaurus};

// One fresh world per test. prefs is declared before engine, so it is set up first and torn down
// last. The raw pointers refer to components on the engine's objects and are not deleted here.
struct LadderScene {
    test::TempPrefs prefs;
    Engine engine{5};
    GameController* gc = nullptr;
    BossAndClanController* ladder = nullptr;
    UIMessagesPanel* messages = nullptr;

    LadderScene() {
        engine.AddSystem(std::make_unique<InputSystem>());
        engine.AddSystem(std::make_unique<UISystem>());
        engine.AddSystem(std::make_unique<AnimationSystem>());
        // The null device lets roars and other sounds run through the audio system without sound
        // hardware.
        engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Device::Null));
        TweenSystem::Of(engine);
        WorldLayers::Register();
        PlayerTemplates::Register();
        RegisterTestCreature("Test/Boss", 100, true);
        RegisterTestCreature("Test/Helper", 40, false);
        // The log is static and so shared by all scenes in the process. It is emptied here and
        // again in the destructor, so that counts in one test do not include kills from another.
        BossAndClanController::killLog.clear();
        {
            // The batch ends with this block. By then the ladder has its spawn points and levels
            // and the controller knows the ladder, all before the first step.
            Engine::SpawnBatch batch(engine);
            GameObject* ground = engine.CreateObject("Ground");
            ground->SetTag("Terrain");
            ground->SetLayer(WorldLayers::kTerrain);
            // The box is 1 high and centred at -0.5, which puts its top at height 0. The tests
            // rely on that when they expect creatures to stand at y near 0.
            ground->transform().SetPosition(Vec3{0.0f, -0.5f, 0.0f});
            ground->AddComponent<BoxCollider>(Vec3{600.0f, 1.0f, 600.0f});
            GameObject* cam = engine.CreateObject("Main Camera");
            cam->SetTag("MainCamera");
            cam->AddComponent<Camera>();
            cam->AddComponent<AudioListener>();
            gc = engine.CreateObject("GameController")->AddComponent<GameController>();
            gc->SetCurrentSkin(ReskinGameType::Mossgrove);
            messages = BuildGameUI(engine, gc).messagesPanel;

            GameObject* holder = engine.CreateObject("BossAndClanController");
            ladder = holder->AddComponent<BossAndClanController>();
            GameObject* spawns = engine.CreateObject("Spawns");
            // The points lie at x = -80, 0 and 80, all with z = 120. Child 1, at x = 0, is the
            // landmark the family member test measures from.
            for (int i = 0; i < 3; ++i) {
                GameObject* a = engine.CreateObject("Spawn", &spawns->transform());
                a->transform().SetPosition(Vec3{-80.0f + 80.0f * static_cast<float>(i), 0.0f, 120.0f});
            }
            ladder->spawnPointsParent = spawns;
            // All entries of a level share the same two creature paths and helper number. Only the
            // boss type differs, so tests tell bosses apart by type and not by creature.
            auto level = [](const std::vector<BossType>& types, int helpers) {
                std::vector<BossEnemyData> out;
                for (BossType t : types) out.push_back(BossEnemyData{"Test/Boss", "Test/Helper", helpers, t});
                return out;
            };
            ladder->normalBossesData = level(kNormal, 2);
            ladder->clanBossesData = level(kClans, 3);
            ladder->superBossesData = level(kSuper, 1);
            gc->bossAndClanController = ladder;
        }
        WorldLayers::ApplyCollisionMatrix();
        Step();
    }
    ~LadderScene() { BossAndClanController::killLog.clear(); }

    void Step() { engine.Step(kFrame); }
    // Rounds to the nearest whole frame: 0.36 s is 18 frames. Without the added half, a quotient
    // just under a whole number would lose a frame.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) Step();
    }
    // Kills that should count as earlier progress must be recorded before this call, since the
    // ladder's 0.4 s run from the player's arrival. The mode flags are static and are therefore
    // set anew for each scene.
    void StartGame() {
        Controller::gameModeType = GameModeType::kOffline;
        Controller::isBattlesMode = false;
        gc->state = Constants::GameState::kGameStateStarted;
        gc->InitializePlayer();
    }
    std::vector<GiantBossKill*> Bosses() { return engine.FindObjectsOfType<GiantBossKill>(); }
    // A multiset ignores the order of placing but keeps duplicates, so a type placed twice does
    // not pass for one.
    std::multiset<BossType> PlacedTypes() {
        std::multiset<BossType> out;
        for (GiantBossKill* k : Bosses()) out.insert(k->bossType);
        return out;
    }
    // Bosses are enemies too, so those with a GiantBossKill are left out. The parent check drops
    // creatures that do not stand under the ladder.
    int Helpers() {
        int n = 0;
        for (Enemy* e : engine.FindObjectsOfType<Enemy>())
            if (!e->GetComponent<GiantBossKill>() && e->transform().IsChildOf(ladder->transform())) ++n;
        return n;
    }
    // The message label's text once its swap has faded through.
    std::string Message() {
        // The wait moves the whole world on by 25 frames, so later timings in a test start after
        // it. Without a label the result is an empty string.
        Seconds(0.5f);
        return messages && messages->messageText ? messages->messageText->text() : "";
    }
    // Writes the kill record directly, without a boss in the world. Clan bosses are stored with
    // isSuper false, just as normal ones are.
    static void Record(const std::vector<BossType>& types, bool isSuper) {
        for (BossType t : types) OfflineBossItem::KillBoss(t, isSuper);
    }
    // The damage is far above the test boss's 100 health, so one call is enough. It takes the
    // usual damage path, so the death brings the records and messages with it.
    void Kill(GiantBossKill* k) { k->GetComponent<Enemy>()->ApplyDamage(100000, -1); }
};

std::multiset<BossType> Set(const std::vector<BossType>& v) { return {v.begin(), v.end()}; }

TEST(BossLadder, PlacesTheFirstLevelNotYetBeatenFourTenthsOfASecondAfterThePlayerArrives) {
    struct Case {
        const char* name;
        std::vector<BossType> normalKilled, clansKilled, superKilled;
        std::vector<BossType> expected;
        int helpers;
    };
    // The helper count is the number of bosses still standing times the level's helpers for each.
    // With one normal boss beaten, two stand with two helpers each, which makes 4.
    const Case cases[] = {
        {"fresh", {}, {}, {}, kNormal, 3 * 2},
        {"normal beaten", kNormal, {}, {}, kClans, 2 * 3},
        {"one normal boss beaten", {BossType::Triceratops}, {}, {}, {BossType::Carnotaurus, BossType::Raptor}, 2 * 2},
        {"clans beaten too", kNormal, kClans, {}, kSuper, 2 * 1},
        {"all beaten", kNormal, kClans, kSuper, {}, 0},
        // Records are per kind: super bosses killed as normal ones still stand.
        {"super types killed as normal", kNormal, kClans, {}, kSuper, 2 * 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LadderScene s;
        LadderScene::Record(c.normalKilled, false);
        LadderScene::Record(c.clansKilled, false);
        LadderScene::Record(c.superKilled, true);
        // Stores the super types under the normal flag on top of the case's own kills. Should the
        // ladder mix the two kinds of record, it would find nothing left to place.
        if (std::string(c.name) == "super types killed as normal") LadderScene::Record(kSuper, false);
        s.StartGame();
        // 18 frames end just before the 20 frames that make 0.4 s, and the next 5 go past them.
        // Together the two checks catch a ladder that places too early or too late.
        s.Seconds(0.36f);
        EXPECT_TRUE(s.Bosses().empty());
        s.Seconds(0.1f);
        EXPECT_EQ(s.PlacedTypes(), Set(c.expected));
        EXPECT_EQ(s.Helpers(), c.helpers);
        // Another second gives a boss placed too high or too low time to fall, which the height
        // check would then show.
        s.Seconds(1.0f);
        for (GiantBossKill* k : s.Bosses()) {
            Enemy* e = k->GetComponent<Enemy>();
            EXPECT_FALSE(e->IsDead()) << "a placed boss stands on the ground";
            EXPECT_NEAR(e->transform().position().y, 0.0f, 0.5f);
        }
    }
}

TEST(BossLadder, PlacesTheClansFamilyMembersWithTheirNumbersAndCoatsOnTheGround) {
    LadderScene s;
    FamilyTemplates::Register();
    s.ladder->familyMemberPrefab = FamilyTemplates::MemberPath(ReskinGameType::Mossgrove);
    const Vec4 nearCoat{0.9f, 0.7f, 0.5f, 1.0f}, farCoat{0.4f, 0.4f, 0.5f, 1.0f};
    // The last value separates the two entries: member 5, with true, is expected some way from the
    // player, and member 6, with false, at the landmark. Both are set before the game starts so
    // that the ladder finds them when it places the clan.
    s.ladder->myClanData = {MyClanData{5, nearCoat, true}, MyClanData{6, farCoat, false}};
    s.StartGame();
    s.Seconds(1.5f);

    std::map<int, FamilyMember*> placed;
    // Only members under the ladder count. The map is keyed by number, so two members sharing a
    // number would leave a single entry and fail the size check.
    for (FamilyMember* m : s.engine.FindObjectsOfType<FamilyMember>())
        if (m->transform().IsChildOf(s.ladder->transform())) placed[m->familyNumber] = m;
    ASSERT_EQ(placed.size(), 2u) << "one member per clan entry, each with its own number";
    ASSERT_TRUE(placed.count(5) && placed.count(6));
    // The second entry stands by the second landmark, offset as the ladder says.
    const Vec3 anchor =
        s.ladder->spawnPointsParent->transform().GetChild(1)->position() + s.ladder->familyMemberPosOffset;
    EXPECT_NEAR(glm::length(math::Flat(placed[6]->transform().position() - anchor)), 0.0f, 1.0f);
    const Vec3 player = s.gc->player->transform().position();
    const float nearDistance = glm::length(math::Flat(placed[5]->transform().position() - player));
    EXPECT_GT(nearDistance, 50.0f);
    EXPECT_LT(nearDistance, 95.0f);
    for (auto [number, m] : placed) {
        SCOPED_TRACE(number);
        EXPECT_NEAR(m->transform().position().y, 0.0f, 0.5f) << "dropped onto the ground";
        EXPECT_FALSE(Controller::IsFamilyFriend(number)) << "it waits to be met";
        const Vec4 coat = number == 5 ? nearCoat : farCoat;
        const auto renderers = m->gameObject().GetComponentsInChildren<MeshRenderer>();
        ASSERT_FALSE(renderers.empty());
        // Parts that share the first part's material must show the coat, while parts with another
        // material may keep their own colour. The count after this loop ensures that the coat
        // reaches more than one part.
        for (MeshRenderer* r : renderers) {
            if (r->material() == renderers.front()->material()) {
                EXPECT_EQ(r->material()->color, coat);
            }
        }
        int coated = 0;
        for (MeshRenderer* r : renderers) coated += r->material()->color == coat;
        EXPECT_GT(coated, 1) << "the whole body wears the clan's coat, not only its first part";
    }
}

TEST(BossLadder, TheLastBossOfALevelRecordsItsKillOnceAndBringsTheNextLevel) {
    LadderScene s;
    s.StartGame();
    s.Seconds(1.5f);
    ASSERT_EQ(s.Bosses().size(), 3u);

    // A helper's death moves nothing.
    for (Enemy* e : s.engine.FindObjectsOfType<Enemy>())
        if (!e->GetComponent<GiantBossKill>()) {
            e->ApplyDamage(100000, -1);
            break;
        }
    EXPECT_TRUE(BossAndClanController::killLog.empty());

    // The list is taken before the first kill, because the last kill adds the next level's bosses
    // to the world.
    std::vector<GiantBossKill*> normal = s.Bosses();
    for (std::size_t i = 0; i < normal.size(); ++i) {
        GiantBossKill* boss = normal[i];
        const BossType type = boss->bossType;
        s.Kill(boss);
        s.Kill(boss);  // a body dies once
        EXPECT_TRUE(OfflineBossItem::IsBossKilled(type, false));
        EXPECT_FALSE(OfflineBossItem::IsBossKilled(type, true));
        // Exactly one entry per boss shows that the second blow logged nothing.
        EXPECT_EQ(BossAndClanController::killLog.size(), i + 1);
        const bool last = i + 1 == normal.size();
        // The clans come in the same frame as the last kill, and only then.
        std::multiset<BossType> clans;
        // Counts by clan type instead of by total, since the bodies of beaten normal bosses may
        // still be found in the world.
        for (GiantBossKill* k : s.Bosses())
            if (k->bossType == BossType::redClan || k->bossType == BossType::blueClan) clans.insert(k->bossType);
        EXPECT_EQ(clans.size(), last ? 2u : 0u);
        // The last kill ends with the message for the whole level in place of the one for a single
        // boss.
        EXPECT_EQ(s.Message(),
                  last ? Strings::Get(BossAndClanController::kAllBossesKey) : GiantBossKill::DefeatedText());
    }

    s.Seconds(1.5f);
    // The boss list is fixed when the loop begins, so super bosses brought in by the last clan
    // kill are not visited.
    for (GiantBossKill* k : s.Bosses())
        if (k->bossType == BossType::redClan || k->bossType == BossType::blueClan) s.Kill(k);
    EXPECT_EQ(s.Message(), Strings::Get(BossAndClanController::kAllClansKey));
    s.Seconds(1.5f);
    for (GiantBossKill* k : s.Bosses())
        if (k->isSuper) s.Kill(k);
    EXPECT_EQ(s.Message(), Strings::Get(BossAndClanController::kAllSuperKey));
    EXPECT_TRUE(s.ladder->AreAllSuperBossesKilled());
    // Three normal, two clan and two super bosses. The helper killed at the start is not among
    // them.
    EXPECT_EQ(BossAndClanController::killLog.size(), 7u);
}

TEST(BossLadder, AClanKingsFallRevealsTheTaskMarkersHandedToTheLadderForIt) {
    LadderScene s;
    // With the normal level already beaten, the clans are the first level placed.
    LadderScene::Record(kNormal, false);
    // The marker starts switched off, so finding it active later means that the ladder revealed
    // it.
    auto marker = [&](int number) {
        GameObject* go = s.engine.CreateObject("Task");
        auto* task = go->AddComponent<Task>();
        task->taskNumber = number;
        task->miniTaskNumber = Task::kWholeTask;
        go->SetActive(false);
        return task;
    };
    Task* redTask = marker(16);
    Task* blueTask = marker(17);
    s.ladder->revealedTasks[BossType::redClan].emplace_back(redTask);
    s.ladder->revealedTasks[BossType::blueClan].emplace_back(blueTask);
    s.StartGame();
    s.Seconds(1.5f);
    // Both kings are placed and only one is killed. This shows that markers are revealed by type,
    // not by any clan kill.
    for (GiantBossKill* k : s.Bosses())
        if (k->bossType == BossType::redClan) s.Kill(k);
    EXPECT_TRUE(redTask->gameObject().activeSelf()) << "the red king fell";
    EXPECT_FALSE(blueTask->gameObject().activeSelf()) << "the blue king still stands";
}

TEST(BossLadder, ABossGoingAfterThePlayerShowsTheAlertOnceAndRoars) {
    LadderScene s;
    s.StartGame();
    s.Seconds(1.5f);
    ASSERT_FALSE(s.Bosses().empty());
    Enemy* boss = s.Bosses()[0]->GetComponent<Enemy>();
    EnemyBoss* role = boss->GetComponent<EnemyBoss>();
    ASSERT_NE(role, nullptr);
    boss->Provoked(s.gc->player.get(), true);
    // Reading the message lets half a second pass, so a second roar in that time would raise the
    // count checked next.
    EXPECT_EQ(s.Message(), Enemy::kBossAfterYouText);
    EXPECT_EQ(role->RoarCount(), 1);
    EXPECT_FALSE(role->canPlayBossAttackSound);
}

TEST(BossLadder, SceneBossesHideTheirGroupsWhenStoredAsBeaten) {
    struct Case {
        bool clan;
        bool stored;
    };
    // Covers both kinds of role with and without the stored flag. The cases without it show that
    // the group is hidden by the flag and not by the setup.
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string(c.clan ? "clan " : "boss ") + (c.stored ? "beaten" : "alive"));
        LadderScene s;
        const std::string clanPrefix = "ECLdklasdklakalsdklasdkasldkl";
        // Nothing in the game writes these flags (they are cleared by the reset routine), so
        // the test stores them under their keys as an older version of the game did.
        if (c.stored && c.clan)
            ZrPlayerPrefs::SetInt(clanPrefix + std::to_string(ZrPlayerPrefs::StringHash(clanPrefix)) + "22", -1);
        if (c.stored && !c.clan) {
            // The boss key hashes the prefix together with the boss name, whereas the clan key
            // hashes its prefix alone. The assertion below confirms that the controller finds the
            // flag under this key before the group is tested.
            const std::string named = std::string("BKDLKas2oepweqwe@@!#@!#_") + "kBossScorpion";
            ZrPlayerPrefs::SetInt(named + std::to_string(ZrPlayerPrefs::StringHash(named)), -1);
            ASSERT_TRUE(Controller::IsBossKilled(Constants::EnemyBossType::kBossScorpion));
        }
        GameObject* group = s.engine.CreateObject("ClanGroup");
        GameObject* member =
            Resources::Instantiate("Test/Helper", Vec3{10.0f, 5.0f, 10.0f}, math::kIdentity, &group->transform());
        auto* enemy = member->GetComponent<Enemy>();
        enemy->isColliderTriggerEnemy = true;
        if (c.clan) {
            auto* clan = member->AddComponent<EnemyClanBoss>();
            clan->enemyClanNumber = 2;
            // The role is given the whole group, not just its own creature, because the group is
            // what has to disappear.
            clan->myCompleteGroup = group;
            group->AddComponent<ClanGroup>();
        } else {
            auto* boss = member->AddComponent<EnemyBoss>();
            boss->bossType = Constants::EnemyBossType::kBossScorpion;
            boss->myCompleteGroup = group;
            group->AddComponent<BossGroup>();
        }
        s.Seconds(0.2f);
        EXPECT_EQ(group->activeSelf(), !c.stored);
        if (c.clan) {
            EXPECT_EQ(group->GetComponent<ClanGroup>()->GetClanNumber(), 2);
        }
    }
}

TEST(BossLadder, TheShippedLadderHasItsLevelsAndGiantsAndRefusesBadEntries) {
    const BossLadderData& shipped = GameData::Get().bosses;
    EXPECT_GE(shipped.normal.size(), 3u);
    EXPECT_EQ(shipped.clans.size(), 2u);
    EXPECT_EQ(shipped.super.size(), 2u);
    for (const auto* level : {&shipped.normal, &shipped.clans, &shipped.super})
        for (const BossLadderEntry& e : *level) {
            EXPECT_TRUE(e.creature.rfind("Bosses/", 0) == 0) << e.creature;
            EXPECT_GT(e.maxHelpers, 0);
            // "Bosses/" has seven characters, so "Bosses/Raptor" is looked up as "Raptor".
            const CreatureTemplate* giant = shipped.giants.Find(e.creature.substr(7));
            ASSERT_NE(giant, nullptr);
            EXPECT_GE(giant->modelScale, 3.0f) << "a boss is a giant";
            EXPECT_TRUE(shipped.looks.count(giant->name)) << giant->name;
        }

    // No creature can be found in the empty roster. The first entry also names an unknown boss,
    // while the second has a real boss type with a missing creature, so neither may enter the
    // level.
    CreatureRoster none;
    auto file = DataFile::Parse(
        "[spawns]\npoints = [\"ridge\", \"volcano\"]\n[[ladder.normal]]\nboss = \"Nobody\"\ncreature = \"X\"\n"
        "[[ladder.normal]]\nboss = \"Raptor\"\ncreature = \"Missing\"\nhelpers = 9\n",
        "ladder.toml");
    BossLadderData bad;
    bad.Read(file->Root(), none);
    EXPECT_TRUE(bad.normal.empty());
    EXPECT_GE(file->Errors().size(), 3u);
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

// Balance: a fresh animal (700 health, a 44 bite) biting as fast as it can does not bring
// down the first boss of the shipped ladder within two minutes.
TEST(BossLadderBalance, TheFirstBossOutlastsAFreshAnimalForTwoMinutes) {
    LadderScene s;
    BossTemplates::Register();
    const BossLadderEntry& first = GameData::Get().bosses.normal.front();
    s.StartGame();
    s.Seconds(1.0f);
    ZrPlayer* player = s.gc->player.get();
    ASSERT_NE(player, nullptr);
    // The balance depends on this bite, so the test stops here if a fresh animal bites
    // differently.
    ASSERT_EQ(player->damageValue, 44);
    const Vec3 ahead = player->transform().position() + player->transform().forward() * 4.0f;
    GameObject* obj = Resources::Instantiate(first.creature, ahead + Vec3{0.0f, 5.0f, 0.0f}, math::kIdentity);
    ASSERT_NE(obj, nullptr);
    Enemy* boss = obj->GetComponent<Enemy>();
    boss->isColliderTriggerEnemy = true;
    s.Seconds(0.5f);
    ASSERT_FALSE(boss->IsDead());
    boss->Provoked(player, true);
    int bites = 0;
    // About 200 bites, one every 0.6 s or 30 frames. The fight also ends if the player dies, which
    // still counts as the boss outlasting it.
    for (float t = 0.0f; t < 120.0f && player->state != Constants::PlayerState::kPlayerDead; t += 0.6f) {
        // Keep the boss in reach, as a player standing its ground would.
        const Vec3 to = math::Flat(boss->transform().position() - player->transform().position());
        // Standing on the same spot gives no direction to normalise, so the player then keeps its
        // heading.
        if (glm::length(to) > 1e-3f) player->transform().SetRotation(math::LookRotation(math::Normalized(to)));
        player->Attack();
        ++bites;
        s.Seconds(0.6f);
    }
    EXPECT_FALSE(boss->IsDead()) << "after " << bites << " bites";
    EXPECT_GT(boss->health, 0);
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

// Spells reach creatures the way bites do: through the creature's own damage, attacker -1.
TEST(SpellHits, ALightningStrikeTakesItsDamageFromEveryCreatureAround) {
    LadderScene s;
    s.StartGame();
    s.Seconds(1.0f);
    ZrPlayer* player = s.gc->player.get();
    ASSERT_NE(player, nullptr);
    std::vector<Enemy*> creatures;
    // One creature on each side, about 6.7 away on the ground, so a strike that found only one of
    // them would fail.
    for (float x : {-6.0f, 6.0f}) {
        GameObject* o = Resources::Instantiate("Test/Helper", player->transform().position() + Vec3{x, 5.0f, 3.0f},
                                               math::kIdentity);
        auto* e = o->GetComponent<Enemy>();
        e->isColliderTriggerEnemy = true;
        creatures.push_back(e);
    }
    s.Seconds(0.3f);
    std::vector<int> attackers;
    for (Enemy* e : creatures) {
        ASSERT_FALSE(e->IsDead());
        e->onApplyDamage.Subscribe([&attackers](int, int id, bool&) { attackers.push_back(id); });
    }
    // Both creatures come from the same template with 40 health, so one starting value serves for
    // both. A strike of 22 leaves each at 18, still alive.
    const int before = creatures[0]->health;
    player->ApplyThunderbolt();  // bite 44, stamina step 1: 2 x trunc(44 x 1 x 0.25) = 22
    s.Seconds(0.8f);
    for (Enemy* e : creatures) EXPECT_EQ(e->health, before - 22);
    // Two entries in all, together with the equal loss of health, mean one hit for each creature
    // and none credited to an attacker.
    EXPECT_EQ(attackers, (std::vector<int>{-1, -1}));
}

}  // namespace
}  // namespace wk
