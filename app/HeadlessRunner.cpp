// HeadlessRunner: boots the game without a window (boot scene, then "GamePlayScene"),
// optionally lets the autopilot play, steps fixed 60 Hz frames for the asked game time
// and reports the run as one JSON object.
#include "app/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "app/autopilot/ArenaPilot.h"
#include "app/autopilot/Autopilot.h"
#include "app/DeathScript.h"
#include "app/LaunchOptions.h"
#include "app/ProgressionReport.h"
#include "app/ReportJson.h"
#include "engine/core/Time.h"
#include "engine/procgen/CreatureGait.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Controller.h"
#include "game/ui/BattleButton.h"
#include "game/core/GuidanceCensus.h"
#include "game/creatures/CreatureCensus.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/EnemyGenerator.h"
#include "game/player/CameraSpringArm.h"
#include "game/player/ZrPlayer.h"
#include "game/player/ZrSlider.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GamePlayScene.h"
#include "game/content/SpeciesCatalog.h"
#include "game/session/BootScene.h"
#include "game/session/GameController.h"
#include "game/session/SessionStats.h"
#include "game/ui/SoundSettings.h"
#include "game/ui/GameUI.h"
#include "engine/ui/ProgressBar.h"

namespace {

using wk::ReportJson;
using wk::ReportNumber;

// Starting from an explicit object makes an empty tally come out as an empty JSON object, not as
// null. A std::map also iterates in name order.
ReportJson Tally(const std::map<std::string, int>& counts) {
    ReportJson tally = ReportJson::object();
    for (const auto& [name, n] : counts) tally[name] = n;
    return tally;
}

// What became of the world's creatures: the census counts, how many are in the world
// and alive now, and the longest time any one of them got nowhere.
ReportJson CreaturesReport(wk::GameController* gc) {
    using namespace wk;
    const CreatureCensus& c = CreatureCensus::S();
    // pooled counts each entry that is not null. Dead and inactive creatures are neither free nor
    // alive, so free and alive need not add up to the pool: 9 entries with 4 free and 2 dead leave
    // at most 3 alive.
    int alive = 0, pooled = 0, free = 0;
    // Without a session or a generator these three counts stay at zero, while the census figures
    // are still reported.
    if (gc && gc->enemyGenerator) {
        for (const Ref<Enemy>& r : gc->enemyGenerator->enemyList) {
            Enemy* e = r.get();
            if (!e) continue;
            ++pooled;
            if (e->state == Constants::EnemyState::kEnemyFree)
                ++free;
            else if (!e->IsDead() && e->gameObject().activeInHierarchy())
                ++alive;
        }
    }
    ReportJson r;
    r["pool"] = pooled;
    r["free"] = free;
    r["placed"] = ReportNumber(c.placed);
    r["placementFailed"] = ReportNumber(c.placementFailed);
    r["alive"] = alive;
    r["provoked"] = ReportNumber(c.provoked);
    r["killed"] = ReportNumber(c.killed);
    r["eaten"] = ReportNumber(c.eaten);
    r["drowned"] = ReportNumber(c.drowned);
    r["removed"] = ReportNumber(c.removed);
    r["lost"] = ReportNumber(c.lost);
    r["unstuck"] = ReportNumber(c.unstuck);
    r["longestStuckSeconds"] = ReportNumber(c.longestStuckSeconds);
    return r;
}

}  // namespace

// Applies the skin and seed to the game. If the skin is refused, it lists the names that are
// accepted and returns false, leaving it to the caller to stop.
bool ConfigureFromOptions(const LaunchOptions& options, std::ostream& err) {
    using namespace wk;
    if (ConfigureGame(options.skin, options.seed)) return true;
    err << "wildkin: unknown skin \"" << options.skin << "\"; the skins are";
    for (ReskinGameType s : AllValues<ReskinGameType>()) err << " " << NameOf(s);
    err << "\n";
    return false;
}

