// Constants: the enumerations most of the game shares (session, player, creature, family
// and camera states, boss identities) and two game-wide constants. The numbers are part of
// the stored data and of scene templates, so they never change.
#pragma once

#include <array>
#include <cstdint>

#include "game/core/EnumNames.h"

namespace wk {

// The fixed int32_t base lets a stored integer be cast to an enum even when no enumerator has that
// number; Controller::GetUnlockBoss relies on this and tests the result with IsDefined afterwards.
// An enumerator added here also needs its line in the matching EnumTraits table below.
struct Constants {
    enum class GameState : int32_t {
        kGameStateNotStarted = 0,
        kGameStateStarted = 1,
        kGameStatePaused = 2,
        kGameStateEnded = 3,
        kGameStateWaiting = 4,
    };

    // Controller::ResetProcessWideFields puts the current type back to kGameTypeNormal.
    enum class GameType : int32_t {
        kGameTypeNormal = 0,
        kGameTypeAdventures = 1,
        kGameTypeBattles = 2,
    };

    // The numbers agree with the int that Controller::SetQuality takes, where each also picks the
    // shadow distance: 0 gives 50, 1 gives 25 and 2 gives 0. A higher number therefore means less
    // detail.
    enum class Quality : int32_t {
        kQualityHigh = 0,
        kQualityMedium = 1,
        kQualityLow = 2,
    };

    // Jumping is spread over three values, 3 to 5, so code that asks whether the player is jumping
    // has to test all three.
    enum class PlayerState : int32_t {
        kPlayerIdle = 0,
        kPlayerWalking = 1,
        kPlayerRunning = 2,
        kPlayerJumpingUp = 3,
        kPlayerJumpingDown = 4,
        kPlayerJumping = 5,
        kPlayerAttacking = 6,
        kPlayerTakingDamage = 7,
        kPlayerDead = 8,
        kBreathFire = 9,
    };

    enum class EnemyType : int32_t {
        kEnemyNone = 0,
        kEnemyWater = 1,
        kEnemyLand = 2,
    };

    // Boss kills are stored under the EnumText name and the next boss to unlock under the number,
    // so both the text and the number of a value have to stay. Controller's all-defeated check
    // passes over kBossNone, kBossRhinoBeetle and kEnemyButterFly, which leaves seven of the ten
    // values to beat.
    enum class EnemyBossType : int32_t {
        kBossNone = 0,
        kBossSpider = 1,
        kBossPlantMonster = 2,
        kBossBee = 3,
        kBossDragonFly = 4,
        kBossRhinoBeetle = 5,
        kBossScorpion = 6,
        kBossAnt = 7,
        kEnemyButterFly = 8,
        kBossEagle = 9,
    };

    enum class BossCategory : int32_t {
        kBossNormal = 0,
        kBossSuper = 1,
    };

    // Zero is kEnemyFree, not kEnemyIdle, so a zero-initialised state is free.
    enum class EnemyState : int32_t {
        kEnemyFree = 0,
        kEnemyIdle = 1,
        kEnemyRunning = 2,
        kEnemyDead = 3,
        kEnemyChangingDirection = 4,
        kEnemyAttacking = 5,
        kEnemeyChangingForcedDirection = 6,
        kEnemyEaten = 7,
        kEnemyRunAway = 8,
    };

    enum class EnemyTriggerType : int32_t {
        kEnemyTriggerSmall = 0,
        kEnemyTriggerBig = 1,
    };

    // kExtraCount is the number of values before it, 0 to 4 with kExtraNone among them, and not an
    // extra itself.
    enum class ExtraType : int32_t {
        kExtraNone = 0,
        kExtraMate = 1,
        kExtraSpecialLion = 2,
        kExtraBabyPteranodon = 3,
        kExtraBabyFireAnt = 4,
        kExtraCount = 5,
    };

