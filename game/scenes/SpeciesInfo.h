// SpeciesInfo: everything that makes one skin's animal itself — its names and titles, the
// procedural body, its size and weight, what it can do (fly, fly high, swim) and the
// heights its model takes while swimming, flying, biting and lying dead. The six entries
// live in SpeciesCatalog; the player templates and the skin's identity are made from them.
#pragma once

#include <string>

#include "engine/procgen/CreatureShape.h"
#include "game/core/GameEnums.h"

namespace wk {

struct SpeciesInfo {
    ReskinGameType skin = ReskinGameType::Mossgrove;

    // Identity (what the skin selector hands to the progress store).
    std::string mainCharacterName;  // the species as the HUD names it
    std::string appName;
    std::string gameTitleMenu;
    std::string sharingMessage;
    int bonus2XTimeInMinutes = 30;
    float newMagicYAddValue = 0.5f;
    float extraLightIntensity = 0.0f;
    // The skin's music loop (synthesized): melody seed and tempo in beats per minute.
    unsigned musicSeed = 3;
    float musicTempo = 92.0f;

    // Body.
    CreatureShape shape;
    float modelScale = 1.0f;     // the generated model is built at 1 and scaled by this
    int bodyPattern = pattern::kPlain;
    float mass = 40.0f;          // kg: the jump impulse of 200 lifts a 40 kg animal about 1.3 m
    float colliderRadius = 0.6f;
    float colliderHeight = 1.6f;  // capsule along the body, centred over the feet

    // Abilities.
    bool canFly = false;
    bool canHighFly = false;
    bool canFlyOnWalk = false;
    bool canSwim = false;
    bool canChangeModelPosForSwim = false;
    bool changeSwimPosForCub = false;
    bool canChangeModelPosOnDeath = false;

    // Model heights above the root and the water rule.
    float flyingModelYPos = 0.0f;
    float attackModelYPos = 0.5f;
    float highFlyingYAddPos = 45.0f;
    float deathModelYPos = 0.0f;
    float swimmingYPos = 0.0f;
    float minYPos = -0.5f;  // lowest world height on water: the swimming surface
    float sphereRadius = 20.0f;
    float attackRadius = 5.0f;
};

}  // namespace wk
