// SpeciesInfo: everything that makes one skin's animal itself — its names and titles, the
// procedural body and its collider, its music, and (the PlayerTuning base) what it can do,
// the heights its model takes, its reach, weight and balance numbers. The six entries
// live in SpeciesCatalog; the player templates and the skin's identity are made from them.
#pragma once

#include <string>

#include "engine/procgen/CreatureShape.h"
#include "game/core/GameEnums.h"
#include "game/content/PlayerTuning.h"

namespace wk {

struct SpeciesInfo : PlayerTuning {
    ReskinGameType skin = ReskinGameType::Mossgrove;

    // Identity (what the skin selector hands to the progress store).
    std::string mainCharacterName;  // the species as the HUD names it
    std::string appName;
    std::string gameTitleMenu;
    std::string sharingMessage;
    int bonus2XTimeInMinutes{};
    float newMagicYAddValue = 0.5f;  // a species may leave it out: this is its only home
    float extraLightIntensity{};
    // The skin's music loop (synthesized): melody seed and tempo in beats per minute.
    unsigned musicSeed{};
    float musicTempo{};

    // Body.
    CreatureShape shape;
    float modelScale = 1.0f;  // the generated model is built at 1 and scaled by this
    int bodyPattern = pattern::kPlain;
    float colliderRadius = 0.6f;
    float colliderHeight = 1.6f;  // capsule along the body, centred over the feet
};

}  // namespace wk
