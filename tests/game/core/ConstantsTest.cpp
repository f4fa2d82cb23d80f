/*
 * Pins the enumerations nested in Constants to fixed names and numbers. For each of them the
 * single test hands ExpectEnum a list of pairs, the enumerator's name as text and its value, so
 * that renaming or renumbering an entry has to be done here as well. In each list the values start
 * at 0 and rise by one without gaps, in the order written. The checks share no state and may stand
 * in any order.
 */
#include "game/core/Constants.h"

#include <gtest/gtest.h>

#include "ExpectEnum.h"

namespace wk {
namespace {

using test::ExpectEnum;

TEST(ConstantsTest, NestedEnumerationsHaveTheirNamesAndNumbers) {
    // Inserting an entry in the middle shifts those after it: a new state behind kGameStatePaused
    // would move kGameStateEnded from 3 to 4.
    ExpectEnum<Constants::GameState>({{"kGameStateNotStarted", 0},
                                      {"kGameStateStarted", 1},
                                      {"kGameStatePaused", 2},
                                      {"kGameStateEnded", 3},
                                      {"kGameStateWaiting", 4}});
    ExpectEnum<Constants::GameType>({{"kGameTypeNormal", 0}, {"kGameTypeAdventures", 1}, {"kGameTypeBattles", 2}});
    // The best quality has the lowest number, so a comparison by value runs against the names:
    // kQualityHigh is less than kQualityLow.
    ExpectEnum<Constants::Quality>({{"kQualityHigh", 0}, {"kQualityMedium", 1}, {"kQualityLow", 2}});
    // kBreathFire belongs to this enumeration although it lacks the kPlayer prefix.
    ExpectEnum<Constants::PlayerState>({{"kPlayerIdle", 0},
                                        {"kPlayerWalking", 1},
                                        {"kPlayerRunning", 2},
                                        {"kPlayerJumpingUp", 3},
                                        {"kPlayerJumpingDown", 4},
                                        {"kPlayerJumping", 5},
                                        {"kPlayerAttacking", 6},
                                        {"kPlayerTakingDamage", 7},
                                        {"kPlayerDead", 8},
                                        {"kBreathFire", 9}});
    // Zero is the "none" entry here, as in EnemyBossType and ExtraType, so a value-initialised
    // variable means none.
    ExpectEnum<Constants::EnemyType>({{"kEnemyNone", 0}, {"kEnemyWater", 1}, {"kEnemyLand", 2}});
    ExpectEnum<Constants::EnemyBossType>({{"kBossNone", 0},
                                          {"kBossSpider", 1},
                                          {"kBossPlantMonster", 2},
                                          {"kBossBee", 3},
                                          {"kBossDragonFly", 4},
                                          {"kBossRhinoBeetle", 5},
                                          {"kBossScorpion", 6},
                                          {"kBossAnt", 7},
                                          {"kEnemyButterFly", 8},
                                          {"kBossEagle", 9}});
    ExpectEnum<Constants::BossCategory>({{"kBossNormal", 0}, {"kBossSuper", 1}});
    // Names are matched as text, so kEnemeyChangingForcedDirection must be spelled here just as it
    // is in the enumeration.
    ExpectEnum<Constants::EnemyState>({{"kEnemyFree", 0},
                                       {"kEnemyIdle", 1},
                                       {"kEnemyRunning", 2},
                                       {"kEnemyDead", 3},
                                       {"kEnemyChangingDirection", 4},
                                       {"kEnemyAttacking", 5},
                                       {"kEnemeyChangingForcedDirection", 6},
                                       {"kEnemyEaten", 7},
                                       {"kEnemyRunAway", 8}});
    ExpectEnum<Constants::EnemyTriggerType>({{"kEnemyTriggerSmall", 0}, {"kEnemyTriggerBig", 1}});
    // kExtraCount equals the number of entries before it. A new extra goes in front of it and
    // moves it to 6.
    ExpectEnum<Constants::ExtraType>({{"kExtraNone", 0},
                                      {"kExtraMate", 1},
                                      {"kExtraSpecialLion", 2},
                                      {"kExtraBabyPteranodon", 3},
                                      {"kExtraBabyFireAnt", 4},
                                      {"kExtraCount", 5}});
    // The names resemble those of EnemyState but the numbers do not agree: 3 is attacking here and
    // dead there, so a number must not be carried from one to the other.
    ExpectEnum<Constants::FamilyMemberState>({{"kFamilyMemberIdle", 0},
                                              {"kFamilyMemberRunning", 1},
                                              {"kFamilyMemberDead", 2},
                                              {"kFamilyMemberAttacking", 3},
                                              {"kFamilyMemberRunningBack", 4},
                                              {"kFamilyMemberFree", 5},
                                              {"kFamilyMemberChangingDirection", 6},
                                              {"kFamilyMemberFollow", 7}});
    ExpectEnum<Constants::CameraState>(
        {{"kCameraStarting", 0}, {"kCameraBack", 1}, {"kCameraTop", 2}, {"kCameraRotating", 3}});
    ExpectEnum<Constants::HelpState>({{"kHelpNoFamily", 0}, {"kHelpNoEnemy", 1}, {"kHelpOn", 2}});
}

}  // namespace
}  // namespace wk