    // The numbering differs from EnemyState: dead is 2 here and 3 there, free is 5 here and 0
    // there. A state must not be carried from one enum to the other through its number.
    enum class FamilyMemberState : int32_t {
        kFamilyMemberIdle = 0,
        kFamilyMemberRunning = 1,
        kFamilyMemberDead = 2,
        kFamilyMemberAttacking = 3,
        kFamilyMemberRunningBack = 4,
        kFamilyMemberFree = 5,
        kFamilyMemberChangingDirection = 6,
        kFamilyMemberFollow = 7,
    };

    enum class CameraState : int32_t {
        kCameraStarting = 0,
        kCameraBack = 1,
        kCameraTop = 2,
        kCameraRotating = 3,
    };

    // There is no off value; zero is kHelpNoFamily, which is what a zero-initialised field holds.
    enum class HelpState : int32_t {
        kHelpNoFamily = 0,
        kHelpNoEnemy = 1,
        kHelpOn = 2,
    };

    // Applied once to a creature's maximum health; the product is truncated to an integer.
    static constexpr float maxHealthMult = 1.8f;
    // Read by the player's damage intake. Lives for the process; nothing turns it off.
    static inline bool canAttack = true;
};

// This and the specialisations after it tie an enum to the list of its values. Each has to be
// declared before anything uses the trait for that enum, or the program is ill-formed.
template <>
struct EnumTraits<Constants::GameState> {
    using E = Constants::GameState;
    // The array's length is deduced from the list, so the compiler does not notice an enumerator
    // left out. As a static constexpr member the array is implicitly inline, which lets many
    // source files include this header.
    static constexpr std::array entries = {
        WK_ENUM_ENTRY(E, kGameStateNotStarted), WK_ENUM_ENTRY(E, kGameStateStarted), WK_ENUM_ENTRY(E, kGameStatePaused),
        WK_ENUM_ENTRY(E, kGameStateEnded),      WK_ENUM_ENTRY(E, kGameStateWaiting),
    };
};

template <>
struct EnumTraits<Constants::GameType> {
    using E = Constants::GameType;
    static constexpr std::array entries = {
        WK_ENUM_ENTRY(E, kGameTypeNormal),
        WK_ENUM_ENTRY(E, kGameTypeAdventures),
        WK_ENUM_ENTRY(E, kGameTypeBattles),
    };
};

template <>
struct EnumTraits<Constants::Quality> {
    using E = Constants::Quality;
    static constexpr std::array entries = {
        WK_ENUM_ENTRY(E, kQualityHigh),
        WK_ENUM_ENTRY(E, kQualityMedium),
        WK_ENUM_ENTRY(E, kQualityLow),
    };
};

template <>
struct EnumTraits<Constants::PlayerState> {
    using E = Constants::PlayerState;
    static constexpr std::array entries = {
        WK_ENUM_ENTRY(E, kPlayerIdle),      WK_ENUM_ENTRY(E, kPlayerWalking),      WK_ENUM_ENTRY(E, kPlayerRunning),
        WK_ENUM_ENTRY(E, kPlayerJumpingUp), WK_ENUM_ENTRY(E, kPlayerJumpingDown),  WK_ENUM_ENTRY(E, kPlayerJumping),
        WK_ENUM_ENTRY(E, kPlayerAttacking), WK_ENUM_ENTRY(E, kPlayerTakingDamage), WK_ENUM_ENTRY(E, kPlayerDead),
        WK_ENUM_ENTRY(E, kBreathFire),
    };
};

template <>
struct EnumTraits<Constants::EnemyType> {
    using E = Constants::EnemyType;
    static constexpr std::array entries = {
        WK_ENUM_ENTRY(E, kEnemyNone),
        WK_ENUM_ENTRY(E, kEnemyWater),
        WK_ENUM_ENTRY(E, kEnemyLand),
    };
};

template <>
struct EnumTraits<Constants::EnemyBossType> {
    using E = Constants::EnemyBossType;
    // Controller goes through this enum with AllValues both to reset the bosses and to check that
    // they are beaten, so a new boss needs an entry here as well as a number above.
    static constexpr std::array entries = {
        WK_ENUM_ENTRY(E, kBossNone),     WK_ENUM_ENTRY(E, kBossSpider),    WK_ENUM_ENTRY(E, kBossPlantMonster),
        WK_ENUM_ENTRY(E, kBossBee),      WK_ENUM_ENTRY(E, kBossDragonFly), WK_ENUM_ENTRY(E, kBossRhinoBeetle),
        WK_ENUM_ENTRY(E, kBossScorpion), WK_ENUM_ENTRY(E, kBossAnt),       WK_ENUM_ENTRY(E, kEnemyButterFly),
        WK_ENUM_ENTRY(E, kBossEagle),
    };
};

template <>
struct EnumTraits<Constants::BossCategory> {
    using E = Constants::BossCategory;
    static constexpr std::array entries = {
        WK_ENUM_ENTRY(E, kBossNormal),
        WK_ENUM_ENTRY(E, kBossSuper),
    };
};

template <>
struct EnumTraits<Constants::EnemyState> {
    using E = Constants::EnemyState;
    static constexpr std::array entries = {
        WK_ENUM_ENTRY(E, kEnemyFree),
        WK_ENUM_ENTRY(E, kEnemyIdle),
        WK_ENUM_ENTRY(E, kEnemyRunning),
        WK_ENUM_ENTRY(E, kEnemyDead),
        WK_ENUM_ENTRY(E, kEnemyChangingDirection),
        WK_ENUM_ENTRY(E, kEnemyAttacking),
        WK_ENUM_ENTRY(E, kEnemeyChangingForcedDirection),
        WK_ENUM_ENTRY(E, kEnemyEaten),
        WK_ENUM_ENTRY(E, kEnemyRunAway),
    };
};

template <>
struct EnumTraits<Constants::EnemyTriggerType> {
    using E = Constants::EnemyTriggerType;
    static constexpr std::array entries = {
        WK_ENUM_ENTRY(E, kEnemyTriggerSmall),
        WK_ENUM_ENTRY(E, kEnemyTriggerBig),
    };
};

template <>
struct EnumTraits<Constants::ExtraType> {
    using E = Constants::ExtraType;
    // kExtraCount is listed along with the real values, so code that walks the entries meets it
    // and has to skip it where only extras are wanted.
    static constexpr std::array entries = {
        WK_ENUM_ENTRY(E, kExtraNone),        WK_ENUM_ENTRY(E, kExtraMate),
        WK_ENUM_ENTRY(E, kExtraSpecialLion), WK_ENUM_ENTRY(E, kExtraBabyPteranodon),
        WK_ENUM_ENTRY(E, kExtraBabyFireAnt), WK_ENUM_ENTRY(E, kExtraCount),
    };
};

template <>
struct EnumTraits<Constants::FamilyMemberState> {
    using E = Constants::FamilyMemberState;
    static constexpr std::array entries = {
        WK_ENUM_ENTRY(E, kFamilyMemberIdle),
        WK_ENUM_ENTRY(E, kFamilyMemberRunning),
        WK_ENUM_ENTRY(E, kFamilyMemberDead),
        WK_ENUM_ENTRY(E, kFamilyMemberAttacking),
        WK_ENUM_ENTRY(E, kFamilyMemberRunningBack),
        WK_ENUM_ENTRY(E, kFamilyMemberFree),
        WK_ENUM_ENTRY(E, kFamilyMemberChangingDirection),
        WK_ENUM_ENTRY(E, kFamilyMemberFollow),
    };
};

template <>
struct EnumTraits<Constants::CameraState> {
    using E = Constants::CameraState;
    static constexpr std::array entries = {
        WK_ENUM_ENTRY(E, kCameraStarting),
        WK_ENUM_ENTRY(E, kCameraBack),
        WK_ENUM_ENTRY(E, kCameraTop),
        WK_ENUM_ENTRY(E, kCameraRotating),
    };
};

template <>
struct EnumTraits<Constants::HelpState> {
    using E = Constants::HelpState;
    static constexpr std::array entries = {
        WK_ENUM_ENTRY(E, kHelpNoFamily),
        WK_ENUM_ENTRY(E, kHelpNoEnemy),
        WK_ENUM_ENTRY(E, kHelpOn),
    };
};

}  // namespace wk
