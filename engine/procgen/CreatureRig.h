// CreatureRig: a generated creature in the scene — one child object per model part, each
// with a MeshRenderer, nested as the model's hierarchy. Every LateUpdate it poses the
// parts from the Animator on its object (state name and normalized time) or, without one,
// from `state`; the ground speed comes from how far the object moved this frame, and the
// gait's stride cycle is counted here so it runs on smoothly when the speed changes.
// Beyond `farDistance` from the main camera (in body sizes: the distance is divided by
// the object's scale, and scaled by GraphicsQuality::lodDistanceScale, so lower quality
// levels switch sooner) the parts show the model's coarse level, which has about half the
// triangles; a rig attached with a model the builder did not make keeps its meshes.
//
// Where the scene has told the rigs how high the ground is (SetGround), planted feet stand
// on that ground rather than on the plane under the animal, so on a slope or over a crest
// no paw sinks in or floats; far rigs showing the coarse level skip it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/procgen/CreatureModel.h"
#include "engine/procgen/CreaturePoser.h"
#include "engine/scene/Behaviour.h"

namespace wk {

class CreatureRig final : public Behaviour {
public:
    // Builds the part objects under `owner` (which gets this rig). `body` is slot 0 of
    // every part, `tattoo` (optional) slot 1.
    static CreatureRig* Attach(GameObject& owner, CreatureModel model, const MaterialPtr& body = nullptr,
                               const MaterialPtr& tattoo = nullptr);

    // The ground's height under world (x, z); false where it is not known. One for all rigs,
    // set by whatever builds the terrain; empty (the default) keeps feet on the model's plane.
    using GroundHeight = std::function<bool(float x, float z, float& height)>;
    static void SetGround(GroundHeight ground);

    const CreatureModel& model() const { return model_; }
    int partCount() const { return static_cast<int>(parts_.size()); }
    GameObject* part(int index) const;
    void ApplyPose(const Pose& pose);

    // Used when the object has no Animator.
    std::string state = "Idle";
    float normalizedTime = 0.0f;
    bool swimming = false;
    bool flying = false;
    int variant = 0;
    float speedOverride = -1.0f;  // >= 0: use this speed (m/s in the world) instead of the measured one
    bool autoPose = true;
    bool feetOnGround = true;        // planted feet follow SetGround's ground when there is one
    CreaturePoser* poser = nullptr;  // null: CreaturePoser::Shared()
    float farDistance = 20.0f;       // 0: always the full model
    bool showsCoarse() const { return coarseShown_; }

    float measuredSpeed() const { return speed_; }

protected:
    void LateUpdate() override;

private:
    void ShowCoarse(bool coarse);

    CreatureModel model_;
    std::vector<MeshPtr> coarse_;  // per part; empty when there is no coarse level
    bool coarseShown_ = false;
    std::vector<Ref<GameObject>> parts_;
    Vec3 lastPosition_{0.0f};
    bool hasLast_ = false;
    float speed_ = 0.0f;
    float clock_ = 0.0f;
    float gaitCycle_ = 0.0f;
};

}  // namespace wk
