// Task markers: a touch completes a task once and pays once; mini tasks complete their
// task when the last one is touched, with that marker's points and text; set-up puts
// finished markers away after a reload; bosses reveal hidden markers; only the player's
// touch counts; the collider decides between trigger entries and contacts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/content/TaskPlan.h"
#include "game/core/Controller.h"
#include "game/core/GuidanceCensus.h"
#include "game/core/MiniMapMarker.h"
#include "game/core/WorldLayers.h"
#include "game/creatures/EnemyBoss.h"
#include "game/creatures/EnemyClanBoss.h"
#include "game/creatures/OfflineBossItem.h"
#include "game/scenes/TaskPlacer.h"
#include "game/scenes/WorldTerrain.h"
#include "game/session/SessionTestScene.h"
#include "game/ui/UIMessagesPanel.h"
#include "game/world/Task.h"

namespace wk {
namespace {

// Places four task markers from a plan made in code and checks what a touch does to them. A touch
// enters through the trigger callback; the marker then records the task or mini task in the store,
// and the touch that completes a task also pays and sets the help text. Tests compare the store,
// the currency, the text, the glow and the census counters. Load builds the scene on the store as
// it stands, while Reload relaunches the store first, so set-up has to work from what was written.
constexpr const char* kSceneName = "TaskTestScene";

// The arguments follow the order of the plan's rows: task, mini task, number of mini tasks,
// points, text, site. A whole task passes kWholeTask and 0 for the two mini values.
TaskMarkerEntry Marker(int task, int mini, int maxMini, int reward, const char* text, const char* site) {
    TaskMarkerEntry m;
    m.task = task;
    m.mini = mini;
    m.maxMiniTasks = maxMini;
    m.reward = reward;
    m.text = text;  // not a strings key: the table answers the key itself
    m.site = site;
    m.color = Vec3{0.3f, 0.7f, 1.0f};
    return m;
}

// A whole task (1), a task of two mini tasks (3) and a whole task a clan king reveals (6).
const std::vector<TaskMarkerEntry>& Plan() {
    static const std::vector<TaskMarkerEntry> plan = [] {
        std::vector<TaskMarkerEntry> p;
        p.push_back(Marker(1, Task::kWholeTask, 0, 500, "drink-done", "drinkShore"));
        p.push_back(Marker(3, 1, 2, 700, "mini-one-done", "cave"));
        p.push_back(Marker(3, 2, 2, 900, "mini-two-done", "riverBend"));
        TaskMarkerEntry clan = Marker(6, Task::kWholeTask, 0, 3000, "clan-done", "ridge");
        // Makes this marker start hidden; the other three show from the start.
        clan.revealedBy = BossType::redClan;
        p.push_back(clan);
        return p;
    }();
    return plan;
}

void BuildScene(Engine& engine) {
    test::BuildSessionTestScene(engine);
    // Static, so that a reload uses the same terrain again and does not build a new one.
    static const auto terrain = std::make_shared<const WorldTerrain>(1);
    WorldBuilder::World world;
    world.terrain = terrain;
    world.root = engine.CreateObject("World");
    TaskPlacer::Place(engine, world, nullptr, Plan());
}

class TaskTest : public ::testing::Test {
protected:
    TaskTest() {
        // The counters are not part of the scene and would carry over from an earlier test; a
        // count of 1 below holds only from a cleared start.
        GuidanceCensus::Reset();
        SceneManager::Register(kSceneName, &BuildScene);
        Load();
    }

    void Load() {
        scene.engine.LoadSceneNow(kSceneName);
        scene.Step();
    }
    // What the next launch finds: the store as written, the scene built afresh.
    void Reload() {
        scene.prefs.Relaunch();
        Load();
    }

