// FamilyAnimator: the family's controller and poses.
#include "game/family/FamilyAnimator.h"

#include <cmath>
#include <utility>

#include "engine/animation/AnimatorController.h"
#include "engine/procgen/CreaturePoser.h"

namespace wk {

// Builds the animator controller the family shares and registers the poses its states are drawn
// with. The controller is made on the first call and held in a static, so later calls return the
// same object and a change to it reaches every holder.
std::shared_ptr<AnimatorController> BuildFamilyAnimatorController() {
    static std::shared_ptr<AnimatorController> shared;
    if (shared) return shared;
    auto c = std::make_shared<AnimatorController>("Family");
    for (const char* t : {"Idle", "Run", "Walk", "Attack", "Howl", "Dead", "Sit", "Tired", "JumpAndPlay"})
        c->AddTrigger(t);
    c->AddState("Idle", 2.0f, true);
    c->AddState("Run", 0.6f, true);
    c->AddState("Walk", 1.0f, true);
    c->AddState("Bite", 0.6f, true);  // a held fight bites on and on
    c->AddState("Howl", 2.0f, true);  // howls until told to stop
    // The one state that does not loop: it plays through its 1.5 s once.
    c->AddState("Death", 1.5f, false);
    c->AddState("Sit", 2.0f, true);
    c->AddState("Tired", 2.0f, true);
    c->AddState("JumpAndPlay", 1.0f, true);
    c->SetDefaultState("Idle");
    // Trigger first, state second. Two pairs differ in name: Attack leads to Bite and Dead to
    // Death, so callers must fire the trigger's name, not the state's.
    const std::pair<const char*, const char*> moves[] = {
        {"Idle", "Idle"},   {"Run", "Run"},    {"Walk", "Walk"},
        {"Attack", "Bite"}, {"Howl", "Howl"},  {"Sit", "Sit"},
        {"Tired", "Tired"}, {"Dead", "Death"}, {"JumpAndPlay", "JumpAndPlay"},
    };
    for (const auto& [trigger, state] : moves) c->AddAnyStateTransition(state).If(trigger).Duration(0.15f);
    shared = c;
    return c;
}

void RegisterFamilyPoses() {
    CreaturePoser& poser = CreaturePoser::Shared();
    // The Has tests keep a pose already registered under the name and let this function be called
    // repeatedly.
    if (!poser.Has("Sit")) {
        // Haunches down, chest up: the body tips back and sinks.
        poser.Register("Sit", [](const CreatureModel& m, const PoseInput& in, Pose& p) {
            if (p.parts.empty()) return;
            PartPose& body = p.parts[0];
            body.rotation = math::Euler(-25.0f, 0.0f, 0.0f) * body.rotation;
            // With a standHeight of 2 the body sinks by 0.5. The sine below then adds a slow
            // breathing of 1% of the body height, one cycle per 3.3 units of time (2π / 1.9).
            body.position.y -= m.standHeight * 0.25f;
            body.position.y += std::sin(in.time * 1.9f) * m.shape.bodyHeight * 0.01f;
        });
    }
    if (!poser.Has("Tired")) poser.Alias("Tired", "Fall");
    if (!poser.Has("JumpAndPlay")) poser.Alias("JumpAndPlay", "Jump");
}

}  // namespace wk
