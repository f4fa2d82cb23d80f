/*
 * Builds tweens and the handles that steer them. A factory packs its values into closures and
 * passes them to Make, which creates the shared state and gives it to the TweenSystem; the system
 * later calls the closures with eased progress. Factories that begin from a current value read it
 * in onStart, once the delay is over, and share it with apply through a shared_ptr. Handles hold
 * weak references, so the setters go through Live and have no effect once a tween has ended.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenState.h"
#include "engine/tween/TweenSystem.h"

namespace wk {
namespace {

// Lerp that lands exactly on both ends (the end value of a finished tween is exact).
template <typename T>
T Mix(const T& a, const T& b, float e) {
    // In floating point a + (b - a) can differ slightly from b, so both ends return their argument
    // untouched.
    if (e == 0.0f) return a;
    if (e == 1.0f) return b;
    return a + (b - a) * e;
}

const Object* OwnerOf(Transform& t) { return &t.gameObject(); }

}  // namespace

// Without a running engine this returns an empty handle, on which the chained setters do nothing.
// A negative duration becomes 0, which completes on the first tick after the delay. onStart and
// apply may both be null, as DelayedCall shows.
Tween Tween::Make(float duration, std::function<void()> onStart, std::function<void(float)> apply,
                  const Object* target) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Warning("tween not started: no engine is running; create the wk::Engine first");
        return {};
    }
    auto s = std::make_shared<detail::TweenState>();
    s->duration = std::max(0.0f, duration);
    s->onStart = std::move(onStart);
    s->apply = std::move(apply);
    if (target) {
        s->target = target;
        // The token lets TargetAlive notice a destroyed target before it follows the raw pointer.
        s->targetLife = target->LifeToken();
    }
    TweenSystem::Of(*engine).Add(s);
    return Tween(s);
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> setter) {
    if (!setter) {
        Log::Warning("Tween::Float needs a setter; nothing to tween");
        return {};
    }
    // The end values are copied into the closure, but no target is set: until SetTarget is called,
    // nothing ties the tween to the life of whatever the setter touches.
    return Make(
        duration, nullptr, [=, set = std::move(setter)](float e) { set(Mix(from, to, e)); }, nullptr);
}

Tween Tween::Vector(const Vec3& from, const Vec3& to, float duration, std::function<void(const Vec3&)> setter) {
    if (!setter) {
        Log::Warning("Tween::Vector needs a setter; nothing to tween");
        return {};
    }
    return Make(
        duration, nullptr, [=, set = std::move(setter)](float e) { set(Mix(from, to, e)); }, nullptr);
}

Tween Tween::Color(const Vec4& from, const Vec4& to, float duration, std::function<void(const Vec4&)> setter) {
    if (!setter) {
        Log::Warning("Tween::Color needs a setter; nothing to tween");
        return {};
    }
    return Make(
        duration, nullptr, [=, set = std::move(setter)](float e) { set(Mix(from, to, e)); }, nullptr);
}

Tween Tween::Alpha(float from, float to, float duration, std::function<void(float)> setAlpha) {
    if (!setAlpha) {
        Log::Warning("Tween::Alpha needs a setter; nothing to tween");
        return {};
    }
    // The clamp matters for overshooting eases: OutBack at half time gives about 1.09, which would
    // push a fade from 0 to 1 above full opacity.
    return Make(
        duration, nullptr, [=, set = std::move(setAlpha)](float e) { set(math::Clamp01(Mix(from, to, e))); }, nullptr);
}

Tween Tween::Alpha(const std::function<Vec4()>& getColor, const std::function<void(const Vec4&)>& setColor, float to,
                   float duration) {
    if (!getColor || !setColor) {
        Log::Warning("Tween::Alpha needs both a colour getter and setter; nothing to tween");
        return {};
    }
    // Shared because onStart writes the start opacity and apply, a separate closure, reads it.
    auto from = std::make_shared<float>(0.0f);
    return Make(
        duration, [from, getColor] { *from = getColor().a; },
        [from, to, getColor, setColor](float e) {
            // The colour is read afresh on each tick, so rgb changes made elsewhere during the
            // fade survive.
            Vec4 c = getColor();
            c.a = math::Clamp01(Mix(*from, to, e));
            setColor(c);
        },
        nullptr);
}

Tween Tween::Scale(Transform& t, const Vec3& to, float duration) {
    // The scale read here is replaced in onStart, so a delayed tween begins from the scale the
    // object has by then. The closures keep a raw Transform pointer and rely on the tween's
    // target, the owning object, to stop them when that object goes; the other transform tweens
    // work the same way.
    auto from = std::make_shared<Vec3>(t.localScale());
    Transform* tr = &t;
    return Make(
        duration, [from, tr] { *from = tr->localScale(); },
        [from, tr, to](float e) { tr->SetLocalScale(Mix(*from, to, e)); }, OwnerOf(t));
}

Tween Tween::Move(Transform& t, const Vec3& to, float duration) {
    // Both ends are world positions, so a parent that moves during the tween does not shift the
    // destination.
    auto from = std::make_shared<Vec3>(t.position());
    Transform* tr = &t;
    return Make(
        duration, [from, tr] { *from = tr->position(); },
        [from, tr, to](float e) { tr->SetPosition(Mix(*from, to, e)); }, OwnerOf(t));
}

Tween Tween::LocalMove(Transform& t, const Vec3& to, float duration) {
    auto from = std::make_shared<Vec3>(t.localPosition());
    Transform* tr = &t;
    return Make(
        duration, [from, tr] { *from = tr->localPosition(); },
        [from, tr, to](float e) { tr->SetLocalPosition(Mix(*from, to, e)); }, OwnerOf(t));
}

Tween Tween::LocalRotate(Transform& t, const Vec3& eulerDeg, float duration) {
    auto from = std::make_shared<Quat>(t.localRotation());
    const Quat to = math::Euler(eulerDeg);
    Transform* tr = &t;
    return Make(
        duration, [from, tr] { *from = tr->localRotation(); },
        [from, tr, to](float e) {
            // The last step stores the requested rotation itself, without the sign flip or the
            // rounding of slerp and normalize.
            if (e == 1.0f) {
                tr->SetLocalRotation(to);
                return;
            }
            Quat target = to;
            if (glm::dot(*from, target) < 0.0f) target = -target;  // the short way round
            tr->SetLocalRotation(glm::normalize(glm::slerp(*from, target, e)));
        },
        OwnerOf(t));
}

// The offset is a sine of vibrato + 0.5 half waves, scaled by the time left. With vibrato 10, e =
// 0.5 gives sin(5.25 pi) * 0.5, about -0.354 of the punch; an elasticity of 0.5 halves that
// backward swing to about -0.177, while outward swings keep their size.
Tween Tween::PunchScale(Transform& t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    auto from = std::make_shared<Vec3>(t.localScale());
    Transform* tr = &t;
    const float swings = static_cast<float>(std::max(1, vibrato));
    const float back = math::Clamp01(elasticity);
    Tween tw = Make(
        duration, [from, tr] { *from = tr->localScale(); },
        [from, tr, punch, swings, back](float e) {
            // Finishing passes exactly 1, which restores the captured scale. A kill without
            // complete skips apply and leaves the scale wherever the swing had got to.
            if (e >= 1.0f || e <= 0.0f) {
                tr->SetLocalScale(*from);
                return;
            }
            // A decaying swing: out along the punch, back past the start by `elasticity`.
            // The half swing extra keeps the swings off any regular frame rhythm.
            float s = std::sin(e * math::kPi * (swings + 0.5f)) * (1.0f - e);
            if (s < 0.0f) s *= back;
            tr->SetLocalScale(*from + punch * s);
        },
        OwnerOf(t));
    // The closure shapes its own decay, so progress must stay linear; the default OutQuad would
    // crowd the swings into the beginning.
    return tw.SetEase(Ease::Linear);
}

Tween Tween::ShakeScale(Transform& t, const Vec3& strength, float duration, int vibrato) {
    struct Shake {
        Vec3 from{1.0f};
        std::vector<Vec3> keys;  // offsets at evenly spaced moments; first and last are 0
    };
    auto sh = std::make_shared<Shake>();
    sh->from = t.localScale();
    Transform* tr = &t;
    // The number of segments grows with duration: vibrato 10 over 0.5 seconds gives 5. At least 2
    // are needed, because with one there would be no key between the two zero ends.
    const int n = std::max(2, static_cast<int>(std::lround(std::max(1, vibrato) * std::max(duration, 0.1f))));
    Tween tw = Make(
        duration,
        [sh, tr, strength, n] {
            sh->from = tr->localScale();
            sh->keys.assign(static_cast<std::size_t>(n) + 1, Vec3{0.0f});
            // Keys 0 and n stay zero. With n = 5 the fade runs 0.8, 0.6, 0.4, 0.2 over the inner
            // keys.
            for (int i = 1; i < n; ++i) {
                const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(n);
                const Vec3 r{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
                sh->keys[static_cast<std::size_t>(i)] = r * strength * fade;
            }
        },
        [sh, tr, n](float e) {
            if (e >= 1.0f || e <= 0.0f || sh->keys.empty()) {
                tr->SetLocalScale(sh->from);
                return;
            }
            const float x = e * static_cast<float>(n);
            // With n = 5 and e = 0.5, x is 2.5: i is 2, f is 0.5, and the offset lies midway
            // between keys 2 and 3. The limit keeps i + 1 a valid index if x rounds up to n.
            const int i = std::min(static_cast<int>(x), n - 1);
            const float f = x - static_cast<float>(i);
            const Vec3 off =
                sh->keys[static_cast<std::size_t>(i)] * (1.0f - f) + sh->keys[static_cast<std::size_t>(i) + 1] * f;
            tr->SetLocalScale(sh->from + off);
        },
        OwnerOf(t));
    return tw.SetEase(Ease::Linear);
}

// With zero duration and no closures, the first tick past the delay goes straight to Finish, which
// makes the call.
Tween Tween::DelayedCall(float seconds, std::function<void()> call) {
    Tween tw = Make(0.0f, nullptr, nullptr, nullptr);
    return tw.SetDelay(seconds).OnComplete(std::move(call));
}

// Null for an empty handle and also for a tween that is done but not yet erased from the system's
// list.
detail::TweenState* Tween::Live() const {
    auto s = state_.lock();
    return (s && !s->done) ? s.get() : nullptr;  // the system holds it while it is live
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* s = Live()) s->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (auto* s = Live()) s->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* s = Live()) {
        // Only -1 means endless; 0 and other negative counts fall back to a single run.
        if (count == 0 || count < -1) {
            Log::Warning(Str() << "Tween::SetLoops(" << count << "): use 1 or more, or -1 for ever; playing once");
            count = 1;
        }
        s->loops = count;
        s->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool realTime) {
    if (auto* s = Live()) s->realTime = realTime;
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    if (auto* s = Live()) {
        s->target = target;
        // Pointer and token must change together. A null target clears both, and TargetAlive then
        // holds for good.
        s->targetLife = target ? target->LifeToken() : std::weak_ptr<void>{};
    }
    return *this;
}
Tween& Tween::SetId(std::string id) {
    if (auto* s = Live()) s->id = std::move(id);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* s = Live()) s->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // The local shared_ptr keeps the state alive while Finish runs its callbacks.
    if (auto s = state_.lock(); s && !s->done) TweenSystem::Finish(*s, complete);
}

bool Tween::IsActive() const { return Live() != nullptr; }

int Tween::KillTarget(const Object* target, bool complete) {
    Engine* e = Engine::Current();
    // GetSystem is used rather than TweenSystem::Of, so asking about tweens does not create the
    // system.
    auto* sys = e ? e->GetSystem<TweenSystem>() : nullptr;
    if (!sys || !target) return 0;
    return sys->Kill([target](const detail::TweenState& t) { return t.target == target; }, complete);
}

int Tween::KillById(std::string_view id, bool complete) {
    Engine* e = Engine::Current();
    auto* sys = e ? e->GetSystem<TweenSystem>() : nullptr;
    // Tweens without an id store an empty one, so an empty search would match all of them.
    if (!sys || id.empty()) return 0;
    return sys->Kill([id](const detail::TweenState& t) { return t.id == id; }, complete);
}

bool Tween::IsTweening(const Object* target) {
    Engine* e = Engine::Current();
    auto* sys = e ? e->GetSystem<TweenSystem>() : nullptr;
    if (!sys || !target) return false;
    // A tween whose target has died stays listed until a later pass marks it done, so the target's
    // life is checked too.
    return sys->Any([target](const detail::TweenState& t) { return t.target == target && t.TargetAlive(); });
}

}  // namespace wk
