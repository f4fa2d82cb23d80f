// PlayerTuning: one species' tuning of the player animal — what it can do, the heights its
// model takes, its reach and weight — and the balance numbers the player's logic runs on
// (jump impulse, glide force, attack cap, growth per level). One record per species is
// read from data/player/species.toml (SpeciesCatalog); the defaults below stand for keys
// a species leaves out.
//
// The species record, the rig's spec and the ZrPlayer component each carry it as a base,
// so the names stay the component's own (player->canSwim) and a whole record is handed on
// in one assignment, never field by field.
#pragma once

namespace wk {

class DataTable;

struct PlayerTuning {
    // ---- Abilities ----
    bool canFly = false;                    // the model lifts to flyingModelYPos while moving
    bool canHighFly = false;                // the fly button takes it high; it glides down
    bool canFlyOnWalk = false;              // flying height already at walking speed
    bool canSwim = false;                   // on water it swims (walks at swimmingYPos)
    bool canChangeModelPosForSwim = false;  // the model eases to its swimming height
    bool changeSwimPosForCub = false;
    bool canChangeModelPosOnDeath = false;

    // ---- Model heights above the root (metres) ----
    float groundedModelYPos = 0.0f;  // replaced at start by the model's built height
    float flyingModelYPos = 0.0f;
    float attackModelYPos = 0.5f;
    float highFlyingYAddPos = 45.0f;  // a high flight climbs this far above the take-off
    float deathModelYPos = 0.0f;
    float swimmingYPos = 0.0f;
    float minYPos = -0.5f;  // lowest world height while on water: the swimming surface

    // ---- Reach ----
    float sphereRadius = 20.0f;  // the radius in which creatures notice the animal
    float attackRadius = 5.0f;   // the bite's reach

    // ---- Body and sound ----
    float mass = 40.0f;  // kg: with jumpImpulse 200 a 40 kg animal hops about 1.3 m
    float runningVolume = 0.2f;

    // ---- Balance ----
    float jumpImpulse = 200.0f;      // upward impulse of a jump (N·s)
    float glideForce = 300.0f;       // upward force each physics step while gliding (N);
                                     // a glider must weigh more than glideForce / 9.81 kg
    int attackCap = 200;             // the bite's damage at start never exceeds this
    float growthPerLevel = 0.0125f;  // the animal's scale grows by this per level above 1
    float maxGrowth = 1.25f;         // ... up to this scale

    // ---- Steering by keys and the pad (a finger on the stick turns at the full rate) ----
    float keyTurnSlowSeconds = 0.15f;  // a turn key held this long turns at the slow share: a tap nudges
    float keyTurnSlowShare = 0.3f;     // share of the full turn rate while the key is fresh (0..1)
    float keyTurnRampSeconds = 0.25f;  // then the rate grows to full over this long: a held key sweeps
    float viewAlignRate = 120.0f;      // degrees per second a moving animal turns toward the camera's view

    // The share of the full turn rate after a turn key has been held `heldSeconds`.
    float KeyTurnShare(float heldSeconds) const;

    // Reads every key the table gives over the values already here, with range checks
    // reported against the table (DataTable::Error). The same keys as the fields.
    void Read(const DataTable& t);
};

}  // namespace wk