    // The argument includes inactive objects, because finished markers and the clan's hidden one
    // are inactive and the tests still need them. Task 3 has two markers, so only task and mini
    // number together name one; null if there is no such pair.
    Task* Find(int task, int mini) {
        for (Task* t : scene.engine.FindObjectsOfType<Task>(true))
            if (t->taskNumber == task && t->miniTaskNumber == mini) return t;
        return nullptr;
    }
    // Something tagged `tag` walks into the marker's trigger.
    void Touch(Task& task, const std::string& tag = "Player") {
        GameObject* toucher = scene.engine.CreateObject("Toucher");
        toucher->SetTag(tag);
        auto* c = toucher->AddComponent<BoxCollider>(Vec3{1.0f});
        // Calls the handler directly, past the physics. The marker is therefore reached even when
        // it is inactive or its collider is off, and a repeated touch tests the task's own check
        // against paying twice.
        task.OnTriggerEnter(*c);
        Object::Destroy(toucher);
    }
    // False when the effect is missing as well as when it is switched off.
    static bool GlowShows(Task& t) { return t.particleEffect && t.particleEffect->activeSelf(); }
    std::string HelpText() { return scene.handler().messagesPanel->helpText->text(); }

    test::SessionTestScene scene;
};

TEST_F(TaskTest, AWholeTaskMarkerTouchedTwicePaysOnceAndSaysItsText) {
    Task* drink = Find(1, Task::kWholeTask);
    ASSERT_NE(drink, nullptr);
    ASSERT_TRUE(drink->isTriggered) << "its box collider is a trigger";
    ASSERT_TRUE(GlowShows(*drink));
    const int before = Controller::GetCurrency();

    Touch(*drink);
    Touch(*drink);

    EXPECT_TRUE(Controller::IsTaskCompleted(1));
    // One payment of 500; a second one would make it 1000.
    EXPECT_EQ(Controller::GetCurrency(), before + 500);
    EXPECT_EQ(HelpText(), "drink-done");
    EXPECT_FALSE(GlowShows(*drink));
    EXPECT_FALSE(drink->enabled());
    EXPECT_FALSE(drink->GetComponent<BoxCollider>()->enabled()) << "hidden on completion: no more touches";
    // The map dot is looked for only after a step, which gives a removal asked for during the
    // touch time to happen.
    scene.Step();
    EXPECT_EQ(drink->GetComponent<MiniMapMarker>(), nullptr) << "its map dot is gone";
    EXPECT_EQ(GuidanceCensus::S().tasksCompleted, 1);
}

TEST_F(TaskTest, TheLastMiniTaskCompletesTheTaskWithItsOwnPointsAndText) {
    Task* one = Find(3, 1);
    Task* two = Find(3, 2);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    const int before = Controller::GetCurrency();

    // Starts with the higher number on purpose. "Last" means the last one still open, so mini task
    // 1 completes the task and its 700 is paid: not the 900 of marker 2, and not the sum of 1600.
    Touch(*two);
    EXPECT_TRUE(Controller::IsMiniTaskCompleted(3, 2));
    EXPECT_FALSE(Controller::IsTaskCompleted(3)) << "mini task 1 is still open";
    EXPECT_EQ(Controller::GetCurrency(), before);
    // A mini task that leaves its task open is stored and loses its glow, but it neither pays nor
    // speaks.
    EXPECT_NE(HelpText(), "mini-two-done");
    EXPECT_FALSE(GlowShows(*two));
    EXPECT_TRUE(GlowShows(*one));

    Touch(*one);
    EXPECT_TRUE(Controller::IsTaskCompleted(3));
    EXPECT_EQ(Controller::GetCurrency(), before + 700) << "the marker that completes the task pays";
    EXPECT_EQ(HelpText(), "mini-one-done");
    EXPECT_EQ(GuidanceCensus::S().miniTasksCompleted, 2);
    EXPECT_EQ(GuidanceCensus::S().tasksCompleted, 1);

    Touch(*two);
    Touch(*one);
    EXPECT_EQ(Controller::GetCurrency(), before + 700) << "done mini tasks change nothing";
    EXPECT_EQ(GuidanceCensus::S().tasksCompleted, 1);
}

TEST_F(TaskTest, TouchesByAnythingButThePlayerAreIgnored) {
    Task* drink = Find(1, Task::kWholeTask);
    Task* mini = Find(3, 1);
    // The lower-case "player" shows that the tag has to match exactly, letter case included.
    for (const char* tag : {"Enemy", "Family", "Untagged", "player", "EatEnemy"}) {
        Touch(*drink, tag);
        Touch(*mini, tag);
        EXPECT_FALSE(Controller::IsTaskCompleted(1)) << tag;
        EXPECT_FALSE(Controller::IsMiniTaskCompleted(3, 1)) << tag;
        EXPECT_TRUE(GlowShows(*drink)) << tag;
    }
    EXPECT_EQ(GuidanceCensus::S().tasksCompleted, 0);
}

TEST_F(TaskTest, FinishedMarkersStayGoneAfterAReload) {
    // One whole task and one of two mini tasks, so that after the reload task 3 is half done:
    // marker 2 must stay away and marker 1 must still wait.
    Touch(*Find(1, Task::kWholeTask));
    Touch(*Find(3, 2));
    Reload();

    Task* drink = Find(1, Task::kWholeTask);
    ASSERT_NE(drink, nullptr);
    EXPECT_FALSE(drink->gameObject().activeSelf()) << "a done whole task is put away";
    EXPECT_FALSE(GlowShows(*drink));
    EXPECT_FALSE(drink->enabled());
    EXPECT_EQ(drink->GetComponent<MiniMapMarker>(), nullptr);
    Task* two = Find(3, 2);
    EXPECT_FALSE(two->gameObject().activeSelf()) << "its mini task is done";
    Task* one = Find(3, 1);
    EXPECT_TRUE(one->gameObject().activeSelf()) << "still to be touched";
    EXPECT_TRUE(GlowShows(*one));

    const int before = Controller::GetCurrency();
    // The marker is inactive, but Touch reaches it all the same, so only the stored completion can
    // hold back a second 500.
    Touch(*drink);
    EXPECT_EQ(Controller::GetCurrency(), before) << "stored as done: no second payment";
}

TEST_F(TaskTest, AMiniMarkerOfACompletedTaskStillShowsWhenItsOwnMiniTaskIsOpen) {
    // Writes a mix that touching the markers does not lead to: task 3 is done while its mini task
    // 1 is open. It shows that a mini marker is put away by its own mini task's entry and not by
    // that of the whole task.
    Controller::CompleteTask(3);
    Controller::CompleteMiniTask(3, 2);
    Reload();
    Task* one = Find(3, 1);
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(one->gameObject().activeSelf());
    EXPECT_TRUE(GlowShows(*one));
    EXPECT_FALSE(Find(3, 2)->gameObject().activeSelf());
}

TEST_F(TaskTest, ABossRevealedMarkerWaitsForItsBossAndStaysHiddenWhenItsTaskIsDone) {
    Task* clan = Find(6, Task::kWholeTask);
    ASSERT_NE(clan, nullptr);
    EXPECT_FALSE(clan->gameObject().activeSelf()) << "hidden until the red clan's king falls";

    // The king's fall tells its markers.
    GameObject* king = scene.engine.CreateObject("King");
    auto* role = king->AddComponent<EnemyClanBoss>();
    role->tasks.emplace_back(clan);
    // Stands for the king's fall: the role goes through its list of markers and shows those whose
    // task is still open.
    role->CheckForTask();
    EXPECT_TRUE(clan->gameObject().activeSelf());
    // The marker has been inactive since the scene was built, so it gets a step to set itself up
    // before its glow is read.
    scene.Step();
    EXPECT_TRUE(GlowShows(*clan));

    Touch(*clan);
    EXPECT_TRUE(Controller::IsTaskCompleted(6));
    // Hidden by hand so that the next call has something it could wrongly show. A second boss
    // class does the asking, so both classes are held to the same rule.
    clan->gameObject().SetActive(false);
    auto* boss = king->AddComponent<EnemyBoss>();
    boss->tasks.emplace_back(clan);
    boss->CheckForTask();
    EXPECT_FALSE(clan->gameObject().activeSelf()) << "a done task is not shown again";
}

TEST_F(TaskTest, ABossBeatenInAnEarlierSessionHasRevealedItsMarker) {
    // The defeat is written to the store before the reload. No king falls in the new scene, so the
    // marker can show only if set-up reads the beaten boss from there.
    OfflineBossItem::KillBoss(BossType::redClan, false);
    Reload();
    Task* clan = Find(6, Task::kWholeTask);
    ASSERT_NE(clan, nullptr);
    EXPECT_TRUE(clan->gameObject().activeSelf());
}

TEST_F(TaskTest, ThePlayersBodyWalkingInCompletesTheTask) {
    Task* drink = Find(1, Task::kWholeTask);
    GameObject* animal = scene.engine.CreateObject("Animal");
    animal->SetTag("Player");
    animal->SetLayer(WorldLayers::kPlayer);
    // Unlike Touch, this goes through the physics: a body with a collider starts 8 units away and
    // is moved into the marker, and the engine has to report the entry.
    animal->transform().SetPosition(drink->transform().position() + Vec3{0.0f, 1.5f, 8.0f});
    auto* body = animal->AddComponent<Rigidbody>();
    // Without gravity the body keeps its height of 1.5 above the marker's position between moves.
    body->SetUseGravity(false);
    animal->AddComponent<CapsuleCollider>(0.5f, 2.0f);
    for (int i = 0; i < 60 && !Controller::IsTaskCompleted(1); ++i) {
        // Moves 0.25 nearer each turn. At i = 32 the offset is 8 - 8 = 0, right above the marker,
        // and the 60 turns would carry it on to -6.75, so the path crosses the whole trigger. The
        // loop ends as soon as the task is done.
        body->MovePosition(drink->transform().position() + Vec3{0.0f, 1.5f, 8.0f - 0.25f * static_cast<float>(i)});
        scene.Step(0.02f);
    }
    EXPECT_TRUE(Controller::IsTaskCompleted(1));
}

// ---- The collider decides how a marker is touched ----

struct ColliderCase {
    const char* name;
    std::function<void(GameObject&)> add;
    // The flag's value going in. In the rows where set-up has to write the flag it is the opposite
    // of the expected one, so a set-up that does nothing fails.
    bool before;
    bool expected;
};
// gtest calls this to print a row in its messages. It finds the function through the argument's
// type, so it has to stay in the same namespace as ColliderCase.
void PrintTo(const ColliderCase& c, std::ostream* os) { *os << c.name; }


class TaskColliderTest : public TaskTest, public ::testing::WithParamInterface<ColliderCase> {};

TEST_P(TaskColliderTest, SetUpReadsTheTriggerFlag) {
    GameObject* go = scene.engine.CreateObject("Marker");
    GetParam().add(*go);
    auto* task = go->AddComponent<Task>();
    // A number that the plan does not use, so nothing in the store can put this marker away.
    task->taskNumber = 40;
    task->miniTaskNumber = Task::kWholeTask;
    task->isTriggered = GetParam().before;
    // Set-up runs in this step, after the fields above have their values.
    scene.Step();
    EXPECT_EQ(task->isTriggered, GetParam().expected);
    EXPECT_EQ(task->mainObject.get(), go) << "the marker's own object when unset";
}

// A box decides before a sphere, a capsule gives false even though it is a trigger, and with no
// collider the flag keeps the value it had.
INSTANTIATE_TEST_SUITE_P(
    Colliders, TaskColliderTest,
    ::testing::Values(
        ColliderCase{"TriggerBox", [](GameObject& g) { g.AddComponent<BoxCollider>(Vec3{1.0f})->SetIsTrigger(true); },
                     false, true},
        ColliderCase{"SolidBox", [](GameObject& g) { g.AddComponent<BoxCollider>(Vec3{1.0f}); }, true, false},
        ColliderCase{"TriggerSphere", [](GameObject& g) { g.AddComponent<SphereCollider>(1.0f)->SetIsTrigger(true); },
                     false, true},
        ColliderCase{"BoxBeforeSphere",
                     [](GameObject& g) {
                         // The sphere is added first and is a trigger, so a set-up that took the
                         // first collider would answer true; the solid box must win and give
                         // false.
                         g.AddComponent<SphereCollider>(1.0f)->SetIsTrigger(true);
                         g.AddComponent<BoxCollider>(Vec3{1.0f});
                     },
                     true, false},
        ColliderCase{"ShapedCollider",
                     [](GameObject& g) { g.AddComponent<CapsuleCollider>(0.5f, 2.0f)->SetIsTrigger(true); }, true,
                     false},
        ColliderCase{"NoCollider", [](GameObject&) {}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wk
