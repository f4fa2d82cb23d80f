// TestSpecies: a creature species written in the test, complete in every value the
// species file would give (a walker of ordinary size), for tests that build creatures
// without the shipped roster.
#pragma once

#include <string>

#include "game/content/CreatureTemplate.h"

namespace wk::test {

inline CreatureTemplate TestSpecies(const std::string& name, bool predator, int damage = 20) {
    CreatureTemplate t;
    t.name = name;
    t.displayName = name;
    t.canAttack = predator;
    t.damageValue = damage;
    t.speed = 400;
    t.maxHealth = 80;
    t.rewardValue = 60;
    t.smallColliderMultiplier = 1;
    t.flyingModelYPos = 1.0f;
    t.ragdollEnableDelayMultiplier = 1.0f;
    t.canBeEaten = true;
    t.modelScale = 1.0f;
    t.mass = 50.0f;
    t.colliderSize = {1.0f, 1.2f, 1.8f};
    t.idleLength = 2.0f;
    t.runLength = 0.6f;
    t.attackLength = 1.0f;
    t.deathLength = 1.2f;
    t.attackPitch = 1.0f;
    t.deathPitch = 200.0f;
    t.deathSound = "Roar";
    t.markerColor = {0.9f, 0.2f, 0.2f, 1.0f};
    return t;
}

}  // namespace wk::test
