// CreatureRig: part objects and per-frame posing.
#include "engine/procgen/CreatureRig.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsQuality.h"
#include "engine/procgen/CreatureBuilder.h"
#include "engine/procgen/CreatureGait.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/Engine.h"

namespace wk {
namespace {

constexpr float kCoarseDetail = 0.6f;

CreatureRig::GroundHeight& SharedGround() {
    static CreatureRig::GroundHeight ground;
    return ground;
}

}  // namespace

void CreatureRig::SetGround(GroundHeight ground) { SharedGround() = std::move(ground); }

CreatureRig* CreatureRig::Attach(GameObject& owner, CreatureModel model, const MaterialPtr& body,
                                 const MaterialPtr& tattoo) {
    CreatureRig* rig = owner.AddComponent<CreatureRig>();
    std::vector<GameObject*> made;
    for (const CreaturePart& p : model.parts) {
        Transform* parent = p.parent < 0 ? &owner.transform() : &made[static_cast<std::size_t>(p.parent)]->transform();
        GameObject* go = owner.engine().CreateObject(p.name, parent);
        go->SetLayer(owner.layer());
        go->transform().SetLocalPosition(p.restPosition);
        auto* r = go->AddComponent<MeshRenderer>(p.mesh, body);
        if (tattoo) r->materials.push_back(tattoo);
        made.push_back(go);
        rig->parts_.emplace_back(go);
    }
    // The coarse level only for a model the builder made from its shape, so both match part for part.
    const CreatureModel full = CreatureBuilder::Build(model.shape);
    bool same = full.parts.size() == model.parts.size();
    for (std::size_t i = 0; same && i < full.parts.size(); ++i)
        same = full.parts[i].name == model.parts[i].name &&
               full.parts[i].mesh->positions == model.parts[i].mesh->positions;
    if (same) {
        for (CreaturePart& p : CreatureBuilder::Build(model.shape, kCoarseDetail).parts)
            rig->coarse_.push_back(std::move(p.mesh));
    }
    rig->model_ = std::move(model);
    return rig;
}

void CreatureRig::ShowCoarse(bool coarse) {
    coarseShown_ = coarse;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        GameObject* go = parts_[i].get();
        auto* r = go ? go->GetComponent<MeshRenderer>() : nullptr;
        if (r) r->mesh = coarse ? coarse_[i] : model_.parts[i].mesh;
    }
}

GameObject* CreatureRig::part(int index) const {
    if (index < 0 || index >= partCount()) return nullptr;
    return parts_[static_cast<std::size_t>(index)].get();
}

void CreatureRig::ApplyPose(const Pose& pose) {
    assert(pose.parts.size() == parts_.size());
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (GameObject* go = parts_[i].get()) {
            go->transform().SetLocalPosition(pose.parts[i].position);
            go->transform().SetLocalRotation(pose.parts[i].rotation);
        }
    }
}

void CreatureRig::LateUpdate() {
    const float dt = Time::deltaTime();
    const Vec3 here = transform().position();
    if (hasLast_ && dt > 0.0f) {
        const float measured = glm::length(math::Flat(here - lastPosition_)) / dt;
        speed_ += (measured - speed_) * math::Clamp01(dt * 8.0f);  // smoothed: steps jitter
    }
    lastPosition_ = here;
    hasLast_ = true;
    clock_ += dt;
    if (!coarse_.empty()) {
        const Camera* cam = Camera::main();
        bool coarse = false;
        if (cam && farDistance > 0.0f) {
            const float size = std::max(transform().lossyScale().x, 0.1f);
            // Lower quality levels see things farther off, as the renderer's other levels do.
            const float d =
                glm::length(cam->transform().position() - here) / size * GraphicsQuality::lodDistanceScale();
            coarse = d > farDistance * (coarseShown_ ? 0.9f : 1.0f);  // a margin, so it does not flicker at the edge
        }
        if (coarse != coarseShown_) ShowCoarse(coarse);
    }
    if (!autoPose || model_.parts.empty()) return;

    PoseInput in;
    AnimatorPose ap;
    const Animator* animator = GetComponent<Animator>();
    if (animator) {
        ap = animator->pose();
        in.state = std::string(ap.stateName);
        in.normalizedTime = ap.cycle;
    } else {
        in.state = state;
        in.normalizedTime = normalizedTime;
    }
    // The model's own metres: a scaled-up animal covers the same ground in fewer strides.
    const float scale = std::max(transform().lossyScale().z, 0.01f);
    in.speed = (speedOverride >= 0.0f ? speedOverride : speed_) / scale;
    gaitCycle_ += CreatureGait::StrideFrequency(model_, in.speed) * dt;
    gaitCycle_ -= std::floor(gaitCycle_ / 64.0f) * 64.0f;  // stays precise in long sessions
    in.gaitCycle = gaitCycle_;
    in.time = clock_;
    in.swimming = swimming;
    in.flying = flying;
    in.grounded = !flying;
    in.variant = variant;
    const GroundHeight& ground = SharedGround();
    if (ground && feetOnGround && !coarseShown_ && !flying && !swimming) {
        // The probe answers in world heights; the poser wants a lift along the model's up, in
        // the model's units, for a point of the model's space.
        const Mat4 toWorld = transform().localToWorldMatrix();
        const Vec3 up = Vec3(toWorld[1]);
        const float upLength = glm::length(up);
        const float upright = upLength > 1e-6f ? up.y / upLength : 0.0f;
        if (upright > 0.5f) {  // past 60 degrees of tilt the lift along its up means little
            in.ground = [&ground, toWorld, perWorld = 1.0f / (upLength * upright)](const Vec3& point, float& lift) {
                const Vec3 w = Vec3(toWorld * Vec4(point, 1.0f));
                float height = 0.0f;
                if (!ground(w.x, w.z, height)) return false;
                lift = (height - w.y) * perWorld;
                return true;
            };
        }
    }
    const CreaturePoser& table = poser ? *poser : CreaturePoser::Shared();
    Pose pose = table.Evaluate(model_, in);
    if (animator && ap.inTransition && !ap.previousStateName.empty() && ap.blendWeight < 1.0f) {
        // The animator's crossfade: from the state being left into the new one, so a bite
        // or a jump eases into the gait instead of snapping to it.
        PoseInput from = in;
        from.state = std::string(ap.previousStateName);
        from.normalizedTime = ap.previousCycle;
        pose = CreaturePoser::Blend(table.Evaluate(model_, from), pose, ap.blendWeight);
    }
    ApplyPose(pose);
}

}  // namespace wk
