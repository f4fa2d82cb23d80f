// Unlocks, family, bosses, tasks and looks of the progress store.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/Controller.h"
#include "game/core/ZrPlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/TempPrefs.h"

namespace wk {
namespace {

using Boss = Constants::EnemyBossType;
using Entries = std::vector<PreferenceStore::Entry>;

// Each test starts with its own empty store, so an unlock left over from another test cannot make
// a reader answer true.
class ControllerUnlocksTest : public ::testing::Test {
protected:
    test::TempPrefs prefs;
};

// The key is prefix, boss name and then the hash of those two together in decimal, such as a text
// ending in kBossSpider1546481625. The name is part of the key, so changing what NameOf returns
// would leave stored kills under a key that is no longer read.
std::string BossKey(std::string_view prefix, Boss boss) {
    const std::string text = std::string(prefix) + std::string(NameOf(boss));
    return text + std::to_string(ZrPlayerPrefs::StringHash(text));
}

// Kills are written straight to the store with the marker -1. The super boss form differs in its
// prefix, and through it in the hash, so the same boss has two independent entries.
void KillBoss(Boss boss) { ZrPlayerPrefs::SetInt(BossKey("BKDLKas2oepweqwe@@!#@!#_", boss), -1); }
void KillSuperBoss(Boss boss) { ZrPlayerPrefs::SetInt(BossKey("SBKDLKao2pe12op21pwqoeqqWEQWOpoppo_", boss), -1); }
void KillClan(int clan) {
    const std::string n = std::to_string(clan);
    // The clan number is appended twice after the fixed text, so clan 1 ends in 11 and clan 3 in
    // 33.
    ZrPlayerPrefs::SetInt("ECLdklasdklakalsdklasdkasldkl-1137244861" + n + n, -1);
}

// ---- Stored forms ----

struct WriteCase {
    // Pairs one writer with its reader, once for the same number and once for a different one, so
    // that a reader which ignores its number is caught.
    const char* what;
    std::function<void()> write;
    std::function<bool()> isSet;      // the matching reader
    std::function<bool()> neighbour;  // the same reader for another number: still unset
    const char* key;                  // the key handed to the encoding
    // The marker differs by kind: 1212 for unlocks, crafts and purchases, 1234 for tasks and -1
    // for a death.
    int value;
};

TEST_F(ControllerUnlocksTest, EachWriterStoresItsMarkerUnderItsOwnKey) {
    // The keys hold the number behind the enumerator, so kWood is stored as chestKey_2.
    // Renumbering an enum would move stored unlocks to other items. A negative number keeps its
    // sign, as in spawnPointKey_-1. The texture, tattoo and call sound rows use indexes above the
    // ones that count as bought from the start, since otherwise the check on the empty store would
    // already answer true.
    const WriteCase cases[] = {
        {"chest", [] { Controller::UnlockChest(ChestType::kWood); },
         [] { return Controller::IsChestUnlocked(ChestType::kWood); },
         [] { return Controller::IsChestUnlocked(ChestType::kBlue); }, "chestKey_2", 1212},
        {"gem", [] { Controller::UnlockGem(GemType::kPink); }, [] { return Controller::IsGemUnlocked(GemType::kPink); },
         [] { return Controller::IsGemUnlocked(GemType::kRed); }, "gemKey_2", 1212},
        {"book", [] { Controller::UnlockBook(BookType::kGreen); },
         [] { return Controller::IsBookUnlocked(BookType::kGreen); },
         [] { return Controller::IsBookUnlocked(BookType::kBlue); }, "BKlfkslkdapodpoeqpwewoi_3", 1212},
        {"other magic item", [] { Controller::UnlockOtherMagicItem(OtherMagicItemType::kSeedsPurple); },
         [] { return Controller::IsOtherMagicItemUnlocked(OtherMagicItemType::kSeedsPurple); },
         [] { return Controller::IsOtherMagicItemUnlocked(OtherMagicItemType::kClawRed); }, "otherMagicItemKey_1",
         1212},
        {"potion", [] { Controller::UnlockPotion(PotionType::kRed); },
         [] { return Controller::IsPotionUnlocked(PotionType::kRed); },
         [] { return Controller::IsPotionUnlocked(PotionType::kGreen); }, "potionKey_0", 1212},
        {"key", [] { Controller::UnlockKey(KeyType::kSilver); },
         [] { return Controller::IsKeyUnlocked(KeyType::kSilver); },
         [] { return Controller::IsKeyUnlocked(KeyType::kGold); }, "keyKey_1", 1212},
        {"magic", [] { Controller::CraftMagic(MagicType::kSuper); },
         [] { return Controller::IsMagicCrafted(MagicType::kSuper); },
         [] { return Controller::IsMagicCrafted(MagicType::kPoison); }, "magicKey_7", 1212},
        {"tattoo craft", [] { Controller::CraftTatoo(5); }, [] { return Controller::IsTatooCrafted(5); },
         [] { return Controller::IsTatooCrafted(4); }, "tatooCraftKey_5", 1212},
        {"spawn point", [] { Controller::UnlockSpawnPoint(-1); }, [] { return Controller::IsSpawnPointUnlocked(-1); },
         [] { return Controller::IsSpawnPointUnlocked(1); }, "spawnPointKey_-1", 1212},
        {"family friend", [] { Controller::MakeFamilyFriend(2); }, [] { return Controller::IsFamilyFriend(2); },
         [] { return Controller::IsFamilyFriend(3); }, "FLKasdpwpwoeop_2", 1212},
        {"family death", [] { Controller::KillFamilyMember(2); }, [] { return Controller::IsFamilyMemberKilled(2); },
         [] { return Controller::IsFamilyMemberKilled(3); }, "fDDLKSalsdalsk177727017722", -1},
        {"task", [] { Controller::CompleteTask(3); }, [] { return Controller::IsTaskCompleted(3); },
         [] { return Controller::IsTaskCompleted(4); }, "TKldkaskdlskeowqpop-0-3", 1234},
        {"mini task", [] { Controller::CompleteMiniTask(3, 2); }, [] { return Controller::IsMiniTaskCompleted(3, 2); },
         [] { return Controller::IsMiniTaskCompleted(3, 1); }, "MTKldkaskdlskeowqpop-0-32", 1234},
        {"texture", [] { Controller::PurchaseTexture(1, 3); }, [] { return Controller::IsTexturePurchased(1, 3); },
         [] { return Controller::IsTexturePurchased(0, 3); }, "tuskdlasdklsa_1_3", 1212},
        {"tattoo", [] { Controller::PurchaseTatoo(2, 6); }, [] { return Controller::IsTatooPurchased(2, 6); },
         [] { return Controller::IsTatooPurchased(2, 5); }, "tatooIndexKey_2_6", 1212},
        {"call sound", [] { Controller::PurchaseCallSound(4); }, [] { return Controller::IsCallSoundPurchased(4); },
         [] { return Controller::IsCallSoundPurchased(3); }, "cSldksalksdalk_4", 1212},
    };
    for (const WriteCase& c : cases) {
        ZrPlayerPrefs::Reset();
        // Checked before writing, so a reader that answers true on an empty store cannot pass.
        EXPECT_FALSE(c.isSet()) << c.what;
        c.write();
        // The complete store is compared, so the writer must leave exactly this entry and no
        // other.
        EXPECT_EQ(prefs.Store().Entries(), (Entries{{ZrPlayerPrefs::GetKey(c.key), ZrPlayerPrefs::GetValue(c.value)}}))
            << c.what;
        EXPECT_TRUE(c.isSet()) << c.what;
        EXPECT_FALSE(c.neighbour()) << c.what;
    }
}

TEST_F(ControllerUnlocksTest, ChosenLooksAreStoredPerCharacter) {
    // The chosen index is stored under the prefix and character number, while a purchase adds the
    // index to the key: tuskdlasdklsa_1 holds the choice and tuskdlasdklsa_1_3 the purchase. The
    // call sound has no character number, so a single choice is kept.
    Controller::SetTextureIndex(1, 3);
    Controller::SetTatooIndex(1, 2);
    Controller::SetCallSoundIndex(4);
    EXPECT_EQ(ZrPlayerPrefs::GetInt("tuskdlasdklsa_1"), 3);
    EXPECT_EQ(ZrPlayerPrefs::GetInt("tatooIndexKey_1"), 2);
    EXPECT_EQ(ZrPlayerPrefs::GetInt("cSldksalksdalk"), 4);
    prefs.Relaunch();
    EXPECT_EQ(Controller::GetTextureIndex(1), 3);
    // A character without a stored choice reads as index 0, which is one of the looks that count
    // as bought from the start.
    EXPECT_EQ(Controller::GetTextureIndex(0), 0);
    EXPECT_EQ(Controller::GetTatooIndex(1), 2);
    EXPECT_EQ(Controller::GetTatooIndex(2), 0);
    EXPECT_EQ(Controller::GetCallSoundIndex(), 4);
    // Choosing is not buying.
    EXPECT_FALSE(Controller::IsTexturePurchased(1, 3));
    EXPECT_FALSE(Controller::IsCallSoundPurchased(4));
}

TEST_F(ControllerUnlocksTest, TheFirstLooksCountAsBoughtOnANewInstallation) {
    for (int character = 0; character < 3; ++character) {
        for (int index = -1; index < 8; ++index) {
            // Nothing is stored here, so the answers come from the index alone. Textures 0 and 1
            // and tattoos 0 to 3 need no purchase, and -1 also counts as bought because it lies
            // below the limit.
            EXPECT_EQ(Controller::IsTexturePurchased(character, index), index < 2) << character << "/" << index;
            EXPECT_EQ(Controller::IsTatooPurchased(character, index), index < 4) << character << "/" << index;
        }
    }
    for (int index = 0; index < 5; ++index) EXPECT_EQ(Controller::IsCallSoundPurchased(index), index < 2) << index;
    // Index 2 is the first texture that has to be bought, and buying it for character 0 leaves it
    // locked for character 1.
    Controller::PurchaseTexture(0, 2);
    EXPECT_TRUE(Controller::IsTexturePurchased(0, 2));
    EXPECT_FALSE(Controller::IsTexturePurchased(1, 2));
}

TEST_F(ControllerUnlocksTest, AKilledFamilyMemberIsWrittenOnce) {
    Controller::KillFamilyMember(2);
    // Killing the same member again must leave the store with the one entry holding the same
    // marker.
    Controller::KillFamilyMember(2);
    EXPECT_EQ(prefs.Store().Entries(), (Entries{{ZrPlayerPrefs::GetKey("fDDLKSalsdalsk177727017722"), "-1$-1"}}));
    EXPECT_TRUE(Controller::IsFamilyMemberKilled(2));
    EXPECT_FALSE(Controller::IsFamilyMemberKilled(3));
    // Member 3 has no entry, yet counts as unlocked. UnlockFamilyMember also answers true without
    // storing anything, which the entry count of one confirms.
    EXPECT_TRUE(Controller::IsFamilyMemberUnlocked(3));
    EXPECT_TRUE(Controller::UnlockFamilyMember(3));
    EXPECT_EQ(prefs.Store().Entries().size(), 1u);
}

TEST_F(ControllerUnlocksTest, TheCubsBirthIsAFixedFlag) {
    Controller::CubBorned();
    // The birth uses one fixed key with no number and the same 1212 marker as the unlocks.
    EXPECT_EQ(ZrPlayerPrefs::GetInt("cubBornKey"), 1212);
}

// Task numbers and mini-task numbers run together in the key, so task 11 mini task 2 and
// task 1 mini task 12 share one entry. Stored installations depend on the key.
TEST_F(ControllerUnlocksTest, MiniTaskNumbersRunTogetherInTheKey) {
    Controller::CompleteMiniTask(11, 2);
    EXPECT_TRUE(Controller::IsMiniTaskCompleted(1, 12));
    // Both pairs end the key in 112: 11 followed by 2, or 1 followed by 12. Adding a separator
    // would tell them apart but would lose the mini tasks already stored.
    EXPECT_EQ(ZrPlayerPrefs::GetInt("MTKldkaskdlskeowqpop-0-112"), 1234);
    // Finishing a mini task does not finish its task, which has its own prefix. Mini task 1 of
    // task 11 ends in 111 and so stays open.
    EXPECT_FALSE(Controller::IsTaskCompleted(11));
    EXPECT_FALSE(Controller::IsMiniTaskCompleted(11, 1));
}

// ---- Magic items ----

TEST_F(ControllerUnlocksTest, AllMagicItemsNeedEveryPotionBookAndOtherItem) {
    std::vector<std::function<void()>> unlocks;
    // The lambdas run long after these loops have ended, so each captures its item by value; a
    // reference would point to a loop variable that no longer exists.
    for (PotionType t : AllValues<PotionType>()) unlocks.push_back([t] { Controller::UnlockPotion(t); });
    for (BookType t : AllValues<BookType>()) unlocks.push_back([t] { Controller::UnlockBook(t); });
    for (OtherMagicItemType t : AllValues<OtherMagicItemType>()) {
        unlocks.push_back([t] { Controller::UnlockOtherMagicItem(t); });
    }
    // Guards the number of required items. If one of the three enums gains or loses a value, the
    // test stops here instead of quietly checking a different set.
    ASSERT_EQ(unlocks.size(), 12u);
    EXPECT_FALSE(Controller::AreAllMagicItemsCollected());
    // Leaves out one item at a time, so an item that AreAllMagicItemsCollected forgets to check
    // shows up by its position in the list. Adding that item last must then turn the answer to
    // true.
    for (size_t missing = 0; missing < unlocks.size(); ++missing) {
        ZrPlayerPrefs::Reset();
        for (size_t i = 0; i < unlocks.size(); ++i) {
            if (i != missing) unlocks[i]();
        }
        // Keys and chests are not magic items.
        for (KeyType t : AllValues<KeyType>()) Controller::UnlockKey(t);
        for (ChestType t : AllValues<ChestType>()) Controller::UnlockChest(t);
        EXPECT_FALSE(Controller::AreAllMagicItemsCollected()) << "missing item " << missing;
        unlocks[missing]();
        EXPECT_TRUE(Controller::AreAllMagicItemsCollected()) << "missing item " << missing;
    }
    // The loop above always had keys and chests unlocked, so this run repeats the complete set
    // without them to show that they are not required.
    ZrPlayerPrefs::Reset();
    for (auto& unlock : unlocks) unlock();
    EXPECT_TRUE(Controller::AreAllMagicItemsCollected()) << "keys and chests are not needed";
}

// ---- Bosses and clans ----

TEST_F(ControllerUnlocksTest, BossEntriesUseTheNamedForm) {
    // The keys are spelled out here with their hashes. BossKey calls StringHash itself, so a
    // change to that function would alter the helper's keys as well and could go unnoticed; these
    // fixed texts would then stop matching.
    ZrPlayerPrefs::SetInt("BKDLKas2oepweqwe@@!#@!#_kBossSpider1546481625", -1);
    ZrPlayerPrefs::SetInt("SBKDLKao2pe12op21pwqoeqqWEQWOpoppo_kBossEagle546593519", -1);
    ZrPlayerPrefs::SetInt("ECLdklasdklakalsdklasdkasldkl-113724486111", -1);
    EXPECT_TRUE(Controller::IsBossKilled(Boss::kBossSpider));
    // The same boss is checked on the other ladder, so a reader using the wrong prefix would fail
    // here.
    EXPECT_FALSE(Controller::IsSuperBossKilled(Boss::kBossSpider));
    EXPECT_TRUE(Controller::IsSuperBossKilled(Boss::kBossEagle));
    EXPECT_FALSE(Controller::IsBossKilled(Boss::kBossEagle));
    EXPECT_TRUE(Controller::IsEnemyClanKilled(1));
    EXPECT_FALSE(Controller::IsEnemyClanKilled(2));
}

TEST_F(ControllerUnlocksTest, AllBossesMeansTheSevenRequiredOnes) {
    const Boss required[] = {Boss::kBossSpider,   Boss::kBossPlantMonster, Boss::kBossBee,  Boss::kBossDragonFly,
                             Boss::kBossScorpion, Boss::kBossAnt,          Boss::kBossEagle};
    // Holds the functions of one ladder, so that bosses and super bosses go through identical
    // checks.
    struct Ladder {
        const char* name;
        void (*kill)(Boss);
        bool (*allDefeated)();
        bool (*isKilled)(Boss);
    };
    const Ladder ladders[] = {
        {"bosses", &KillBoss, &Controller::AreAllBossesDefeated, &Controller::IsBossKilled},
        {"super bosses", &KillSuperBoss, &Controller::AreAllSuperBossesDefeated, &Controller::IsSuperBossKilled},
    };
    for (const Ladder& ladder : ladders) {
        ZrPlayerPrefs::Reset();
        EXPECT_FALSE(ladder.allDefeated()) << ladder.name;
        for (const Boss missing : required) {
            ZrPlayerPrefs::Reset();
            // Kills everything except one required boss, optional ones included. This shows that
            // an optional kill cannot make up for a missing required one, as it could if kills
            // were merely counted.
            for (const Boss boss : AllValues<Boss>()) {
                if (boss != missing) ladder.kill(boss);
            }
            EXPECT_FALSE(ladder.allDefeated()) << ladder.name << " without " << NameOf(missing);
        }
        ZrPlayerPrefs::Reset();
        // The opposite case: just the seven required kills are stored, and that must be enough.
        for (const Boss boss : required) ladder.kill(boss);
        EXPECT_TRUE(ladder.allDefeated()) << ladder.name << ": the rhino beetle and the butterfly are optional";
        for (const Boss boss : required) EXPECT_TRUE(ladder.isKilled(boss)) << ladder.name << " " << NameOf(boss);
    }
    // The two ladders are separate.
    ZrPlayerPrefs::Reset();
    // With the normal ladder complete, the super ladder must still be open, which would fail if
    // both used one prefix.
    for (const Boss boss : required) KillBoss(boss);
    EXPECT_FALSE(Controller::AreAllSuperBossesDefeated());
}

TEST_F(ControllerUnlocksTest, AllClansMeansClansOneToFour) {
    EXPECT_FALSE(Controller::AreAllEnemyClansDefeated());
    for (int clan : {1, 2, 3}) KillClan(clan);
    // Clan 5 makes four kills in total while clan 4 is still alive, so a check that counted kills
    // instead of looking at clans 1 to 4 would answer true too early.
    KillClan(5);
    EXPECT_FALSE(Controller::AreAllEnemyClansDefeated());
    KillClan(4);
    EXPECT_TRUE(Controller::AreAllEnemyClansDefeated());
    // Resetting one clan is enough to undo the result, so the answer has to follow the stored
    // entries at the time of the call.
    Controller::ResetEnemyClan(3);
    EXPECT_FALSE(Controller::AreAllEnemyClansDefeated());
    EXPECT_EQ(ZrPlayerPrefs::GetString("ECLdklasdklakalsdklasdkasldkl-113724486133"), "");
}

TEST_F(ControllerUnlocksTest, ResetAllBossesClearsEveryBossSuperBossAndClan) {
    for (const Boss boss : AllValues<Boss>()) {
        KillBoss(boss);
        KillSuperBoss(boss);
    }
    for (int clan = 1; clan <= 4; ++clan) KillClan(clan);
    // An unrelated flag that must survive, showing that the reset is limited to bosses and clans
    // and does not empty the store.
    Controller::UnlockChest(ChestType::kRed);
    Controller::ResetAllBosses();
    for (const Boss boss : AllValues<Boss>()) {
        EXPECT_FALSE(Controller::IsBossKilled(boss)) << NameOf(boss);
        EXPECT_FALSE(Controller::IsSuperBossKilled(boss)) << NameOf(boss);
    }
    for (int clan = 1; clan <= 4; ++clan) EXPECT_FALSE(Controller::IsEnemyClanKilled(clan)) << clan;
    EXPECT_FALSE(Controller::AreAllBossesDefeated());
    EXPECT_TRUE(Controller::IsChestUnlocked(ChestType::kRed)) << "other flags are untouched";
    // Entries are rewritten as 0, not removed: 10 bosses, 10 super bosses, 4 clans, 1 chest.
    EXPECT_EQ(prefs.Store().Entries().size(), 25u);
}

TEST_F(ControllerUnlocksTest, TheNextBossToUnlockIsStoredByNumber) {
    // An empty store reads as kBossNone, so callers get a value of the enum even before a boss has
    // been set.
    EXPECT_EQ(Controller::GetUnlockBoss(), Boss::kBossNone);
    Controller::SetUnlockBoss(Boss::kBossSpider);
    // The boss is stored by its enum number, kBossSpider being 1, and not by name as the kill
    // entries are. Reordering the enum would make a stored number mean a different boss.
    EXPECT_EQ(ZrPlayerPrefs::GetInt("UBKLkald0e021"), 1);
    Controller::SetUnlockBoss(Boss::kBossEagle);
    prefs.Relaunch();
    EXPECT_EQ(Controller::GetUnlockBoss(), Boss::kBossEagle);

    // Capturing starts after the valid reads so that the count covers the damaged one alone. 42
    // matches no boss, so the reader gives kBossNone and logs one warning instead of casting the
    // number to the enum.
    test::LogCapture log;
    ZrPlayerPrefs::SetInt("UBKLkald0e021", 42);  // damaged
    EXPECT_EQ(Controller::GetUnlockBoss(), Boss::kBossNone);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1u) << log.Text();
}

}  // namespace
}  // namespace wk
