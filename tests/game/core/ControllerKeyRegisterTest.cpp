// Every stored key the progress store and the points multiplier write, checked against
// each other and against the entries other parts of the game keep in the same store.
// A shared key would let one feature silently overwrite another's progress.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/LocalClock.h"
#include "game/core/Controller.h"
#include "game/core/PointsMultiplayerController.h"
#include "game/core/ZrPlayerPrefs.h"
#include "support/TempPrefs.h"

namespace wk {
namespace {

struct Feature {
    // Appears in the failure messages and is the key under which the checks at the end of the
    // first test look up what was written, so a renamed feature has to be renamed there too.
    std::string name;
    std::function<void()> write;  // writes every entry of the feature over realistic numbers
};

// A new stored entry of the core belongs in this list; both tests know only the keys that these
// functions write.
std::vector<Feature> FeaturesOfTheCore() {
    using C = Controller;
    // Makes a function that calls f for each number from `from` to `to`, both included. It
    // captures by value because it runs after this lambda's arguments are gone.
    auto range = [](int from, int to, const std::function<void(int)>& f) {
        return [=] {
            for (int i = from; i <= to; ++i) f(i);
        };
    };
    // IsFirstRun and GetWiseIndex stand among the writers although they are named like questions:
    // each is expected to leave an entry in the store.
    return {
        {"strength", [] { C::SetStrength(1); }},
        {"speed", [] { C::SetSpeed(1); }},
        {"stamina", [] { C::SetStamina(1); }},
        {"attack", [] { C::SetAttack(1); }},
        {"strength price", [] { C::UpdateStrengthUpgradePrice(); }},
        {"stamina price", [] { C::UpdateStaminaUpgradePrice(); }},
        {"attack price", [] { C::UpdateAttackpgradePrice(); }},
        {"points",
         [] {
             // One gain and one loss, so that what is stored in either direction is seen.
             C::UpdateCurrency(5);
             C::UpdateCurrency(-1);
         }},
        {"first run", [] { C::IsFirstRun(); }},
        {"quality", [] { C::SetQuality(1); }},
        {"music", [] { C::SetMusicValue(0.5f); }},
        {"sfx", [] { C::SetSFXValue(0.5f); }},
        {"user name", [] { C::SetUserName("Luna"); }},
        {"day time", [] { C::SetDayTimeValue(); }},
        {"wise index", [] { C::GetWiseIndex(3); }},
        {"remove ads", [] { C::PurchaseRemoveAds(); }},
        {"restart count", [] { C::UpdateRestartCount(); }},
        {"reward video", [] { C::UpdateRewardVideoValue(); }},
        {"chests",
         [] {
             // Going over all values of the enum means a chest type added later is covered without
             // a change here; the other item lists work the same way.
             for (auto t : AllValues<ChestType>()) C::UnlockChest(t);
         }},
        {"gems",
         [] {
             for (auto t : AllValues<GemType>()) C::UnlockGem(t);
         }},
        {"books",
         [] {
             for (auto t : AllValues<BookType>()) C::UnlockBook(t);
         }},
        {"other magic items",
         [] {
             for (auto t : AllValues<OtherMagicItemType>()) C::UnlockOtherMagicItem(t);
         }},
        {"potions",
         [] {
             for (auto t : AllValues<PotionType>()) C::UnlockPotion(t);
         }},
        {"keys",
         [] {
             for (auto t : AllValues<KeyType>()) C::UnlockKey(t);
         }},
        {"crafted magics",
         [] {
             for (auto t : AllValues<MagicType>()) C::CraftMagic(t);
         }},
        {"crafted tattoos", range(0, 30, [](int n) { C::CraftTatoo(n); })},
        {"spawn points", range(0, 30, [](int n) { C::UnlockSpawnPoint(n); })},
        {"family friends", range(0, 20, [](int n) { C::MakeFamilyFriend(n); })},
        {"family deaths", range(0, 20, [](int n) { C::KillFamilyMember(n); })},
        {"cub", [] { C::CubBorned(); }},
        {"parent playtime", range(0, 4, [](int n) { C::MarkParentPlayed(n); })},
        {"bosses",
         [] {
             // Bosses and super bosses go through the same enum, so only the rest of the key can
             // keep the two features apart.
             for (auto t : AllValues<Constants::EnemyBossType>()) C::ResetBoss(t);
         }},
        {"super bosses",
         [] {
             for (auto t : AllValues<Constants::EnemyBossType>()) C::ResetSuperBoss(t);
         }},
        {"clans", range(1, 4, [](int n) { C::ResetEnemyClan(n); })},
        {"next boss", [] { C::SetUnlockBoss(Constants::EnemyBossType::kBossSpider); }},
        {"tasks", range(0, 40, [](int n) { C::CompleteTask(n); })},
        {"mini tasks", range(0, 40,
                             [](int task) {
                                 // Covers 41 tasks with 9 mini tasks each. Numbers of two digits
                                 // matter: if keys were made by simply appending numbers, task 12
                                 // and mini task 2 of task 1 would both end in 12.
                                 for (int mini = 1; mini <= 9; ++mini) C::CompleteMiniTask(task, mini);
                             })},
        {"chosen texture", range(0, 9, [](int f) { C::SetTextureIndex(f, 1); })},
        {"bought textures", range(0, 9,
                                  [](int c) {
                                      // Both numbers vary, 10 by 16 pairs, since the entry belongs
                                      // to the pair and not to the texture alone.
                                      for (int t = 0; t <= 15; ++t) C::PurchaseTexture(c, t);
                                  })},
        {"chosen tattoo", range(0, 9, [](int f) { C::SetTatooIndex(f, 1); })},
        {"bought tattoos", range(0, 9,
                                 [](int f) {
                                     for (int t = 0; t <= 15; ++t) C::PurchaseTatoo(f, t);
                                 })},
        {"chosen call sound", [] { C::SetCallSoundIndex(1); }},
        {"bought call sounds", range(0, 15, [](int i) { C::PurchaseCallSound(i); })},
        {"points multiplier",
         [] {
             PointsMultiplayerController::SetReskinDetails(10);
             PointsMultiplayerController::SetMultiplayer(2);
         }},
    };
}

// Stored keys of the entries other parts keep, by owner.
std::map<std::string, std::set<std::string>> RegisterOfOtherParts() {
    // The comparison is between keys as they lie in the store. Names that are stored through
    // ZrPlayerPrefs pass through GetKey first; the spell, arena and boss ladder entries below are
    // listed as they stand.
    std::map<std::string, std::set<std::string>> owners;
    owners["session start count"].insert(ZrPlayerPrefs::GetKey("OfflineGameStart"));
    owners["menu presses"].insert(ZrPlayerPrefs::GetKey("MenuPressCount"));
    owners["map presses"].insert(ZrPlayerPrefs::GetKey("MapPressCount"));
    for (const char* key :
         {"ZrBestScore", "ZrLastScore", "ZrAverageScore", "ZrGameOverCount", "ZrTotalVictories", "ZrAllScores"}) {
        owners["score keeper"].insert(ZrPlayerPrefs::GetKey(key));
    }
    for (MagicType t : AllValues<MagicType>()) {
        owners["early spells"].insert("magicSpellUnlock" + std::string(NameOf(t)));
        owners["spell stock"].insert("purchasedMagicSpell" + std::string(NameOf(t)));
    }
    for (int level = 0; level <= 20; ++level) owners["arena stars"].insert("battleModeKey" + std::to_string(level));
    for (BossType t : AllValues<BossType>()) {
        // Two entries per boss, told apart by the ending _True or _False.
        for (const char* super : {"True", "False"}) {
            owners["offline boss ladder"].insert("offlineBossItemKey" + std::string(NameOf(t)) + "_" + super);
        }
    }
    return owners;
}

TEST(ControllerKeyRegisterTest, NoTwoFeaturesShareAStoredKey) {
    test::TempPrefs prefs;
    ManualClock clock;
    // The manual clock stands in for the real one until the end of the test, so entries that
    // depend on the time do not vary from run to run.
    ScopedClock useClock(clock);

    std::map<std::string, std::string> ownerOfKey;
    std::map<std::string, std::set<std::string>> keysOfFeature;
    for (const Feature& feature : FeaturesOfTheCore()) {
        // Empties the store before each feature, so that whatever is found afterwards was written
        // by this feature alone. Without it each feature would be blamed for the keys of those
        // before it.
        ZrPlayerPrefs::Reset();
        feature.write();
        const auto entries = prefs.Store().Entries();
        // A writer that stores nothing would pass the comparison without having been checked.
        EXPECT_FALSE(entries.empty()) << feature.name << " wrote nothing";
        for (const auto& entry : entries) {
            keysOfFeature[feature.name].insert(entry.key);
            // emplace leaves an existing entry alone and returns it, so on a clash `it` still
            // names the first owner and the message can give both.
            const auto [it, inserted] = ownerOfKey.emplace(entry.key, feature.name);
            EXPECT_TRUE(inserted) << "\"" << entry.key << "\" is written by both " << it->second << " and "
                                  << feature.name;
        }
    }

    std::map<std::string, std::string> ownerOfRegisterKey;
    for (const auto& [owner, keys] : RegisterOfOtherParts()) {
        for (const std::string& key : keys) {
            // The register is checked against itself too. Keys repeated under one owner already
            // fall together in its set, so a clash here is between two owners.
            const auto [it, inserted] = ownerOfRegisterKey.emplace(key, owner);
            EXPECT_TRUE(inserted) << key << " is listed for both " << it->second << " and " << owner;
            const auto mine = ownerOfKey.find(key);
            // mine->second is read only when the check fails, and then `mine` points at a real
            // entry.
            EXPECT_TRUE(mine == ownerOfKey.end()) << key << " of " << owner << " is also written by " << mine->second;
        }
    }

    // The plain entries the register assigns to the core are exactly what it writes.
    EXPECT_EQ(keysOfFeature["music"], (std::set<std::string>{"Music"}));
    EXPECT_EQ(keysOfFeature["sfx"], (std::set<std::string>{"SFX"}));
    // Whole sets are compared, so an additional key fails just as a missing one does.
    EXPECT_EQ(keysOfFeature["points multiplier"], (std::set<std::string>{"pointsMultActive", "pointsMultExpiry"}));
    EXPECT_EQ(keysOfFeature["first run"], (std::set<std::string>{"Frjasdksajdaskjkj"}));
    EXPECT_EQ(keysOfFeature["user name"], (std::set<std::string>{"NKJDkasdoasidqwowioi"}));
    // Only the number of entries is fixed here, not their names.
    EXPECT_EQ(keysOfFeature["points"].size(), 2u) << "balance and lifetime total are separate entries";
}

// Init writes nothing that the features above do not account for.
TEST(ControllerKeyRegisterTest, TheFirstRunWritesOnlyKnownKeys) {
    test::TempPrefs prefs;
    ManualClock clock;
    ScopedClock useClock(clock);
    // Gathers the keys of all features in a local set, which the resets of the store do not touch.
    std::set<std::string> known;
    for (const Feature& feature : FeaturesOfTheCore()) {
        ZrPlayerPrefs::Reset();
        feature.write();
        for (const auto& entry : prefs.Store().Entries()) known.insert(entry.key);
    }
    // Clears what the last feature wrote, so the entries counted below come from Init alone.
    ZrPlayerPrefs::Reset();
    Controller::Init();
    const auto entries = prefs.Store().Entries();
    // An exact count: a default that Init newly stores, or stops storing, has to be changed here
    // as well.
    EXPECT_EQ(entries.size(), 11u);
    // Only one direction is asked: Init may leave known keys unwritten, but it must not write one
    // that no feature accounts for.
    for (const auto& entry : entries) EXPECT_TRUE(known.count(entry.key)) << entry.key;
}

}  // namespace
}  // namespace wk
