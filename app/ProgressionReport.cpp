// ProgressionReport: the progression counters as JSON.
#include "app/ProgressionReport.h"

#include "game/core/Controller.h"
#include "game/creatures/BossAndClanController.h"
#include "game/creatures/Enemy.h"
#include "game/player/OfflinePlayerController.h"
#include "game/player/SurpriseObject.h"
#include "game/session/GameController.h"
#include "game/ui/MagicSpellButton.h"
#include "game/ui/UpgradesUI.h"

namespace wk {

// Streams the object piece by piece, so the order of statements is the order of the fields.
// Without a GameController or its ladder the report is still complete JSON, with an empty boss
// list, zero boss counts and level "none".
void WriteProgressionReport(std::ostream& out) {
    out << "{\"bossKills\":[";
    // True until an element has been written; it puts commas between elements and none before the
    // first. The spell list resets and reuses it.
    bool first = true;
    for (const BossAndClanController::KillRecord& k : BossAndClanController::killLog) {
        out << (first ? "" : ",") << "{\"boss\":\"" << EnumText(k.bossType) << "\",\"super\":" << (k.isSuper ? "true" : "false")
            << ",\"time\":" << k.time << "}";
        first = false;
    }
    out << "]";
    int placed = 0;
    int alive = 0;
    // Stays "none" unless a ladder exists and is initialised, which tells "not started" apart from
    // the first stage, "bosses".
    const char* level = "none";
    if (GameController* gc = GameController::SharedController())
        if (BossAndClanController* ladder = gc->bossAndClanController.get(); ladder && ladder->IsInitialised()) {
            for (const Ref<Enemy>& e : ladder->PlacedBosses()) {
                ++placed;
                // An empty reference still counts as placed but not as alive, so the two totals
                // differ by the dead and the vanished bosses together.
                if (e && !e->IsDead()) ++alive;
            }
            // The first unfinished stage wins, so the order of the tests is the order of the
            // ladder; "done" needs all three to be finished.
            level = !ladder->AreAllNormalBossesKilled() ? "bosses"
                    : !ladder->AreAllEnemyClansKilled() ? "clans"
                    : !ladder->AreAllSuperBossesKilled() ? "superBosses"
                                                         : "done";
        }
    out << ",\"bosses\":[";
    if (GameController* gc = GameController::SharedController())
        if (BossAndClanController* ladder = gc->bossAndClanController.get()) {
            bool firstBoss = true;
            // Unlike the count above, this list skips empty references. With three placed bosses,
            // one of them gone, bossesPlaced is 3 and the array has two elements.
            for (const Ref<Enemy>& ref : ladder->PlacedBosses()) {
                const Enemy* e = ref.get();
                if (!e) continue;
                const Vec3 p = e->transform().position();
                out << (firstBoss ? "" : ",") << "{\"name\":\"" << e->gameObject().name() << "\",\"state\":\""
                    << NameOf(e->state) << "\",\"health\":" << e->health << ",\"at\":[" << p.x << "," << p.y << ","
                    << p.z << "]}";
                firstBoss = false;
            }
        }
    out << "]";
    out << ",\"ladderLevel\":\"" << level << "\",\"bossesPlaced\":" << placed << ",\"bossesAlive\":" << alive;
    out << ",\"upgradesBought\":" << UpgradesUI::upgradesBought;
    out << ",\"attributes\":{\"strength\":" << Controller::GetStrength() << ",\"attack\":" << Controller::GetAttack()
        << ",\"stamina\":" << Controller::GetStamina() << "}";
    out << ",\"spellsBought\":" << MagicSpellButton::spellsBought;
    out << ",\"spellsCast\":{";
    first = true;
    int total = 0;
    for (MagicType type : AllValues<MagicType>()) {
        // The counters are indexed by the enum's numeric value, so the array must cover each value
        // that AllValues yields.
        const int n = OfflinePlayerController::spellsCast[static_cast<int>(type)];
        total += n;
        // Kinds that were not cast are left out of the object. With counts 2, 0 and 3 it lists two
        // kinds and the total is 5.
        if (n == 0) continue;
        out << (first ? "" : ",") << "\"" << EnumText(type) << "\":" << n;
        first = false;
    }
    out << "},\"spellsCastTotal\":" << total;
    out << ",\"surprisesTaken\":" << SurpriseObject::surprisesTaken << "}";
}

}  // namespace wk
