// CameraSpringArm: the last word on where the follow camera is drawn. The camera's rules
// (the opening flight, ZrCamera's views, drag and spring-back) pose it locally under the
// player's root; this component takes that pose each late frame and presents it
//   - in a level frame that turns with the animal's heading only, eased, so the root's
//     tilt on slopes and its sudden upright snap never swing or roll the view;
//   - pulled in along the line to the animal when terrain, a trunk, a rock or a roof is
//     in the way (as a spring arm does), easing back out when the way is clear;
//   - never below the terrain under it;
//   - pulled back while the animal flies high.
// At the start of the next frame the rules' own pose is put back, so they keep working
// on the values they set. It also counts the frames the camera ended under the terrain
// or with its view of the animal blocked, for the headless report.
//
// Add it to the main camera after the rule components, so its late update runs last.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"

namespace wk {

class ZrPlayer;

class CameraSpringArm : public Behaviour {
public:
    LayerMask blockingLayers = Layers::kAll;  // what the arm pulls in for (never the animal's own layer)
    LayerMask groundLayers = Layers::kAll;    // the terrain the camera stays above
    float probeRadius = 0.3f;                 // thickness of the arm's sweep
    float groundClearance = 0.6f;             // metres the camera keeps above the terrain
    float minArm = 1.2f;                      // the arm never gets shorter than this
    float easeOutRate = 2.5f;                 // 1/s: how fast a freed arm grows back
    float maxTurnRate = 180.0f;               // degrees per second the presented view turns at most
    float followRate = 4.0f;                  // 1/s: how fast the view swings in behind a turning animal
    float highFlightPullBack = 0.7f;          // extra share of the arm while flying high

    struct Counters {
        long long frames = 0;        // frames with the camera following the animal
        long long underTerrain = 0;  // ... ending below the terrain surface
        long long blocked = 0;       // ... with the line to the animal blocked
        long long pulledIn = 0;      // ... with the arm shortened
        long long clipped = 0;       // ... under the terrain or blocked (either)
    };
    const Counters& counters() const { return counters_; }
    float armShare() const { return armShare_; }  // presented / wanted distance, 1 when free
    // The heading frame turned with the animal at once (the animal turned to where the
    // view already looks, and the rules swung the camera back by as much).
    void TurnFrame(float degrees);

protected:
    void Update() override;
    void LateUpdate() override;

private:
    ZrPlayer* Player() const;
    Vec3 Pivot(const ZrPlayer& player) const;
    bool GroundHeight(const Vec3& at, float& height) const;

    bool applied_ = false;
    Vec3 ruleLocalPos_{0.0f};
    Quat ruleLocalRot_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 appliedLocalPos_{0.0f};
    Quat appliedLocalRot_{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasFrame_ = false;
    Quat frameRot_{1.0f, 0.0f, 0.0f, 0.0f};
    Quat shownRot_{1.0f, 0.0f, 0.0f, 0.0f};
    float arm_ = -1.0f;  // presented distance from the pivot; < 0 until the first frame
    float armShare_ = 1.0f;
    float pullBack_ = 0.0f;
    Counters counters_;
};

}  // namespace wk
