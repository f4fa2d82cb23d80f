// GameEnums: the game's top-level enumerations (modes, skins, magics, collectibles, boss
// ladder, cutscene actors). Their numbers are stored and used in scene templates; their
// names appear in stored keys and resource paths, so neither may change.
#pragma once

#include <array>
#include <cstdint>

#include "game/core/EnumNames.h"

namespace wk {

// Gives each group of game choices a fixed 32-bit number and pairs every enumerator with its own
// spelling. Each enumeration has a matching EnumTraits specialisation further down, whose entries
// table is what satisfies the NamedEnum concept. NameOf and EnumText search that table from value
// to name, TryParse searches it from name to value, and AllValues copies its values out.
// Enumeration and table must therefore be edited together: the compiler accepts an enumerator that
// has no entry, and EnumText then yields its decimal number instead of its name.
enum class GameModeType : int32_t { kOnline = 0, kOffline = 1 };

// Not interchangeable with GameModeType by cast: kOffline is 1 in both, but 0 means kNone here and
// kOnline there.
enum class RestartType : int32_t { kNone = 0, kOffline = 1, kBattles = 2, kMoreGames = 3 };

// The skin's name is also the resource folder of its player template ("Mossgrove/Player").
enum class ReskinGameType : int32_t {
    Mossgrove = 0,
    Emberfall = 1,
    Duskhollow = 2,
    Stonewake = 3,
    Skyreach = 4,
    Frostvale = 5,
};

// There is no "none" value, so a zero-initialised MagicType is kFireball. The spelling of each
// name matters as much as its number: Controller's spell stock and early-unlock keys end in the
// spell's name, so renaming kLightening would leave values saved under the old key unread.
enum class MagicType : int32_t {
    kFireball = 0,
    kLightening = 1,
    kIceBall = 2,
    kInvincibility = 3,
    kHealth = 4,
    kPlasma = 5,
    kPoison = 6,
    kSuper = 7,
};

// The magic surprises don't line up with MagicType in number or name, so they need an explicit
// mapping. kMagicFireball is 4 while kFireball is 0, and casting 4 to MagicType would give
// kHealth.
enum class SurpriseItemType : int32_t {
    kFillHunger = 0,
    kDepleteHunger = 1,
    kFreePoints = 2,
    kEnemyGiant = 3,
    kMagicFireball = 4,
    kMagicIceball = 5,
    kMagicInvincibility = 6,
    kMagicThunderbolt = 7,
};

// Dinosaurs take 0 to 5 and clans 6 to 11, so a range test can tell them apart only while new
// values keep out of the wrong block. Controller's boss methods take Constants::EnemyBossType, a
// separate type, so a BossType cannot be passed to them without a conversion.
enum class BossType : int32_t {
    Carnotaurus = 0,
    Dilophosaurus = 1,
    Pterodactly = 2,
    Raptor = 3,
    Spinosaurus = 4,
    Triceratops = 5,
    blueClan = 6,
    brownClan = 7,
    grayClan = 8,
    greenClan = 9,
    redClan = 10,
    stripeClan = 11,
};

enum class BookType : int32_t { kOrange = 0, kBlack = 1, kBlue = 2, kGreen = 3 };

enum class PotionType : int32_t { kRed = 0, kBlack = 1, kBlue = 2, kGreen = 3 };

enum class OtherMagicItemType : int32_t { kClawRed = 0, kSeedsPurple = 1, kCauldronBlue = 2, kFeatherGreen = 3 };

// Colour numbers differ between the collectibles: kBlue is 1 here and in GemType, but 2 in
// BookType, PotionType and KeyType. Convert between kinds by name, not by cast.
enum class ChestType : int32_t { kRed = 0, kBlue = 1, kWood = 2, kGreen = 3 };

enum class GemType : int32_t { kRed = 0, kBlue = 1, kPink = 2, kGreen = 3 };

enum class KeyType : int32_t { kGold = 0, kSilver = 1, kBlue = 2, kGreen = 3 };

enum class PickUpType : int32_t { kPotion = 0, kKey = 1, kPoints = 2 };

enum class NymphState : int32_t { kIdle = 0, kBlowPetals = 1, kFly = 2 };

// The order is not a scale of friendliness: a test such as state > kAskingPlayer takes in fighting
// and running away as well as joining the family.
enum class FamilyInteractionState : int32_t {
    kSitting = 0,
    kMovingTowardsPlayer = 1,
    kAskingPlayer = 2,
    kFightingPlayer = 3,
    kRunningAway = 4,
    kBecomingFamily = 5,
    kBecameFamily = 6,
};

enum class EditorType : int32_t { kTexture = 0, kTatoo = 1, kCallSound = 2 };

enum class CutSceneType : int32_t { kShowMagic = 0, kFight = 1, kTakeAway = 2, kDropping = 3, kFinal = 4 };

// Shares names with AnimType under other numbers: kIdle is 0 here and 2 there, kFight is 3 here
// and 1 there. A state has to be translated, not cast, to choose an animation.
enum class CharacterState : int32_t {
    kIdle = 0,
    kMove = 1,
    kPerformMagic = 2,
    kFight = 3,
    kWaitingForFight = 4,
    kFlying = 5,
    kDropping = 6,
    kExploding = 7,
    kJumping = 8,
    kWaitingForJump = 9,
};

enum class AnimType : int32_t {
    kThrow = 0,
    kFight = 1,
    kIdle = 2,
    kFly = 3,
    kToBePicked = 4,
    kFairyAdvice = 5,
    kToBeDropped = 6,
    kJump = 7,
    kExplode = 8,
};

// The primary EnumTraits template is only declared, so an enumeration without a specialisation
// like this one fails the NamedEnum concept and calls to NameOf or TryParse don't compile.
template <>
struct EnumTraits<GameModeType> {
    using E = GameModeType;
    // The array's element type and length are deduced from the entries, here two of
    // EnumEntry<GameModeType>. WK_ENUM_ENTRY(E, kOnline) expands to the pair E::kOnline and
    // "kOnline", without the enumeration's name in the text.
    static constexpr std::array entries = {WK_ENUM_ENTRY(E, kOnline), WK_ENUM_ENTRY(E, kOffline)};
};

template <>
struct EnumTraits<RestartType> {
    using E = RestartType;
    // Because the underlying type is fixed, a stored number such as 7 can be cast to RestartType
    // without undefined behaviour. It matches no entry here, so IsDefined is false and EnumText
    // gives "7".
    static constexpr std::array entries = {WK_ENUM_ENTRY(E, kNone), WK_ENUM_ENTRY(E, kOffline),
                                           WK_ENUM_ENTRY(E, kBattles), WK_ENUM_ENTRY(E, kMoreGames)};
};

template <>
struct EnumTraits<ReskinGameType> {
    using E = ReskinGameType;
    static constexpr std::array entries = {
        WK_ENUM_ENTRY(E, Mossgrove), WK_ENUM_ENTRY(E, Emberfall), WK_ENUM_ENTRY(E, Duskhollow),
        WK_ENUM_ENTRY(E, Stonewake), WK_ENUM_ENTRY(E, Skyreach),  WK_ENUM_ENTRY(E, Frostvale),
    };
};

template <>
struct EnumTraits<MagicType> {
    using E = MagicType;
    // If the kSuper entry were dropped, EnumText would turn from "kSuper" to "7", and keys built
    // from that text would no longer match those already saved.
    static constexpr std::array entries = {
        WK_ENUM_ENTRY(E, kFireball),      WK_ENUM_ENTRY(E, kLightening), WK_ENUM_ENTRY(E, kIceBall),
        WK_ENUM_ENTRY(E, kInvincibility), WK_ENUM_ENTRY(E, kHealth),     WK_ENUM_ENTRY(E, kPlasma),
        WK_ENUM_ENTRY(E, kPoison),        WK_ENUM_ENTRY(E, kSuper),
    };
};

template <>
struct EnumTraits<SurpriseItemType> {
    using E = SurpriseItemType;
    static constexpr std::array entries = {
        WK_ENUM_ENTRY(E, kFillHunger),         WK_ENUM_ENTRY(E, kDepleteHunger),    WK_ENUM_ENTRY(E, kFreePoints),
        WK_ENUM_ENTRY(E, kEnemyGiant),         WK_ENUM_ENTRY(E, kMagicFireball),    WK_ENUM_ENTRY(E, kMagicIceball),
        WK_ENUM_ENTRY(E, kMagicInvincibility), WK_ENUM_ENTRY(E, kMagicThunderbolt),
    };
};

template <>
struct EnumTraits<BossType> {
    using E = BossType;
    // These names carry no k prefix and the clans start in lower case. TryParse compares exactly,
    // so "blueClan" is found while "BlueClan" gives nullopt.
    static constexpr std::array entries = {
        WK_ENUM_ENTRY(E, Carnotaurus), WK_ENUM_ENTRY(E, Dilophosaurus), WK_ENUM_ENTRY(E, Pterodactly),
        WK_ENUM_ENTRY(E, Raptor),      WK_ENUM_ENTRY(E, Spinosaurus),   WK_ENUM_ENTRY(E, Triceratops),
        WK_ENUM_ENTRY(E, blueClan),    WK_ENUM_ENTRY(E, brownClan),     WK_ENUM_ENTRY(E, grayClan),
        WK_ENUM_ENTRY(E, greenClan),   WK_ENUM_ENTRY(E, redClan),       WK_ENUM_ENTRY(E, stripeClan),
    };
};

template <>
struct EnumTraits<BookType> {
    using E = BookType;
    static constexpr std::array entries = {WK_ENUM_ENTRY(E, kOrange), WK_ENUM_ENTRY(E, kBlack), WK_ENUM_ENTRY(E, kBlue),
                                           WK_ENUM_ENTRY(E, kGreen)};
};

template <>
struct EnumTraits<PotionType> {
    using E = PotionType;
    static constexpr std::array entries = {WK_ENUM_ENTRY(E, kRed), WK_ENUM_ENTRY(E, kBlack), WK_ENUM_ENTRY(E, kBlue),
                                           WK_ENUM_ENTRY(E, kGreen)};
};

template <>
struct EnumTraits<OtherMagicItemType> {
    using E = OtherMagicItemType;
    static constexpr std::array entries = {WK_ENUM_ENTRY(E, kClawRed), WK_ENUM_ENTRY(E, kSeedsPurple),
                                           WK_ENUM_ENTRY(E, kCauldronBlue), WK_ENUM_ENTRY(E, kFeatherGreen)};
};

template <>
struct EnumTraits<ChestType> {
    using E = ChestType;
    // The same text occurs in several tables: "kRed" also names a gem and a potion. A key built
    // from a name needs something in front that tells the kinds apart.
    static constexpr std::array entries = {WK_ENUM_ENTRY(E, kRed), WK_ENUM_ENTRY(E, kBlue), WK_ENUM_ENTRY(E, kWood),
                                           WK_ENUM_ENTRY(E, kGreen)};
};

template <>
struct EnumTraits<GemType> {
    using E = GemType;
    static constexpr std::array entries = {WK_ENUM_ENTRY(E, kRed), WK_ENUM_ENTRY(E, kBlue), WK_ENUM_ENTRY(E, kPink),
                                           WK_ENUM_ENTRY(E, kGreen)};
};

template <>
struct EnumTraits<KeyType> {
    using E = KeyType;
    static constexpr std::array entries = {WK_ENUM_ENTRY(E, kGold), WK_ENUM_ENTRY(E, kSilver), WK_ENUM_ENTRY(E, kBlue),
                                           WK_ENUM_ENTRY(E, kGreen)};
};

template <>
struct EnumTraits<PickUpType> {
    using E = PickUpType;
    static constexpr std::array entries = {WK_ENUM_ENTRY(E, kPotion), WK_ENUM_ENTRY(E, kKey),
                                           WK_ENUM_ENTRY(E, kPoints)};
};

template <>
struct EnumTraits<NymphState> {
    using E = NymphState;
    static constexpr std::array entries = {WK_ENUM_ENTRY(E, kIdle), WK_ENUM_ENTRY(E, kBlowPetals),
                                           WK_ENUM_ENTRY(E, kFly)};
};

template <>
struct EnumTraits<FamilyInteractionState> {
    using E = FamilyInteractionState;
    static constexpr std::array entries = {
        WK_ENUM_ENTRY(E, kSitting),        WK_ENUM_ENTRY(E, kMovingTowardsPlayer), WK_ENUM_ENTRY(E, kAskingPlayer),
        WK_ENUM_ENTRY(E, kFightingPlayer), WK_ENUM_ENTRY(E, kRunningAway),         WK_ENUM_ENTRY(E, kBecomingFamily),
        WK_ENUM_ENTRY(E, kBecameFamily),
    };
};

template <>
struct EnumTraits<EditorType> {
    using E = EditorType;
    static constexpr std::array entries = {WK_ENUM_ENTRY(E, kTexture), WK_ENUM_ENTRY(E, kTatoo),
                                           WK_ENUM_ENTRY(E, kCallSound)};
};

template <>
struct EnumTraits<CutSceneType> {
    using E = CutSceneType;
    static constexpr std::array entries = {WK_ENUM_ENTRY(E, kShowMagic), WK_ENUM_ENTRY(E, kFight),
                                           WK_ENUM_ENTRY(E, kTakeAway), WK_ENUM_ENTRY(E, kDropping),
                                           WK_ENUM_ENTRY(E, kFinal)};
};

template <>
struct EnumTraits<CharacterState> {
    using E = CharacterState;
    // Keep the entries in numeric order. Lookups by value or name would survive a swap, but
    // AllValues returns the table's order as it stands.
    static constexpr std::array entries = {
        WK_ENUM_ENTRY(E, kIdle),
        WK_ENUM_ENTRY(E, kMove),
        WK_ENUM_ENTRY(E, kPerformMagic),
        WK_ENUM_ENTRY(E, kFight),
        WK_ENUM_ENTRY(E, kWaitingForFight),
        WK_ENUM_ENTRY(E, kFlying),
        WK_ENUM_ENTRY(E, kDropping),
        WK_ENUM_ENTRY(E, kExploding),
        WK_ENUM_ENTRY(E, kJumping),
        WK_ENUM_ENTRY(E, kWaitingForJump),
    };
};

template <>
struct EnumTraits<AnimType> {
    using E = AnimType;
    // Lookups scan from the first entry and stop at the first match, so a value or name listed
    // twice would always resolve to its earlier entry.
    static constexpr std::array entries = {
        WK_ENUM_ENTRY(E, kThrow),       WK_ENUM_ENTRY(E, kFight),      WK_ENUM_ENTRY(E, kIdle),
        WK_ENUM_ENTRY(E, kFly),         WK_ENUM_ENTRY(E, kToBePicked), WK_ENUM_ENTRY(E, kFairyAdvice),
        WK_ENUM_ENTRY(E, kToBeDropped), WK_ENUM_ENTRY(E, kJump),       WK_ENUM_ENTRY(E, kExplode),
    };
};

}  // namespace wk
