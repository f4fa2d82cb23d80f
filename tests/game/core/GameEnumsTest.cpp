/*
 * Pins the numbers and spellings of the game's enumerations, so a reordered, renamed, added or
 * dropped enumerator fails here. Each list goes to ExpectEnum, which first compares the count,
 * then walks the list and AllValues side by side, so a list must be complete and in numeric order.
 * The second test shows why the spelling matters at run time: an enumerator's text becomes part of
 * a resource path.
 */
#include "game/core/GameEnums.h"

#include <gtest/gtest.h>

#include "ExpectEnum.h"

namespace wk {
namespace {

using test::ExpectEnum;

// The count check inside ExpectEnum is an ASSERT, which leaves only that helper, so one
// enumeration of the wrong length does not stop the lists after it from being checked.
TEST(GameEnumsTest, TopLevelEnumerationsHaveTheirNamesAndNumbers) {
    ExpectEnum<GameModeType>({{"kOnline", 0}, {"kOffline", 1}});
    ExpectEnum<RestartType>({{"kNone", 0}, {"kOffline", 1}, {"kBattles", 2}, {"kMoreGames", 3}});
    ExpectEnum<ReskinGameType>(
        {{"Mossgrove", 0}, {"Emberfall", 1}, {"Duskhollow", 2}, {"Stonewake", 3}, {"Skyreach", 4}, {"Frostvale", 5}});
    // These numbers do not line up with the magic entries of SurpriseItemType below: kFireball is
    // 0 here and kMagicFireball is 4 there, kInvincibility is 3 and kMagicInvincibility is 6.
    // Going from one to the other needs a mapping, not a cast or a fixed offset.
    ExpectEnum<MagicType>({{"kFireball", 0},
                           {"kLightening", 1},
                           {"kIceBall", 2},
                           {"kInvincibility", 3},
                           {"kHealth", 4},
                           {"kPlasma", 5},
                           {"kPoison", 6},
                           {"kSuper", 7}});
    ExpectEnum<SurpriseItemType>({{"kFillHunger", 0},
                                  {"kDepleteHunger", 1},
                                  {"kFreePoints", 2},
                                  {"kEnemyGiant", 3},
                                  {"kMagicFireball", 4},
                                  {"kMagicIceball", 5},
                                  {"kMagicInvincibility", 6},
                                  {"kMagicThunderbolt", 7}});
    // Names are compared letter for letter, so the small first letter of blueClan and the capital
    // of Raptor are both part of the expected text.
    ExpectEnum<BossType>({{"Carnotaurus", 0},
                          {"Dilophosaurus", 1},
                          {"Pterodactly", 2},
                          {"Raptor", 3},
                          {"Spinosaurus", 4},
                          {"Triceratops", 5},
                          {"blueClan", 6},
                          {"brownClan", 7},
                          {"grayClan", 8},
                          {"greenClan", 9},
                          {"redClan", 10},
                          {"stripeClan", 11}});
    ExpectEnum<BookType>({{"kOrange", 0}, {"kBlack", 1}, {"kBlue", 2}, {"kGreen", 3}});
    ExpectEnum<PotionType>({{"kRed", 0}, {"kBlack", 1}, {"kBlue", 2}, {"kGreen", 3}});
    ExpectEnum<OtherMagicItemType>({{"kClawRed", 0}, {"kSeedsPurple", 1}, {"kCauldronBlue", 2}, {"kFeatherGreen", 3}});
    // Colour names repeat across these item types with different numbers: kBlue is 1 for chests
    // and gems but 2 for books, potions and keys. A bare number means nothing without its type.
    ExpectEnum<ChestType>({{"kRed", 0}, {"kBlue", 1}, {"kWood", 2}, {"kGreen", 3}});
    ExpectEnum<GemType>({{"kRed", 0}, {"kBlue", 1}, {"kPink", 2}, {"kGreen", 3}});
    ExpectEnum<KeyType>({{"kGold", 0}, {"kSilver", 1}, {"kBlue", 2}, {"kGreen", 3}});
    ExpectEnum<PickUpType>({{"kPotion", 0}, {"kKey", 1}, {"kPoints", 2}});
    ExpectEnum<NymphState>({{"kIdle", 0}, {"kBlowPetals", 1}, {"kFly", 2}});
    ExpectEnum<FamilyInteractionState>({{"kSitting", 0},
                                        {"kMovingTowardsPlayer", 1},
                                        {"kAskingPlayer", 2},
                                        {"kFightingPlayer", 3},
                                        {"kRunningAway", 4},
                                        {"kBecomingFamily", 5},
                                        {"kBecameFamily", 6}});
    ExpectEnum<EditorType>({{"kTexture", 0}, {"kTatoo", 1}, {"kCallSound", 2}});
    ExpectEnum<CutSceneType>({{"kShowMagic", 0}, {"kFight", 1}, {"kTakeAway", 2}, {"kDropping", 3}, {"kFinal", 4}});
    ExpectEnum<CharacterState>({{"kIdle", 0},
                                {"kMove", 1},
                                {"kPerformMagic", 2},
                                {"kFight", 3},
                                {"kWaitingForFight", 4},
                                {"kFlying", 5},
                                {"kDropping", 6},
                                {"kExploding", 7},
                                {"kJumping", 8},
                                {"kWaitingForJump", 9}});
    // Similar names differ in number from CharacterState: kIdle is 2 here and 0 there, kFight is 1
    // here and 3 there.
    ExpectEnum<AnimType>({{"kThrow", 0},
                          {"kFight", 1},
                          {"kIdle", 2},
                          {"kFly", 3},
                          {"kToBePicked", 4},
                          {"kFairyAdvice", 5},
                          {"kToBeDropped", 6},
                          {"kJump", 7},
                          {"kExplode", 8}});
}

// Renaming a skin's enumerator changes the path built from it, so the folder has to be renamed
// with it.
TEST(GameEnumsTest, ASkinsNameIsItsResourceFolder) {
    EXPECT_EQ(EnumText(ReskinGameType::Mossgrove) + "/Player", "Mossgrove/Player");
}

}  // namespace
}  // namespace wk
