// HeadlessRunner: boots the game without a window (boot scene, then "GamePlayScene"),
// optionally lets the autopilot play, steps fixed 60 Hz frames for the asked game time
// and reports the run as one JSON object.
#include "app/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "app/ArenaPilot.h"
#include "app/Autopilot.h"
#include "app/DeathScript.h"
#include "app/LaunchOptions.h"
#include "app/ProgressionReport.h"
#include "engine/core/Time.h"
#include "engine/procgen/CreatureGait.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Controller.h"
#include "game/creatures/BattleButton.h"
#include "game/creatures/CreatureCensus.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/EnemyGenerator.h"
#include "game/player/CameraSpringArm.h"
#include "game/player/ZrPlayer.h"
#include "game/player/ZrSlider.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/SpeciesCatalog.h"
#include "game/session/BootScene.h"
#include "game/session/GameController.h"
#include "game/session/SessionStats.h"
#include "game/ui/SoundSettings.h"
#include "game/ui/GameUI.h"
#include "engine/ui/ProgressBar.h"

namespace {

// Text as a JSON string (the names are ours, but a species name is UTF-8 Chinese).
std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            std::ostringstream e;
            e << "\\u" << std::hex << std::setw(4) << std::setfill('0') << static_cast<int>(c);
            out += e.str();
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void Tally(std::ostream& out, const std::map<std::string, int>& counts) {
    out << "{";
    bool first = true;
    for (const auto& [name, n] : counts) {
        out << (first ? "" : ",") << Quoted(name) << ":" << n;
        first = false;
    }
    out << "}";
}

// What became of the world's creatures: the census counts, how many are in the world
// and alive now, and the longest time any one of them got nowhere.
void WriteCreatures(std::ostream& out, wk::GameController* gc) {
    using namespace wk;
    const CreatureCensus& c = CreatureCensus::S();
    int alive = 0, pooled = 0, free = 0;
    if (gc && gc->enemyGenerator) {
        for (const Ref<Enemy>& r : gc->enemyGenerator->enemyList) {
            Enemy* e = r.get();
            if (!e) continue;
            ++pooled;
            if (e->state == Constants::EnemyState::kEnemyFree) ++free;
            else if (!e->IsDead() && e->gameObject().activeInHierarchy()) ++alive;
        }
    }
    out << ",\"creatures\":{\"pool\":" << pooled << ",\"free\":" << free << ",\"placed\":" << c.placed
        << ",\"placementFailed\":" << c.placementFailed << ",\"alive\":" << alive << ",\"provoked\":" << c.provoked
        << ",\"killed\":" << c.killed << ",\"eaten\":" << c.eaten << ",\"drowned\":" << c.drowned
        << ",\"removed\":" << c.removed << ",\"lost\":" << c.lost << ",\"unstuck\":" << c.unstuck
        << ",\"longestStuckSeconds\":" << c.longestStuckSeconds << "}";
}

}  // namespace

bool ConfigureFromOptions(const LaunchOptions& options, std::ostream& err) {
    using namespace wk;
    if (ConfigureGame(options.skin, options.seed)) return true;
    err << "wildkin: unknown skin \"" << options.skin << "\"; the skins are";
    for (ReskinGameType s : AllValues<ReskinGameType>()) err << " " << NameOf(s);
    err << "\n";
    return false;
}

