/*
 * Keeps the player's progress and settings as single entries in a key-value store. A typical call
 * builds a key from a fixed prefix and a number or enum name, then reads or writes it through
 * ZrPlayerPrefs; volumes and the spell stock go to PreferenceStore directly. Flags are written as
 * a non-zero marker. Earned points feed both a spendable balance and a lifetime total, and the
 * level is worked out from the total. Init has to run before the attributes and prices are used.
 */
#include "game/core/Controller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/QualitySettings.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/PointsMultiplayerController.h"
#include "game/core/ZrPlayerPrefs.h"

namespace wk {
namespace {

using EnemyBoss = Constants::EnemyBossType;

// Stored keys. The odd spellings are deliberate: they make the file hard to edit by hand,
// and existing installations depend on them.
constexpr std::string_view kStrengthKey = "Sqwedas";
constexpr std::string_view kSpeedKey = "Spdddasdsadas";
constexpr std::string_view kStaminaKey = "St;sadlwpadoasp";
constexpr std::string_view kAttackKey = "AKldkasldkasldkwlke";
constexpr std::string_view kStrengthPriceKey = "Spdasl;dsalksadkl";
constexpr std::string_view kStaminaPriceKey = "Sm;dsalksadkl";
constexpr std::string_view kAttackPriceKey = "AGDLalsk-popo";
constexpr std::string_view kCurrencyKey = "Mlksdlasksalklk";
constexpr std::string_view kTotalCurrencyKey = "Tkasldasjdasj";
constexpr std::string_view kFirstRunKey = "Frjasdksajdaskjkj";
constexpr std::string_view kFirstRunMarker = "asdlsdkasdsa";
constexpr std::string_view kQualityKey = "qkla-2eowpq";
constexpr std::string_view kMusicKey = "Music";
constexpr std::string_view kSfxKey = "SFX";
constexpr std::string_view kUserNameKey = "NKJDkasdoasidqwowioi";
constexpr std::string_view kDayTimeKey = "dZrlwadjkasjaskjd";
constexpr std::string_view kWiseIndexKey = "WMKSDaspdoa-0-0-";
constexpr std::string_view kRemoveAdsKey = "RKklsadksaapoda";
constexpr std::string_view kRestartCountKey = "RSdkasldlPKaldlwl;llk";
constexpr std::string_view kRewardVideoKey = "RVKlasdpqwell;;l;l";

constexpr std::string_view kChestPrefix = "chestKey_";
constexpr std::string_view kGemPrefix = "gemKey_";
constexpr std::string_view kBookPrefix = "BKlfkslkdapodpoeqpwewoi_";
constexpr std::string_view kOtherMagicItemPrefix = "otherMagicItemKey_";
constexpr std::string_view kPotionPrefix = "potionKey_";
constexpr std::string_view kKeyPrefix = "keyKey_";
constexpr std::string_view kMagicPrefix = "magicKey_";
constexpr std::string_view kTatooCraftPrefix = "tatooCraftKey_";
constexpr std::string_view kSpawnPointPrefix = "spawnPointKey_";
constexpr std::string_view kFamilyFriendPrefix = "FLKasdpwpwoeop_";
constexpr std::string_view kFamilyDeathPrefix = "fDDLKSalsdalsk";
constexpr std::string_view kCubBornKey = "cubBornKey";
constexpr std::string_view kParentPlayedPrefix = "parentPlaytimeKey_";
constexpr std::string_view kBossPrefix = "BKDLKas2oepweqwe@@!#@!#_";
constexpr std::string_view kSuperBossPrefix = "SBKDLKao2pe12op21pwqoeqqWEQWOpoppo_";
constexpr std::string_view kEnemyClanPrefix = "ECLdklasdklakalsdklasdkasldkl";
constexpr std::string_view kUnlockBossKey = "UBKLkald0e021";
constexpr std::string_view kTaskPrefix = "TKldkaskdlskeowqpop-0-";
constexpr std::string_view kMiniTaskPrefix = "MTKldkaskdlskeowqpop-0-";
constexpr std::string_view kTexturePrefix = "tuskdlasdklsa_";
constexpr std::string_view kTatooPrefix = "tatooIndexKey_";
constexpr std::string_view kCallSoundKey = "cSldksalksdalk";
// Counters and stock kept here for the HUD, the map and the session controller.
constexpr std::string_view kMenuPressCountKey = "MenuPressCount";
constexpr std::string_view kMapPressCountKey = "MapPressCount";
constexpr std::string_view kOfflineGameStartKey = "OfflineGameStart";
constexpr std::string_view kMagicSpellPrefix = "purchasedMagicSpell";
constexpr std::string_view kMagicSpellUnlockPrefix = "magicSpellUnlock";
constexpr int kMagicSpellUnlockMarker = 1212;

// Clans are numbered from 1, so the valid numbers are 1 to 4.
constexpr int kEnemyClanCount = 4;
constexpr int kDayTimeSlots = 4;

// Callers widen to 64 bits before they add or multiply, because an int overflow would be undefined
// before this clamp could act. 2147483647 + 1 comes back as 2147483647.
int Saturate(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Float to int, rounding down, without the undefined behaviour of an out-of-range cast.
int FloorToInt(float value) {
    // The comparison is negated so that NaN, for which any ordering test is false, enters this
    // branch too and becomes 0.
    if (!(value > -2147483648.0f)) return std::isnan(value) ? 0 : std::numeric_limits<int>::min();
    // The limit is 2 to the power 31, which a float holds exactly; the largest int has no exact
    // float and would round up to this same number.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    // A cast alone drops the fraction towards zero: -0.5 would give 0, while floor gives -1.
    return static_cast<int>(std::floor(value));
}

std::string Simple(std::string_view prefix, int number) { return std::string(prefix) + std::to_string(number); }

// Enum values enter the key as numbers, so renumbering an enumerator could make it read another
// item's flag.
template <typename E>
std::string Simple(std::string_view prefix, E type) {
    return Simple(prefix, static_cast<int>(type));
}

// Prefix, hash of the prefix, then the number twice.
std::string Doubled(std::string_view prefix, int number) {
    const std::string n = std::to_string(number);
    return std::string(prefix) + std::to_string(ZrPlayerPrefs::StringHash(prefix)) + n + n;
}

// Prefix and the value's name, then the hash of that text.
std::string Named(std::string_view prefix, EnemyBoss type) {
    // Unlike in Doubled, the hash covers the prefix and the name together. A changed EnumText name
    // leads to a new key, and the old kill is no longer found.
    const std::string text = std::string(prefix) + EnumText(type);
    return text + std::to_string(ZrPlayerPrefs::StringHash(text));
}

bool IsSet(const std::string& key) { return ZrPlayerPrefs::GetInt(key) != 0; }

void Mark(const std::string& key, int marker) { ZrPlayerPrefs::SetInt(key, marker); }

// Upgrade step: how many segments of the ten-segment bar the attribute fills.
int Step(int value, int startingValue, int increaseValue) {
    // The starting value itself fills one segment. With a start of 100 and an increase of 20, a
    // value of 140 gives 40 / 20 + 1 = 3. The 64-bit subtraction cannot overflow, and
    // increaseValue must not be 0.
    const int64_t step = (static_cast<int64_t>(value) - startingValue) / increaseValue + 1;
    return static_cast<int>(std::clamp<int64_t>(step, 1, 10));
}

// A price is never below 1 in a sound store; a negative one would make purchases pay out.
int ReadPrice(std::string_view key) {
    const int price = ZrPlayerPrefs::GetInt(key);
    if (price >= 0) return price;
    Log::Warning(Str() << "Stored upgrade price " << price << " is impossible; using "
                       << Controller::upgradesStartingPrice);
    return Controller::upgradesStartingPrice;
}

// Volumes are 0..1; anything else in the store is damage, anything else asked for a slip.
float ClampVolume(float value) { return std::clamp(value, 0.0f, 1.0f); }

// The predicate decides which set of kills is meant, so the same walk serves ordinary and super
// bosses. It stops at the first boss still alive.
bool AreAllDefeated(bool (*isKilled)(EnemyBoss)) {
    for (const EnemyBoss type : AllValues<EnemyBoss>()) {
        if (type == EnemyBoss::kBossNone || type == EnemyBoss::kBossRhinoBeetle || type == EnemyBoss::kEnemyButterFly) {
            continue;
        }
        if (!isKilled(type)) return false;
    }
    return true;
}

// Level arithmetic in single precision, as the level thresholds shown to players are
// defined by it.
int LevelValue(int level) {
    // This is the inverse of GetLevel: it gives the total points at which a level begins. If the
    // exponent were 2 and the increment 100, level 3 would begin at 9 * 100 = 900.
    const float power = std::pow(static_cast<float>(level), Controller::exponent);
    return FloorToInt(power * static_cast<float>(Controller::levelIncrementScore));
}

}  // namespace

// ---- Start-up ----

void Controller::Init() {
    // Later calls in the same process return here; ResetProcessWideFields clears the flag so that
    // Init can run again.
    if (isInitialized) return;
    isInitialized = true;
    // The marker is written last: a process killed halfway through the first run then
    // finds no marker at the next launch and writes the defaults again, instead of
    // starting with a strength and prices of 0.
    if (!ZrPlayerPrefs::GetString(kFirstRunKey).empty()) return;
    UpdateRewardVideoValue();
    SetStrength(strengthStartingValue);
    SetSpeed(speedStartingValue);
    SetStamina(staminaStartingValue);
    SetAttack(attackStartingValue);
    // The current price of a new installation is 0; passing it as such keeps a repeated
    // first run from doubling a price written by the interrupted one.
    DoubleAmount(kStrengthPriceKey, 0);
    DoubleAmount(kStaminaPriceKey, 0);
    DoubleAmount(kAttackPriceKey, 0);
    // The volume getters fall back to 0, so without these two writes a new installation would
    // start silent.
    SetMusicValue(0.8f);
    SetSFXValue(1.0f);
    // Called for its side effect: it writes the marker that ends the first run, and its result is
    // not needed.
    IsFirstRun();
}

// Asking changes the answer: the first call stores the marker and returns true, and later ones
// return false. Called before Init on a new installation, it would make Init skip the defaults and
// leave strength and prices at 0.
bool Controller::IsFirstRun() {
    if (!ZrPlayerPrefs::GetString(kFirstRunKey).empty()) return false;
    ZrPlayerPrefs::SetString(kFirstRunKey, kFirstRunMarker);
    return true;
}

// ---- Attributes ----

int Controller::GetStrength() { return ZrPlayerPrefs::GetInt(kStrengthKey); }
int Controller::GetSpeed() { return ZrPlayerPrefs::GetInt(kSpeedKey); }
int Controller::GetStamina() { return ZrPlayerPrefs::GetInt(kStaminaKey); }
int Controller::GetAttack() { return ZrPlayerPrefs::GetInt(kAttackKey); }
void Controller::SetStrength(int units) { ZrPlayerPrefs::SetInt(kStrengthKey, units); }
void Controller::SetSpeed(int units) { ZrPlayerPrefs::SetInt(kSpeedKey, units); }
void Controller::SetStamina(int units) { ZrPlayerPrefs::SetInt(kStaminaKey, units); }
void Controller::SetAttack(int units) { ZrPlayerPrefs::SetInt(kAttackKey, units); }

// Raises strength by one step and then doubles the price. The balance is not touched, so payment
// is up to the caller, who has to read the price first: afterwards GetStrengthUpgradePrice returns
// the next one. Stamina and attack work the same way.
void Controller::UpdateStrength() {
    SetStrength(Saturate(static_cast<int64_t>(GetStrength()) + strengthIncreaseValue));
    UpdateStrengthUpgradePrice();
}

void Controller::UpdateStamina() {
    SetStamina(Saturate(static_cast<int64_t>(GetStamina()) + staminaIncreaseValue));
    UpdateStaminaUpgradePrice();
}

void Controller::UpdateAttack() {
    SetAttack(Saturate(static_cast<int64_t>(GetAttack()) + attackIncreaseValue));
    UpdateAttackpgradePrice();
}

// The current price goes through ReadPrice first, so a damaged negative price counts as the
// starting price and comes out as twice that, while 0 becomes the starting price itself.
void Controller::UpdateStrengthUpgradePrice() { DoubleAmount(kStrengthPriceKey, GetStrengthUpgradePrice()); }
void Controller::UpdateStaminaUpgradePrice() { DoubleAmount(kStaminaPriceKey, GetStaminaUpgradePrice()); }
void Controller::UpdateAttackpgradePrice() { DoubleAmount(kAttackPriceKey, GetAttackUpgradePrice()); }

int Controller::GetStrengthUpgradePrice() { return ReadPrice(kStrengthPriceKey); }
int Controller::GetStaminaUpgradePrice() { return ReadPrice(kStaminaPriceKey); }
int Controller::GetAttackUpgradePrice() { return ReadPrice(kAttackPriceKey); }

int Controller::GetStrengthPoints() { return Step(GetStrength(), strengthStartingValue, strengthIncreaseValue); }
int Controller::GetStaminaPoints() { return Step(GetStamina(), staminaStartingValue, staminaIncreaseValue); }
int Controller::GetAttackPoints() { return Step(GetAttack(), attackStartingValue, attackIncreaseValue); }

// val is the price to double; the key is only written, not read. 0 or less gives the starting
// price, and 1500000000 gives 2147483647 instead of 3000000000.
void Controller::DoubleAmount(std::string_view key, int val) {
    // Doubling stops at the largest price instead of wrapping to a negative one.
    ZrPlayerPrefs::SetInt(key, val <= 0 ? upgradesStartingPrice : Saturate(static_cast<int64_t>(val) * 2));
}

// ---- Points and level ----

void Controller::UpdateCurrency(int units) { AddCurrency(PointsMultiplayerController::Apply(units)); }

// Adds the amount as it is, without the multiplier that UpdateCurrency applies first; a negative
// amount spends. Spending more than there is leaves 0 and reports nothing, so the caller has to
// compare with GetCurrency beforehand: a balance of 30 with -50 ends at 0.
void Controller::AddCurrency(int64_t amount) {
    const int64_t balance = static_cast<int64_t>(GetCurrency()) + amount;
    ZrPlayerPrefs::SetInt(kCurrencyKey,
                          static_cast<int>(std::clamp<int64_t>(balance, 0, std::numeric_limits<int>::max())));
    // Only gains count towards the lifetime total, so spending never lowers the level.
    if (amount >= 1) {
        ZrPlayerPrefs::SetInt(kTotalCurrencyKey, Saturate(static_cast<int64_t>(GetTotalCurrency()) + amount));
    }
}

int Controller::GetCurrency() { return std::max(0, ZrPlayerPrefs::GetInt(kCurrencyKey)); }

// GetLevel needs a total that is not negative, because pow gives NaN for a negative base with a
// fractional exponent.
int Controller::GetTotalCurrency() { return std::max(0, ZrPlayerPrefs::GetInt(kTotalCurrencyKey)); }

int Controller::GetLevel() {
    // With an assumed exponent of 2 and an increment of 100, a total of 950 gives 9.5, whose
    // square root is about 3.08, so the level is 3.
    const float units = static_cast<float>(GetTotalCurrency()) / static_cast<float>(levelIncrementScore);
    return FloorToInt(std::pow(units, 1.0f / exponent));
}

int Controller::GetCurrentLevelValue() { return LevelValue(GetLevel()); }

// Together with GetCurrentLevelValue this frames the current level: in the example of GetLevel, a
// total of 950 lies between 900 and 1600.
int Controller::GetNextLevelValue() { return LevelValue(GetLevel() + 1); }

void Controller::UpdateRewardVideoValue() { ZrPlayerPrefs::SetInt(kRewardVideoKey, kRewardVideoValue); }

// ---- Settings ----

int Controller::GetQuality() {
    // SetQuality stores -1 for an unknown choice; that and other unexpected numbers read as 0.
    const int quality = ZrPlayerPrefs::GetInt(kQualityKey);
    return quality == 1 || quality == 2 ? quality : 0;
}

// Applies the choice at once and stores it. Neither Init nor GetQuality applies a stored quality,
// so a saved choice has to be passed in here to take effect.
void Controller::SetQuality(int quality) {
    static constexpr float kShadowDistance[] = {50.0f, 25.0f, 0.0f};
    const bool known = quality >= 0 && quality <= 2;
    QualitySettings::masterTextureLimit = known ? quality : 0;
    QualitySettings::shadowDistance = kShadowDistance[known ? quality : 0];
    ZrPlayerPrefs::SetInt(kQualityKey, known ? quality : -1);
}

int Controller::GetValue(std::string_view key) { return ZrPlayerPrefs::GetInt(key); }

void Controller::SetValue(std::string_view key, int value) { ZrPlayerPrefs::SetInt(key, value); }

// Volumes bypass ZrPlayerPrefs, which is why StoredKeys lists their keys as not encoded.
float Controller::GetMusicValue() { return ClampVolume(PreferenceStore::Current().GetFloat(kMusicKey, 0.0f)); }

void Controller::SetMusicValue(float value) {
    PreferenceStore& store = PreferenceStore::Current();
    store.SetFloat(kMusicKey, ClampVolume(value));
    store.Flush();
}

float Controller::GetSFXValue() { return ClampVolume(PreferenceStore::Current().GetFloat(kSfxKey, 0.0f)); }

void Controller::SetSFXValue(float value) {
    PreferenceStore& store = PreferenceStore::Current();
    store.SetFloat(kSfxKey, ClampVolume(value));
    store.Flush();
}

std::string Controller::GetUserName() { return ZrPlayerPrefs::GetString(kUserNameKey); }

void Controller::SetUserName(std::string_view name) { ZrPlayerPrefs::SetString(kUserNameKey, name); }

int Controller::GetDayTimeValue() {
    const int slot = ZrPlayerPrefs::GetInt(kDayTimeKey);
    return slot >= 0 && slot < kDayTimeSlots ? slot : 0;
}

// Takes no value: it moves on to the next of the four slots, and 3 goes back to 0. A stored 9
// reads as 0, so the next slot is 1.
void Controller::SetDayTimeValue() { ZrPlayerPrefs::SetInt(kDayTimeKey, (GetDayTimeValue() + 1) % kDayTimeSlots); }

// Reading moves the index on: the call returns the current index and stores the next. With three
// tips the results run 0, 1, 2, 0. With maxCount 0 it still returns 0, so the caller must have at
// least one tip before indexing.
int Controller::GetWiseIndex(int maxCount) {
    int index = ZrPlayerPrefs::GetInt(kWiseIndexKey);
    // A stored index beyond the tips there are now (or damaged) would index past the end.
    if (index < 0 || index >= maxCount) index = 0;
    ZrPlayerPrefs::SetInt(kWiseIndexKey, index + 1 >= maxCount ? 0 : index + 1);
    return index;
}

bool Controller::IsRemoveAdsPurchased() { return ZrPlayerPrefs::GetInt(kRemoveAdsKey) != 0; }

void Controller::PurchaseRemoveAds() { ZrPlayerPrefs::SetInt(kRemoveAdsKey, kRemoveAdsMarker); }

int Controller::GetRestartCount() { return ZrPlayerPrefs::GetInt(kRestartCountKey); }

void Controller::UpdateRestartCount() {
    ZrPlayerPrefs::SetInt(kRestartCountKey, Saturate(static_cast<int64_t>(GetRestartCount()) + 1));
}

void Controller::SetIds(std::string_view mainCharacterName, std::string_view gameTitleOnMenu,
                        std::string_view /*iosBundleId*/, std::string_view googlePlayBundleId,
                        std::string_view /*amazonBundleId*/, std::string_view iOSAppleId,
                        std::string_view sharingMessage) {
    // These strings are kept in memory and not stored, so they have to be set again in each
    // process; ResetProcessWideFields empties them.
    mainCharacter = mainCharacterName;
    gameTitleMenu = gameTitleOnMenu;
    googlePackageName = googlePlayBundleId;
    appleId = iOSAppleId;
    shareMsg = sharingMessage;
}

// ---- Collectibles and crafting ----

void Controller::UnlockChest(ChestType type) { Mark(Simple(kChestPrefix, type), kUnlockedMarker); }
// Chest 2 and gem 2 have different prefixes and so separate flags. Unlocking again writes the same
// marker.
void Controller::UnlockGem(GemType type) { Mark(Simple(kGemPrefix, type), kUnlockedMarker); }
void Controller::UnlockBook(BookType type) { Mark(Simple(kBookPrefix, type), kUnlockedMarker); }
void Controller::UnlockOtherMagicItem(OtherMagicItemType type) {
    Mark(Simple(kOtherMagicItemPrefix, type), kUnlockedMarker);
}
void Controller::UnlockPotion(PotionType type) { Mark(Simple(kPotionPrefix, type), kUnlockedMarker); }
void Controller::UnlockKey(KeyType type) { Mark(Simple(kKeyPrefix, type), kUnlockedMarker); }
void Controller::CraftMagic(MagicType type) { Mark(Simple(kMagicPrefix, type), kUnlockedMarker); }
void Controller::CraftTatoo(int number) { Mark(Simple(kTatooCraftPrefix, number), kUnlockedMarker); }
void Controller::UnlockSpawnPoint(int number) { Mark(Simple(kSpawnPointPrefix, number), kUnlockedMarker); }

bool Controller::IsChestUnlocked(ChestType type) { return IsSet(Simple(kChestPrefix, type)); }
bool Controller::IsGemUnlocked(GemType type) { return IsSet(Simple(kGemPrefix, type)); }
bool Controller::IsBookUnlocked(BookType type) { return IsSet(Simple(kBookPrefix, type)); }
bool Controller::IsOtherMagicItemUnlocked(OtherMagicItemType type) {
    return IsSet(Simple(kOtherMagicItemPrefix, type));
}
bool Controller::IsPotionUnlocked(PotionType type) { return IsSet(Simple(kPotionPrefix, type)); }
bool Controller::IsKeyUnlocked(KeyType type) { return IsSet(Simple(kKeyPrefix, type)); }
bool Controller::IsMagicCrafted(MagicType type) { return IsSet(Simple(kMagicPrefix, type)); }
bool Controller::IsTatooCrafted(int number) { return IsSet(Simple(kTatooCraftPrefix, number)); }
bool Controller::IsSpawnPointUnlocked(int number) { return IsSet(Simple(kSpawnPointPrefix, number)); }

// Potions, books and other magic items count here; chests, gems and keys do not. The loops run
// over the enums, so a new value in one of the three is required from then on.
bool Controller::AreAllMagicItemsCollected() {
    for (const PotionType type : AllValues<PotionType>()) {
        if (!IsPotionUnlocked(type)) return false;
    }
    for (const BookType type : AllValues<BookType>()) {
        if (!IsBookUnlocked(type)) return false;
    }
    for (const OtherMagicItemType type : AllValues<OtherMagicItemType>()) {
        if (!IsOtherMagicItemUnlocked(type)) return false;
    }
    return true;
}

// ---- Family ----

void Controller::MakeFamilyFriend(int number) { Mark(Simple(kFamilyFriendPrefix, number), kUnlockedMarker); }
bool Controller::IsFamilyFriend(int number) { return IsSet(Simple(kFamilyFriendPrefix, number)); }
// Family members are open from the start: the number is ignored and nothing is read from the
// store.
bool Controller::IsFamilyMemberUnlocked(int /*number*/) { return true; }
bool Controller::UnlockFamilyMember(int /*number*/) { return true; }

void Controller::KillFamilyMember(int number) {
    if (!IsFamilyMemberKilled(number)) Mark(Doubled(kFamilyDeathPrefix, number), kKilledMarker);
}

bool Controller::IsFamilyMemberKilled(int number) { return IsSet(Doubled(kFamilyDeathPrefix, number)); }

void Controller::CubBorned() { Mark(std::string(kCubBornKey), kUnlockedMarker); }
bool Controller::IsCubBorned() { return IsSet(std::string(kCubBornKey)); }
void Controller::MarkParentPlayed(int parentIndex) { Mark(Simple(kParentPlayedPrefix, parentIndex), kUnlockedMarker); }
bool Controller::HasParentPlayed(int parentIndex) { return IsSet(Simple(kParentPlayedPrefix, parentIndex)); }

// ---- Bosses and clans ----

bool Controller::IsBossKilled(EnemyBoss type) { return IsSet(Named(kBossPrefix, type)); }
bool Controller::IsSuperBossKilled(EnemyBoss type) { return IsSet(Named(kSuperBossPrefix, type)); }
bool Controller::IsEnemyClanKilled(int number) { return IsSet(Doubled(kEnemyClanPrefix, number)); }
// The key stays in the store with the value 0, which IsSet reads as not killed.
void Controller::ResetBoss(EnemyBoss type) { Mark(Named(kBossPrefix, type), 0); }
void Controller::ResetSuperBoss(EnemyBoss type) { Mark(Named(kSuperBossPrefix, type), 0); }
void Controller::ResetEnemyClan(int number) { Mark(Doubled(kEnemyClanPrefix, number), 0); }

void Controller::ResetAllBosses() {
    for (int clan = 1; clan <= kEnemyClanCount; ++clan) ResetEnemyClan(clan);
    for (const EnemyBoss type : AllValues<EnemyBoss>()) {
        ResetBoss(type);
        ResetSuperBoss(type);
    }
}

bool Controller::AreAllBossesDefeated() { return AreAllDefeated(&IsBossKilled); }

bool Controller::AreAllSuperBossesDefeated() { return AreAllDefeated(&IsSuperBossKilled); }

bool Controller::AreAllEnemyClansDefeated() {
    for (int clan = 1; clan <= kEnemyClanCount; ++clan) {
        if (!IsEnemyClanKilled(clan)) return false;
    }
    return true;
}

void Controller::SetUnlockBoss(EnemyBoss type) { ZrPlayerPrefs::SetInt(kUnlockBossKey, static_cast<int>(type)); }

EnemyBoss Controller::GetUnlockBoss() {
    // The number may come from a damaged store, so it is cast first and accepted only if IsDefined
    // knows it. A stored 0 gives kBossNone without a warning.
    const auto type = static_cast<EnemyBoss>(ZrPlayerPrefs::GetInt(kUnlockBossKey));
    if (IsDefined(type)) return type;
    Log::Warning(Str() << "Stored next boss " << static_cast<int>(type) << " is not a boss; using kBossNone");
    return EnemyBoss::kBossNone;
}

// ---- Tasks ----

void Controller::CompleteTask(int number) { Mark(Simple(kTaskPrefix, number), kTaskDoneMarker); }
bool Controller::IsTaskCompleted(int number) { return IsSet(Simple(kTaskPrefix, number)); }

// The two numbers run together ("112" is task 11 mini task 2 and task 1 mini task 12);
// mini tasks are numbered 1 to a handful, so the overlap never arises in the world.
void Controller::CompleteMiniTask(int taskNumber, int miniTaskNumber) {
    Mark(Simple(kMiniTaskPrefix, taskNumber) + std::to_string(miniTaskNumber), kTaskDoneMarker);
}

// The key has to be put together exactly as in CompleteMiniTask, or finished mini tasks read as
// open.
bool Controller::IsMiniTaskCompleted(int taskNumber, int miniTaskNumber) {
    return IsSet(Simple(kMiniTaskPrefix, taskNumber) + std::to_string(miniTaskNumber));
}

// ---- Looks ----

void Controller::SetTextureIndex(int familyIndex, int textureIndex) {
    ZrPlayerPrefs::SetInt(Simple(kTexturePrefix, familyIndex), textureIndex);
}

int Controller::GetTextureIndex(int familyIndex) { return ZrPlayerPrefs::GetInt(Simple(kTexturePrefix, familyIndex)); }

// The underscore keeps purchases apart from the chosen look: for character 2 and texture 3 the key
// ends in 2_3, while the key ending in 2 alone holds the choice made by SetTextureIndex.
void Controller::PurchaseTexture(int characterIndex, int textureIndex) {
    Mark(Simple(kTexturePrefix, characterIndex) + "_" + std::to_string(textureIndex), kUnlockedMarker);
}

bool Controller::IsTexturePurchased(int characterIndex, int textureIndex) {
    // Textures below 2 need no stored purchase; tattoos below 4 and call sounds below 2 are
    // treated likewise.
    return textureIndex < 2 || IsSet(Simple(kTexturePrefix, characterIndex) + "_" + std::to_string(textureIndex));
}

void Controller::SetTatooIndex(int familyIndex, int tatooIndex) {
    ZrPlayerPrefs::SetInt(Simple(kTatooPrefix, familyIndex), tatooIndex);
}

int Controller::GetTatooIndex(int familyIndex) { return ZrPlayerPrefs::GetInt(Simple(kTatooPrefix, familyIndex)); }

void Controller::PurchaseTatoo(int familyIndex, int tatooIndex) {
    Mark(Simple(kTatooPrefix, familyIndex) + "_" + std::to_string(tatooIndex), kUnlockedMarker);
}

bool Controller::IsTatooPurchased(int familyIndex, int tatooIndex) {
    return tatooIndex < 4 || IsSet(Simple(kTatooPrefix, familyIndex) + "_" + std::to_string(tatooIndex));
}

void Controller::SetCallSoundIndex(int index) { ZrPlayerPrefs::SetInt(kCallSoundKey, index); }

int Controller::GetCallSoundIndex() { return ZrPlayerPrefs::GetInt(kCallSoundKey); }

void Controller::PurchaseCallSound(int index) {
    Mark(std::string(kCallSoundKey) + "_" + std::to_string(index), kUnlockedMarker);
}

bool Controller::IsCallSoundPurchased(int index) {
    return index < 2 || IsSet(std::string(kCallSoundKey) + "_" + std::to_string(index));
}

// Resets the in-memory fields; the store and the names given to RegisterContentKey stay. A
// following Init runs again, but leaves the saved progress alone if it finds the first-run marker.
void Controller::ResetProcessWideFields() {
    gameModeType = GameModeType::kOffline;
    isBattlesMode = false;
    gameType = Constants::GameType::kGameTypeNormal;
    cutSceneStoryNumber = 14;
    isInitialized = false;
    mainCharacter.clear();
    gameTitleMenu.clear();
    googlePackageName.clear();
    appleId.clear();
    shareMsg.clear();
    Constants::canAttack = true;
}

// ---- Counters and the spell stock ----

namespace {

// Returns the count after adding, so a stored 4 gives 5. At the largest int the count stays put
// instead of wrapping.
int AddOne(std::string_view key) {
    const int next = Saturate(static_cast<int64_t>(ZrPlayerPrefs::GetInt(key)) + 1);
    ZrPlayerPrefs::SetInt(key, next);
    return next;
}

// Uses the enum's name rather than its number and adds no hash, unlike the boss keys. A changed
// name would lose the stored stock and unlock of that spell.
std::string SpellKey(std::string_view prefix, MagicType type) { return std::string(prefix) + EnumText(type); }

}  // namespace

int Controller::AddMenuPress() { return AddOne(kMenuPressCountKey); }
int Controller::AddMapPress() { return AddOne(kMapPressCountKey); }
int Controller::AddOfflineGameStart() { return AddOne(kOfflineGameStartKey); }

int Controller::GetMagicSpellCount(MagicType type) {
    return std::max(0, PreferenceStore::Current().GetInt(SpellKey(kMagicSpellPrefix, type), 0));
}

// count is a change, not the new stock: negative values use spells up. A stock of 2 with -3 ends
// at 0, so a caller that must not overspend checks GetMagicSpellCount first.
void Controller::UpdateMagicSpellCount(MagicType type, int count) {
    const int next = std::max(0, Saturate(static_cast<int64_t>(GetMagicSpellCount(type)) + count));
    PreferenceStore& store = PreferenceStore::Current();
    store.SetInt(SpellKey(kMagicSpellPrefix, type), next);
    store.Flush();
}

void Controller::UnlockMagicSpell(MagicType type) {
    PreferenceStore& store = PreferenceStore::Current();
    store.SetInt(SpellKey(kMagicSpellUnlockPrefix, type), kMagicSpellUnlockMarker);
    store.Flush();
}

bool Controller::IsMagicSpellUnlocked(MagicType type) {
    return PreferenceStore::Current().GetInt(SpellKey(kMagicSpellUnlockPrefix, type), 0) != 0;
}

// ---- The register ----

namespace {
// A static inside a function is built at first use, so names can be registered while other static
// objects start up, whatever their order.
std::set<std::string>& ContentKeys() {
    static std::set<std::string> keys;
    return keys;
}
}  // namespace

// Each entry gives a name, whether it is only the start of longer keys, and whether the encoded
// form is expected. The spell stock is marked as not encoded because it goes to PreferenceStore
// directly.
const std::vector<Controller::StoredKey>& Controller::StoredKeys() {
    static const std::vector<StoredKey> keys = {
        // Attributes, points, level and settings.
        {kStrengthKey},
        {kSpeedKey},
        {kStaminaKey},
        {kAttackKey},
        {kStrengthPriceKey},
        {kStaminaPriceKey},
        {kAttackPriceKey},
        {kCurrencyKey},
        {kTotalCurrencyKey},
        {kFirstRunKey, false, false},
        {kQualityKey},
        {kMusicKey, false, false},
        {kSfxKey, false, false},
        {kUserNameKey, false, false},
        {kDayTimeKey},
        {kWiseIndexKey},
        {kRemoveAdsKey},
        {kRestartCountKey},
        {kRewardVideoKey},
        // Unlocks, family, bosses, tasks and looks.
        {kChestPrefix, true},
        {kGemPrefix, true},
        {kBookPrefix, true},
        {kOtherMagicItemPrefix, true},
        {kPotionPrefix, true},
        {kKeyPrefix, true},
        {kMagicPrefix, true},
        {kTatooCraftPrefix, true},
        {kSpawnPointPrefix, true},
        {kFamilyFriendPrefix, true},
        {kFamilyDeathPrefix, true},
        {kCubBornKey},
        {kBossPrefix, true},
        {kSuperBossPrefix, true},
        {kEnemyClanPrefix, true},
        {kUnlockBossKey},
        {kTaskPrefix, true},
        {kMiniTaskPrefix, true},
        {kTexturePrefix, true},
        {kTatooPrefix, true},
        {kCallSoundKey},
        // Counters and the spell stock.
        {kMenuPressCountKey},
        {kMapPressCountKey},
        {kOfflineGameStartKey},
        {kMagicSpellPrefix, true, false},
        {kMagicSpellUnlockPrefix, true, false},
        // Kept by their own components: the points multiplier and the arena's stars.
        {"pointsMultActive", false, false},
        {"pointsMultExpiry", false, false},
        {"battleModeKey", true, false},
    };
    return keys;
}

bool Controller::IsRegisteredKey(std::string_view storedName) {
    // An encoded key carries the decimal hash of its name in front.
    std::string_view unhashed = storedName;
    std::size_t i = 0;
    // The hash may be printed as a negative number, hence the optional minus sign. A minus without
    // digits after it does not count as a hash.
    if (i < unhashed.size() && unhashed[i] == '-') ++i;
    const std::size_t digitsStart = i;
    while (i < unhashed.size() && unhashed[i] >= '0' && unhashed[i] <= '9') ++i;
    const bool hashed = i > digitsStart;
    // For -123chestKey_3 this leaves chestKey_3.
    if (hashed) unhashed = unhashed.substr(i);
    for (const StoredKey& k : StoredKeys()) {
        // Entries that are not encoded are compared with the whole stored name, so a number in
        // front of Music makes it unknown. An encoded entry also matches a name without a hash.
        const std::string_view name = k.encoded && hashed ? unhashed : storedName;
        if (k.isPrefix ? name.substr(0, k.name.size()) == k.name : name == k.name) return true;
    }
    // Names from RegisterContentKey match whole, not as prefixes, and only behind a hash.
    return hashed && ContentKeys().count(std::string(unhashed)) > 0;
}

// The name is given without its hash and copied into the set. It must not begin with a digit:
// IsRegisteredKey takes all leading digits for the hash, so 123 followed by 4key would be looked
// up as key.
void Controller::RegisterContentKey(std::string_view name) { ContentKeys().emplace(name); }

}  // namespace wk
