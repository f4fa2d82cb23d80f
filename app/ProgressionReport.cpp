// ProgressionReport: the progression counters as JSON.
#include "app/ProgressionReport.h"

#include <string>
#include <utility>

#include "game/core/Controller.h"
#include "game/creatures/BossAndClanController.h"
#include "game/creatures/Enemy.h"
#include "game/player/OfflinePlayerController.h"
#include "game/player/SurpriseObject.h"
#include "game/session/GameController.h"
#include "game/ui/MagicSpellButton.h"
#include "game/ui/UpgradesUI.h"

namespace wk {

// Combines static counters, which are reported even with no game running, with the state of the
// ladder, which needs a GameController. Without one the ladder level stays "none", the counts stay
// 0 and the boss list is empty. The order of the assignments to `report` is the order of the keys
// in the output.
ReportJson ProgressionReport() {
    ReportJson report;
    // Made an array explicitly, so a run without kills shows [] rather than null; `bosses` and
    // `cast` are prepared the same way.
    ReportJson bossKills = ReportJson::array();
    for (const BossAndClanController::KillRecord& k : BossAndClanController::killLog) {
        ReportJson kill;
        kill["boss"] = std::string(EnumText(k.bossType));
        kill["super"] = k.isSuper;
        kill["time"] = ReportNumber(k.time);
        bossKills.push_back(std::move(kill));
    }
    report["bossKills"] = std::move(bossKills);
    int placed = 0;
    int alive = 0;
    const char* level = "none";
    if (GameController* gc = GameController::SharedController())
        if (BossAndClanController* ladder = gc->bossAndClanController.get(); ladder && ladder->IsInitialised()) {
            // An empty reference still counts as placed but not as alive: one living boss, one
            // dead and one gone give 3 placed and 1 alive.
            for (const Ref<Enemy>& e : ladder->PlacedBosses()) {
                ++placed;
                if (e && !e->IsDead()) ++alive;
            }
            // The first unfinished stage names the level, so remaining clans are not mentioned
            // while a normal boss is still alive.
            level = !ladder->AreAllNormalBossesKilled()  ? "bosses"
                    : !ladder->AreAllEnemyClansKilled()  ? "clans"
                    : !ladder->AreAllSuperBossesKilled() ? "superBosses"
                                                         : "done";
        }
    ReportJson bosses = ReportJson::array();
    if (GameController* gc = GameController::SharedController())
        if (BossAndClanController* ladder = gc->bossAndClanController.get()) {
            for (const Ref<Enemy>& ref : ladder->PlacedBosses()) {
                const Enemy* e = ref.get();
                // Empty references are skipped here, so this list can be shorter than
                // bossesPlaced. Dead bosses that still exist are listed.
                if (!e) continue;
                const Vec3 p = e->transform().position();
                ReportJson boss;
                boss["name"] = e->gameObject().name();
                boss["state"] = std::string(NameOf(e->state));
                boss["health"] = ReportNumber(e->health);
                boss["at"] = {ReportNumber(p.x), ReportNumber(p.y), ReportNumber(p.z)};
                bosses.push_back(std::move(boss));
            }
        }
    report["bosses"] = std::move(bosses);
    report["ladderLevel"] = level;
    report["bossesPlaced"] = placed;
    report["bossesAlive"] = alive;
    report["upgradesBought"] = UpgradesUI::upgradesBought;
    // Pairs that begin with a string become a JSON object, while the three bare numbers of "at"
    // become an array.
    report["attributes"] = {{"strength", ReportNumber(Controller::GetStrength())},
                            {"attack", ReportNumber(Controller::GetAttack())},
                            {"stamina", ReportNumber(Controller::GetStamina())}};
    report["spellsBought"] = MagicSpellButton::spellsBought;
    ReportJson cast = ReportJson::object();
    int total = 0;
    // The enum value is the index into spellsCast. Kinds never cast are left out: two casts of one
    // kind give a single entry and a total of 2.
    for (MagicType type : AllValues<MagicType>()) {
        const int n = OfflinePlayerController::spellsCast[static_cast<int>(type)];
        total += n;
        if (n == 0) continue;
        cast[std::string(EnumText(type))] = n;
    }
    report["spellsCast"] = std::move(cast);
    report["spellsCastTotal"] = total;
    report["surprisesTaken"] = SurpriseObject::surprisesTaken;
    return report;
}

}  // namespace wk