int RunHeadless(const LaunchOptions& options, std::ostream& out) {
    using namespace wk;
    if (!ConfigureFromOptions(options, std::cerr)) return 2;
    const ReskinGameType skin = GamePlayScene::skin;

    constexpr float kFrame = 1.0f / 60.0f;
    // An arena level ends by itself within its 150 s clock and the opening turn.
    const double seconds = options.seconds > 0.0 ? options.seconds : (options.arenaLevel > 0 ? 200.0 : 60.0);
    const long long frames = std::llround(seconds * 60.0);

    Engine engine(options.seed);
    AddGameSystems(engine, true);
    RegisterGameContent();
    const auto wallStart = std::chrono::steady_clock::now();
    engine.LoadSceneNow(kBootSceneName);

    std::unique_ptr<Autopilot> pilot;
    std::unique_ptr<ArenaPilot> arena;
    if (options.autoplay && options.arenaLevel > 0) {
        arena = std::make_unique<ArenaPilot>(engine, options.arenaLevel);
    } else if (options.autoplay) {
        pilot = std::make_unique<Autopilot>(engine);
    }
    if (options.dieAt > 0.0) engine.AddSystem(std::make_unique<DeathScript>(options.dieAt));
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

    GameController* gc = GameController::SharedController();
    ZrPlayer* player = gc ? gc->player.get() : nullptr;
    GameUI* hud = engine.FindObjectOfType<GameUI>(true);
    auto value = [](const Ref<ZrSlider>& s) { return s ? s->CurrentValue() : 0.0f; };

    out << std::fixed << std::setprecision(3);
    out << "{\"skin\":" << Quoted(std::string(NameOf(skin)));
    out << ",\"species\":" << Quoted(SpeciesCatalog::Get(skin).mainCharacterName);
    out << ",\"scene\":" << Quoted(SceneManager::ActiveSceneName());
    out << ",\"gameSeconds\":" << Time::S().time;
    out << ",\"wallSeconds\":" << wall;
    out << ",\"frames\":" << Time::frameCount();
    out << ",\"autoplay\":" << (options.autoplay ? "true" : "false");
    out << ",\"session\":" << Quoted(gc ? std::string(NameOf(gc->state)) : "none");
    out << ",\"playerState\":" << Quoted(player ? std::string(NameOf(player->state)) : "none");
    out << ",\"distance\":" << (pilot ? pilot->distance() : 0.0f);
    out << ",\"vitals\":{\"health\":" << (hud ? value(hud->healthSlider) : 0.0f)
        << ",\"hunger\":" << (hud ? value(hud->hungerSlider) : 0.0f)
        << ",\"thirst\":" << (hud ? value(hud->thirstSlider) : 0.0f)
        << ",\"stamina\":" << (hud && hud->staminaSlider ? hud->staminaSlider->value() : 0.0f) << "}";
    out << ",\"points\":" << (gc ? gc->collectedCurrency : 0);
    const SessionStats* stats = SessionStats::Current();
    out << ",\"survivedSeconds\":" << (stats ? stats->survivedSeconds : 0.0f);
    out << ",\"kills\":" << (stats ? stats->kills : 0);
    out << ",\"volumes\":{\"effects\":" << SoundSettings::effectVolume() << ",\"music\":" << SoundSettings::musicVolume()
        << "}";
    out << ",\"balance\":" << Controller::GetCurrency();
    out << ",\"level\":" << Controller::GetLevel();
    WriteCreatures(out, gc);
    if (const CameraSpringArm* arm = engine.FindObjectOfType<CameraSpringArm>(true)) {
        // How often the follow camera ended inside the terrain or lost sight of the animal.
        const CameraSpringArm::Counters& c = arm->counters();
        const double n = c.frames > 0 ? static_cast<double>(c.frames) : 1.0;
        out << ",\"camera\":{\"frames\":" << c.frames << ",\"underTerrain\":" << c.underTerrain
            << ",\"blocked\":" << c.blocked << ",\"pulledIn\":" << c.pulledIn
            << ",\"clippedFraction\":" << std::setprecision(5)
            << static_cast<double>(c.clipped) / n << std::setprecision(3) << "}";
    }
    {
        // The animals' planted feet set on the terrain: how far off it they would have stood.
        const CreatureGait::GroundCounters& f = CreatureGait::Counters();
        out << ",\"feetOnGround\":{\"feet\":" << f.feet << ",\"meanGapLegHeights\":" << std::setprecision(4)
            << (f.feet > 0 ? f.gapSum / static_cast<double>(f.feet) : 0.0) << ",\"maxGapLegHeights\":" << f.gapMax
            << std::setprecision(3) << ",\"bodySank\":" << f.bodySank << "}";
    }
    out << ",\"progression\":";
    WriteProgressionReport(out);
    if (pilot) {
        out << ",\"phase\":" << Quoted(Autopilot::PhaseName(pilot->phase()));
        out << ",\"autopilotLongestStuckSeconds\":" << pilot->longestStuckSeconds();
        out << ",\"actions\":";
        Tally(out, pilot->actions());
        out << ",\"presses\":";
        Tally(out, pilot->presses());
        const Autopilot::FamilyTally& f = pilot->family();
        out << ",\"family\":{\"meals\":";
        Tally(out, f.meals);
        out << ",\"hungerRefills\":" << f.hungerRefills << ",\"membersJoined\":" << f.membersJoined
            << ",\"familyCalls\":" << f.familyCalls << ",\"callAnswers\":";
        Tally(out, f.callAnswers);
        out << ",\"firstJoinAt\":" << f.firstJoinAt << ",\"firstCallAt\":" << f.firstCallAt;
        out << ",\"familyKills\":" << f.familyKills << ",\"familyDeaths\":" << f.familyDeaths
            << ",\"following\":" << (player ? static_cast<int>(player->familyMembers.size()) : 0)
            << ",\"cubBorn\":" << (Controller::IsCubBorned() ? "true" : "false") << "}";
        const Autopilot::LifeTally& life = pilot->life();
        out << ",\"life\":{\"firstDeathAt\":" << (life.deaths.empty() ? -1.0 : life.deaths.front().at)
            << ",\"deaths\":[";
        for (size_t i = 0; i < life.deaths.size(); ++i)
            out << (i ? "," : "") << "{\"at\":" << life.deaths[i].at << ",\"cause\":" << Quoted(life.deaths[i].cause)
                << ",\"by\":" << Quoted(life.deaths[i].by) << "}";
        out << "],\"lowestHunger\":" << life.lowestHunger << ",\"hungerEachMinute\":[" << std::setprecision(2);
        for (size_t i = 0; i < life.hungerEachMinute.size(); ++i) out << (i ? "," : "") << life.hungerEachMinute[i];
        out << std::setprecision(3) << "]}";
    }
    if (arena) {
        out << ",\"arena\":{\"level\":" << arena->level() << ",\"result\":" << Quoted(arena->result())
            << ",\"timeLeft\":" << arena->timeLeft() << ",\"kills\":" << arena->kills()
            << ",\"toKill\":" << arena->totalToKill() << ",\"bites\":" << arena->bites()
            << ",\"endedAt\":" << arena->endedAt() << ",\"lowestHealth\":" << arena->lowestHealth() << ",\"stars\":" << BattleButton::GetStars(arena->level())
            << ",\"strength\":" << Controller::GetStrength() << ",\"attack\":" << Controller::GetAttack()
            << ",\"stamina\":" << Controller::GetStamina() << "}";
    }
    out << "}\n";
    return 0;
}
