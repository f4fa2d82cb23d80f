// SpellVisuals: the look and sound of the eight spells, all made in code. Registers the
// spell templates (the fire and frost balls, the plasma, poison and super projectiles
// with their hit effects, the lightning's electric propeller) and their synthesized
// sounds, and dresses a player template with what it needs to cast: the throwing paw,
// the effects holder (launch flashes, invincibility shimmer, healing glow), the
// invincibility material and the templates' paths.
#pragma once

namespace wk {

class Engine;
class GameObject;

class SpellVisuals {
public:
    // Template paths.
    static constexpr const char* kFireball = "Magic/Fireball";
    static constexpr const char* kIceBall = "Magic/IceBall";
    static constexpr const char* kPlasma = "Magic/Plasma";
    static constexpr const char* kPoison = "Magic/Poison";
    static constexpr const char* kSuper = "Magic/SuperStrike";
    static constexpr const char* kPlasmaHit = "Magic/PlasmaHit";
    static constexpr const char* kPoisonHit = "Magic/PoisonHit";
    static constexpr const char* kSuperHit = "Magic/SuperHit";
    static constexpr const char* kElectricPropeller = "Magic/ElectricPropeller";

    // Templates and sounds, once per process.
    static void Register();
    // Adds the casting parts to a player template's root; call inside its spawn batch.
    static void AttachToPlayer(Engine& engine, GameObject& root, float headHeight);
};

}  // namespace wk
