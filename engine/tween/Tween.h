// Tween: values that move from one setting to another over time — fades, float and
// colour tweens, moves, scale pops and shakes. A tween runs in the TweenSystem (added
// to the engine on first use), on game time unless SetUpdate(true) puts it on real time
// (it then runs while the game is paused at time scale 0).
//
//   Tween::Alpha(0.0f, 1.0f, 0.5f, [img](float a) { img->SetAlpha(a); })
//       .SetEase(Ease::Linear).SetTarget(img).OnComplete([this] { FadeOut(); });
//
// A tween with a target dies with it, silently: nothing is called once the target is
// destroyed. Transform tweens target the transform's object by themselves; give
// setters that reach into a component that component as target. Tweens without a
// living target end when the scene unloads. The default ease is OutQuad, as in the
// familiar tween libraries.
//
// Timing: a tween made before the engine's tween pass of a frame counts that frame's
// delta; one made during the pass (in an OnComplete) starts with the next frame, so
// chained tweens add up exactly.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "engine/tween/Easing.h"

namespace wk {

class Transform;
namespace detail {
struct TweenState;
}

enum class LoopType {
    Restart,  // each loop runs from start to end
    Yoyo,     // every second loop runs back from end to start
};

class Tween {
public:
    Tween() = default;  // an empty handle: inactive, setters do nothing

    static Tween Float(float from, float to, float duration, std::function<void(float)> setter);
    static Tween Vector(const Vec3& from, const Vec3& to, float duration, std::function<void(const Vec3&)> setter);
    static Tween Color(const Vec4& from, const Vec4& to, float duration, std::function<void(const Vec4&)> setter);
    // Opacity from -> to (clamped to 0..1).
    static Tween Alpha(float from, float to, float duration, std::function<void(float)> setAlpha);
    // Opacity of a colour property from its value when the tween starts; rgb kept.
    static Tween Alpha(const std::function<Vec4()>& getColor, const std::function<void(const Vec4&)>& setColor,
                       float to, float duration);
    static Tween Scale(Transform& t, const Vec3& to, float duration);
    static Tween Scale(Transform& t, float to, float duration) { return Scale(t, Vec3{to}, duration); }
    static Tween Move(Transform& t, const Vec3& to, float duration);               // world position
    static Tween LocalMove(Transform& t, const Vec3& to, float duration);          // local position
    static Tween LocalRotate(Transform& t, const Vec3& eulerDeg, float duration);  // shortest way
    // Scale pops by `punch` and swings back, ending exactly at the scale it had.
    static Tween PunchScale(Transform& t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    // Scale jitters randomly (game's seeded random) by up to `strength`, fading out, and
    // ends exactly at the scale it had.
    static Tween ShakeScale(Transform& t, const Vec3& strength, float duration, int vibrato = 10);
    static Tween ShakeScale(Transform& t, float strength, float duration, int vibrato = 10) {
        return ShakeScale(t, Vec3{strength}, duration, vibrato);
    }
    // Nothing but a wait, then OnComplete: a delayed call that can run on real time.
    static Tween DelayedCall(float seconds, std::function<void()> call);

    // Settings; chain them right after creating the tween.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // count: 1 plays once, -1 loops for ever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetUpdate(bool realTime);
    Tween& SetTarget(const Object* target);
    Tween& SetId(std::string id);
    Tween& OnComplete(std::function<void()> callback);

    // Stops it; with complete, jumps to the end value and calls OnComplete first.
    void Kill(bool complete = false);
    bool IsActive() const;

    // Kill every tween of a target / with an id; return how many.
    static int KillTarget(const Object* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static bool IsTweening(const Object* target);

private:
    explicit Tween(std::weak_ptr<detail::TweenState> s) : state_(std::move(s)) {}
    static Tween Make(float duration, std::function<void()> onStart, std::function<void(float)> apply,
                      const Object* target);
    detail::TweenState* Live() const;

    std::weak_ptr<detail::TweenState> state_;
};

}  // namespace wk