// Returns 2 when the options cannot be applied and 0 once the report is written. How the play went
// does not affect the exit code: a death or a lost level shows up in the JSON alone.
int RunHeadless(const LaunchOptions& options, std::ostream& out) {
    using namespace wk;
    // Must come first: the skin is read from GamePlayScene just below, and Autopilot reads the
    // world seed when it is constructed. Errors go to std::cerr so that they do not mix with the
    // JSON in out.
    if (!ConfigureFromOptions(options, std::cerr)) return 2;
    const ReskinGameType skin = GamePlayScene::skin;

    constexpr float kFrame = 1.0f / 60.0f;
    // An arena level ends by itself within its 150 s clock and the opening turn.
    const double seconds = options.seconds > 0.0 ? options.seconds : (options.arenaLevel > 0 ? 200.0 : 60.0);
    // Rounded to the nearest frame, so a product that lands just under a whole number does not
    // lose one. 14.5 s is 870 frames, 0.01 s still gives one, and 0.005 s gives none.
    const long long frames = std::llround(seconds * 60.0);

    // The order matters: the systems and the game's content have to be registered before the boot
    // scene is loaded by name.
    Engine engine(options.seed);
    AddGameSystems(engine, true);
    RegisterGameContent();
    // The clock starts before the boot scene loads, so wallSeconds includes loading as well as the
    // frames, but not the registration above. A steady clock is not disturbed by changes to the
    // system time.
    const auto wallStart = std::chrono::steady_clock::now();
    engine.LoadSceneNow(kBootSceneName);

    // At most one of the two pilots exists, so they cannot both steer. Without autoplay neither
    // does, and the game runs with no scripted player.
    std::unique_ptr<Autopilot> pilot;
    std::unique_ptr<ArenaPilot> arena;
    if (options.autoplay && options.arenaLevel > 0) {
        arena = std::make_unique<ArenaPilot>(engine, options.arenaLevel);
    } else if (options.autoplay) {
        pilot = std::make_unique<Autopilot>(engine);
    }
    // Added as an engine system, so it advances inside Step and works with either pilot or with
    // none.
    if (options.dieAt > 0.0) engine.AddSystem(std::make_unique<DeathScript>(options.dieAt));
    // Each frame has the same order: the pilot feeds its input, the engine steps a fixed 1/60 s,
    // and the pilot reads the result. Game time thus depends on the number of frames and not on
    // how fast the machine runs them.
    for (long long i = 0; i < frames; ++i) {
        if (pilot) pilot->BeforeFrame();
        if (arena) arena->BeforeFrame();
        engine.Step(kFrame);
        if (pilot) pilot->AfterFrame();
        if (arena) arena->AfterFrame();
        // The level's end is the run's end (the session then goes back to the menu).
        if (arena && arena->Finished()) break;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    // The session, the player and the HUD may each be absent at the end, for example when the run
    // stops at the menu. The fields below therefore fall back to zero or "none", which keeps them
    // present in the report.
    GameController* gc = GameController::SharedController();
    ZrPlayer* player = gc ? gc->player.get() : nullptr;
    GameUI* hud = engine.FindObjectOfType<GameUI>(true);
    // An absent bar reads as zero, just like an empty one. To tell them apart, look at the session
    // and playerState fields.
    auto value = [](const Ref<ZrSlider>& s) { return s ? s->CurrentValue() : 0.0f; };

    ReportJson report;
    // The name comes from the skin the game actually took on, not from the text of the option.
    report["skin"] = std::string(NameOf(skin));
    report["species"] = SpeciesCatalog::Get(skin).mainCharacterName;
    report["scene"] = SceneManager::ActiveSceneName();
    report["gameSeconds"] = ReportNumber(Time::S().time);
    report["wallSeconds"] = ReportNumber(wall);
    report["frames"] = ReportNumber(Time::frameCount());
    report["autoplay"] = options.autoplay;
    report["session"] = gc ? std::string(NameOf(gc->state)) : "none";
    report["playerState"] = player ? std::string(NameOf(player->state)) : "none";
    // Measured by the plan's pilot alone, so arena runs and runs without autoplay report zero.
    report["distance"] = ReportNumber(pilot ? pilot->distance() : 0.0f);
    report["vitals"] = {{"health", ReportNumber(hud ? value(hud->healthSlider) : 0.0f)},
                        {"hunger", ReportNumber(hud ? value(hud->hungerSlider) : 0.0f)},
                        {"thirst", ReportNumber(hud ? value(hud->thirstSlider) : 0.0f)},
                        {"stamina", ReportNumber(hud && hud->staminaSlider ? hud->staminaSlider->value() : 0.0f)}};
    report["points"] = ReportNumber(gc ? gc->collectedCurrency : 0);
    // Null when there are no statistics for a session; both figures are then zero.
    const SessionStats* stats = SessionStats::Current();
    report["survivedSeconds"] = ReportNumber(stats ? stats->survivedSeconds : 0.0f);
    report["kills"] = ReportNumber(stats ? stats->kills : 0);
    report["volumes"] = {{"effects", ReportNumber(SoundSettings::effectVolume())},
                         {"music", ReportNumber(SoundSettings::musicVolume())}};
    report["balance"] = ReportNumber(Controller::GetCurrency());
    report["level"] = ReportNumber(Controller::GetLevel());
    report["creatures"] = CreaturesReport(gc);
    if (const CameraSpringArm* arm = engine.FindObjectOfType<CameraSpringArm>(true)) {
        // How often the follow camera ended inside the terrain or lost sight of the animal.
        const CameraSpringArm::Counters& c = arm->counters();
        // The divisor falls back to 1 when the camera recorded no frames, which avoids dividing by
        // zero. With 6 clipped frames out of 3600 the fraction is about 0.0017.
        const double n = c.frames > 0 ? static_cast<double>(c.frames) : 1.0;
        report["camera"] = {{"frames", c.frames},
                            {"underTerrain", c.underTerrain},
                            {"blocked", c.blocked},
                            {"pulledIn", c.pulledIn},
                            {"clippedFraction", ReportNumber(static_cast<double>(c.clipped) / n, 5)}};
    }
    {
        // The animals' planted feet set on the terrain: how far off it they would have stood.
        const CreatureGait::GroundCounters& f = CreatureGait::Counters();
        report["feetOnGround"] = {
            {"feet", f.feet},
            {"meanGapLegHeights", ReportNumber(f.feet > 0 ? f.gapSum / static_cast<double>(f.feet) : 0.0, 4)},
            {"maxGapLegHeights", ReportNumber(f.gapMax, 4)},
            {"bodySank", f.bodySank}};
    }
    // Unlike the pilots' sections below, this one is written on every run, whoever was playing.
    report["progression"] = ProgressionReport();
    {
        const GuidanceCensus& g = GuidanceCensus::S();
        report["guidance"] = {{"hintsShown", g.hintsShown},
                              {"tasksCompleted", g.tasksCompleted},
                              {"miniTasksCompleted", g.miniTasksCompleted},
                              {"helpersMet", g.helpersMet},
                              {"mapOpenings", g.mapOpenings}};
    }
    // Present only when the plan's pilot played, so a reader of the JSON must treat these keys as
    // optional.
    if (pilot) {
        report["phase"] = Autopilot::PhaseName(pilot->phase());
        report["autopilotLongestStuckSeconds"] = ReportNumber(pilot->longestStuckSeconds());
        // actions holds what the animal was seen to do and presses holds what the pilot asked for.
        // Comparing them shows input that had no effect, such as jump presses without jumps.
        report["actions"] = Tally(pilot->actions());
        report["presses"] = Tally(pilot->presses());
        const Autopilot::FamilyTally& f = pilot->family();
        ReportJson family;
        family["meals"] = Tally(f.meals);
        family["hungerRefills"] = f.hungerRefills;
        family["membersJoined"] = f.membersJoined;
        family["familyCalls"] = f.familyCalls;
        family["callAnswers"] = Tally(f.callAnswers);
        family["firstJoinAt"] = ReportNumber(f.firstJoinAt);
        family["firstCallAt"] = ReportNumber(f.firstCallAt);
        family["familyKills"] = f.familyKills;
        family["familyDeaths"] = f.familyDeaths;
        // The size of the family at the end of the run, read from the player. It can differ from
        // membersJoined, which is a tally kept by the pilot.
        family["following"] = player ? static_cast<int>(player->familyMembers.size()) : 0;
        family["cubBorn"] = Controller::IsCubBorned();
        report["family"] = std::move(family);
        const Autopilot::LifeTally& life = pilot->life();
        ReportJson deaths = ReportJson::array();
        for (const Autopilot::Death& d : life.deaths)
            deaths.push_back({{"at", ReportNumber(d.at)}, {"cause", d.cause}, {"by", d.by}});
        ReportJson minutes = ReportJson::array();
        for (const float h : life.hungerEachMinute) minutes.push_back(ReportNumber(h, 2));
        // -1 stands for no death at all, since 0 would read as a death at the start. The value is
        // taken from life.deaths, so moving the local JSON array into the report does not affect
        // it.
        report["life"] = {{"firstDeathAt", ReportNumber(life.deaths.empty() ? -1.0 : life.deaths.front().at)},
                          {"deaths", std::move(deaths)},
                          {"lowestHunger", ReportNumber(life.lowestHunger)},
                          {"hungerEachMinute", std::move(minutes)}};
    }
    // The counterpart for an arena run. It never appears together with the autopilot's fields,
    // because only one pilot is created.
    if (arena) {
        ReportJson a;
        a["level"] = arena->level();
        a["result"] = arena->result();
        a["timeLeft"] = ReportNumber(arena->timeLeft());
        a["kills"] = arena->kills();
        a["toKill"] = arena->totalToKill();
        a["bites"] = arena->bites();
        a["endedAt"] = ReportNumber(arena->endedAt());
        a["lowestHealth"] = ReportNumber(arena->lowestHealth());
        // The stars and the three attributes below are asked of the game itself, while the fields
        // above come from the pilot's own record of the level.
        a["stars"] = BattleButton::GetStars(arena->level());
        a["strength"] = ReportNumber(Controller::GetStrength());
        a["attack"] = ReportNumber(Controller::GetAttack());
        a["stamina"] = ReportNumber(Controller::GetStamina());
        report["arena"] = std::move(a);
    }
    // Written once, after everything has been gathered, so the output holds one complete JSON
    // object.
    out << ReportText(report);
    return 0;
}
