// Controller: the game's progress store. Every lasting value the player earns (attributes,
// points, level, settings, unlocks, family, bosses, tasks, looks) is read and written here,
// so no other code builds these stored keys. The static fields below are choices that
// must outlive a scene reload; they live for the process and are never stored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Constants.h"
#include "game/core/GameEnums.h"

namespace wk {

class Controller {
public:
    Controller() = delete;

    // ---- Process-wide fields (not stored) ----
    static inline GameModeType gameModeType = GameModeType::kOffline;
    static inline bool isBattlesMode = false;
    static inline Constants::GameType gameType = Constants::GameType::kGameTypeNormal;
    static inline int cutSceneStoryNumber = 14;
    static inline bool isInitialized = false;
    // Identity of the build, handed over by the skin selector through SetIds.
    static inline std::string mainCharacter;
    static inline std::string gameTitleMenu;
    static inline std::string googlePackageName;
    static inline std::string appleId;
    static inline std::string shareMsg;

    // ---- Attribute model and prices ----
    static constexpr int strengthStartingValue = 700;
    static constexpr int speedStartingValue = 10;
    static constexpr int staminaStartingValue = 10;
    static constexpr int attackStartingValue = 44;
    static constexpr int strengthIncreaseValue = 20;
    static constexpr int speedIncreaseValue = 2;
    static constexpr int staminaIncreaseValue = 2;
    static constexpr int attackIncreaseValue = 10;
    static constexpr int upgradesStartingPrice = 100;
    static constexpr int levelIncrementScore = 1000;
    static constexpr float exponent = 1.3f;
    static constexpr int inApp1Points = 80000;
    static constexpr int inApp2Points = 200000;
    static constexpr int inApp3Points = 500000;

    // Values written for set flags; readers only test for non-zero.
    static constexpr int kUnlockedMarker = 1212;
    static constexpr int kTaskDoneMarker = 1234;
    static constexpr int kKilledMarker = -1;
    static constexpr int kRemoveAdsMarker = 123;
    static constexpr int kRewardVideoValue = 1000;

    // ---- Start-up ----
    // Once per process; on a new installation also writes the starting attributes,
    // prices and volumes.
    static void Init();
    // True exactly once per installation (marks the installation as seen).
    static bool IsFirstRun();

    // ---- Attributes ----
    static int GetStrength();
    static int GetSpeed();
    static int GetStamina();
    static int GetAttack();
    static void SetStrength(int units);
    static void SetSpeed(int units);
    static void SetStamina(int units);
    static void SetAttack(int units);
    // Raise the attribute by its step and double its price.
    static void UpdateStrength();
    static void UpdateStamina();
    static void UpdateAttack();
    static void UpdateStrengthUpgradePrice();
    static void UpdateStaminaUpgradePrice();
    static void UpdateAttackpgradePrice();
    static int GetStrengthUpgradePrice();
    static int GetStaminaUpgradePrice();
    static int GetAttackUpgradePrice();
    // Upgrade step of the attribute, 1 to 10 (segments of the upgrades bar).
    static int GetStrengthPoints();
    static int GetStaminaPoints();
    static int GetAttackPoints();
    // Stores val * 2 under key (100 when val is 0).
    static void DoubleAmount(std::string_view key, int val);

    // ---- Points and level ----
    // Adds earned (multiplied while a bonus period runs) or spent points. The balance
    // never drops below 0; spending never lowers the lifetime total.
    static void UpdateCurrency(int units);
    // Adds points the multiplier was already applied to (Rewards pays through it).
    static void AddCurrency(int64_t amount);
    static int GetCurrency();
    static int GetTotalCurrency();
    static int GetLevel();
    static int GetCurrentLevelValue();
    static int GetNextLevelValue();
    static int GetRewardVideoValue() { return kRewardVideoValue; }
    static void UpdateRewardVideoValue();

    // ---- Settings ----
    static int GetQuality();
    static void SetQuality(int quality);
    static int GetValue(std::string_view key);
    static void SetValue(std::string_view key, int value);
    static float GetMusicValue();
    static void SetMusicValue(float value);
    static float GetSFXValue();
    static void SetSFXValue(float value);
    static std::string GetUserName();
    static void SetUserName(std::string_view name);
    static int GetDayTimeValue();
    static void SetDayTimeValue();
    static int GetWiseIndex(int maxCount);
    static bool IsRemoveAdsPurchased();
    static void PurchaseRemoveAds();
    static int GetRestartCount();
    static void UpdateRestartCount();
    static void SetIds(std::string_view mainCharacterName, std::string_view gameTitleOnMenu,
                       std::string_view iosBundleId, std::string_view googlePlayBundleId,
                       std::string_view amazonBundleId, std::string_view iOSAppleId, std::string_view sharingMessage);

    // ---- Collectibles and crafting ----
    static void UnlockChest(ChestType type);
    static void UnlockGem(GemType type);
    static void UnlockBook(BookType type);
    static void UnlockOtherMagicItem(OtherMagicItemType type);
    static void UnlockPotion(PotionType type);
    static void UnlockKey(KeyType type);
    static void CraftMagic(MagicType type);
    static void CraftTatoo(int number);
    static void UnlockSpawnPoint(int number);
    static bool IsChestUnlocked(ChestType type);
    static bool IsGemUnlocked(GemType type);
    static bool IsBookUnlocked(BookType type);
    static bool IsOtherMagicItemUnlocked(OtherMagicItemType type);
    static bool IsPotionUnlocked(PotionType type);
    static bool IsKeyUnlocked(KeyType type);
    static bool IsMagicCrafted(MagicType type);
    static bool IsTatooCrafted(int number);
    static bool IsSpawnPointUnlocked(int number);
    // All potions, books and other magic items (keys and chests are not needed).
    static bool AreAllMagicItemsCollected();

    // ---- Family ----
    static void MakeFamilyFriend(int number);
    static bool IsFamilyFriend(int number);
    static bool IsFamilyMemberUnlocked(int number);
    static bool UnlockFamilyMember(int number);
    static void KillFamilyMember(int number);
    static bool IsFamilyMemberKilled(int number);
    static void CubBorned();
    static bool IsCubBorned();
    // A parent's playtime happens once per installation.
    static void MarkParentPlayed(int parentIndex);
    static bool HasParentPlayed(int parentIndex);

    // ---- Bosses and clans ----
    static bool IsBossKilled(Constants::EnemyBossType type);
    static bool IsSuperBossKilled(Constants::EnemyBossType type);
    static bool IsEnemyClanKilled(int number);
    static void ResetBoss(Constants::EnemyBossType type);
    static void ResetSuperBoss(Constants::EnemyBossType type);
    static void ResetEnemyClan(int number);
    static void ResetAllBosses();
    static bool AreAllBossesDefeated();
    static bool AreAllSuperBossesDefeated();
    static bool AreAllEnemyClansDefeated();
    static void SetUnlockBoss(Constants::EnemyBossType type);
    static Constants::EnemyBossType GetUnlockBoss();

    // ---- Tasks ----
    static void CompleteTask(int number);
    static bool IsTaskCompleted(int number);
    static void CompleteMiniTask(int taskNumber, int miniTaskNumber);
    static bool IsMiniTaskCompleted(int taskNumber, int miniTaskNumber);

    // ---- Looks ----
    static void SetTextureIndex(int familyIndex, int textureIndex);
    static int GetTextureIndex(int familyIndex);
    static void PurchaseTexture(int characterIndex, int textureIndex);
    static bool IsTexturePurchased(int characterIndex, int textureIndex);
    static void SetTatooIndex(int familyIndex, int tatooIndex);
    static int GetTatooIndex(int familyIndex);
    static void PurchaseTatoo(int familyIndex, int tatooIndex);
    static bool IsTatooPurchased(int familyIndex, int tatooIndex);
    static void SetCallSoundIndex(int index);
    static int GetCallSoundIndex();
    static void PurchaseCallSound(int index);
    static bool IsCallSoundPurchased(int index);

    // Back to the values a new process starts with (a test, or a tool that plays
    // several sessions in one process).
    static void ResetProcessWideFields();

    // ---- Counters and the spell stock, for the HUD, the map and the session ----
    // Each adds 1 to its encoded counter ("MenuPressCount", "MapPressCount",
    // "OfflineGameStart") and returns the new count.
    static int AddMenuPress();
    static int AddMapPress();
    static int AddOfflineGameStart();
    // The stock of a spell and its early unlock: plain integers "purchasedMagicSpell" and
    // "magicSpellUnlock" followed by the spell's name. A stock never goes below 0.
    static int GetMagicSpellCount(MagicType type);
    static void UpdateMagicSpellCount(MagicType type, int count);
    static void UnlockMagicSpell(MagicType type);
    static bool IsMagicSpellUnlocked(MagicType type);

    // ---- The register of stored keys ----
    // Every key the game keeps in the preference store: a whole key or the start of a
    // family of keys (one per boss, task, spell...), and whether its values are encoded.
    struct StoredKey {
        std::string_view name;
        bool isPrefix = false;
        bool encoded = true;
    };
    static const std::vector<StoredKey>& StoredKeys();
    // True when `storedName` (a key as it sits in the store: encoded ones carry their hash
    // in front) belongs to the register.
    static bool IsRegisteredKey(std::string_view storedName);
    // Encoded keys named by content rather than code (the hints, stored under the names
    // of the objects they explain), added as their table loads. Process-wide.
    static void RegisterContentKey(std::string_view name);
};

}  // namespace wk
