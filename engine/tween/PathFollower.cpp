/*
 * Turns elapsed time into a distance along the path, and the distance into a pose. StartMove
 * resets the distance, Update adds to it and applies the loop rule, and Place writes the position
 * and, if wanted, the facing. The path is fetched and checked anew in Update, since it can vanish
 * between frames.
 */
#include "engine/tween/PathFollower.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace wk {

void PathFollower::Start() {
    // A run begun by an earlier StartMove is not restarted.
    if (playOnStart && !moving_) StartMove();
}

void PathFollower::StartMove() {
    WaypointPath* p = path.get();
    if (!p) {
        Log::Warning(Str() << "PathFollower on '" << gameObject().name()
                           << "' has no path; set `path` to a WaypointPath before StartMove()");
        return;
    }
    distance_ = 0.0;
    direction_ = 1.0f;
    moving_ = true;
    paused_ = false;
    Place(*p);
}

void PathFollower::Stop() {
    moving_ = false;
    paused_ = false;
}

void PathFollower::Pause() {
    if (moving_) paused_ = true;
}

void PathFollower::Resume() { paused_ = false; }

float PathFollower::progress() const {
    const WaypointPath* p = path.get();
    const float len = p ? p->Length(smooth) : 0.0f;
    // A missing or zero-length path reads as 0, which also avoids the division.
    return len > 0.0f ? math::Clamp01(static_cast<float>(distance_) / len) : 0.0f;
}

void PathFollower::Place(const WaypointPath& p) {
    const float d = static_cast<float>(distance_);
    transform().SetPosition(p.PointAtDistance(d, smooth));
    // direction_ is -1 on the way back, which flips the facing.
    if (lookForward) transform().SetRotation(math::LookRotation(p.DirectionAtDistance(d, smooth) * direction_));
}

void PathFollower::Update() {
    if (!moving_ || paused_) return;
    WaypointPath* p = path.get();
    if (!p) {
        // The path went away with its object; there is nothing left to follow.
        moving_ = false;
        return;
    }
    const double dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    const double len = p->Length(smooth);
    distance_ += static_cast<double>(speed) * dt * direction_;

    switch (loop) {
        case PathLoop::Once:
            // The slack absorbs float deltas that add up to a hair under the length.
            if (distance_ >= len - 1e-5) {
                distance_ = len;
                // Cleared before onComplete, so a handler can call StartMove again and its new run
                // survives.
                moving_ = false;
                Place(*p);
                onComplete.Raise();
                return;
            }
            break;
        case PathLoop::Loop:
            // Keeps the remainder: 10.5 on a path of 10 goes on at 0.5.
            if (len > 0.0) distance_ = std::fmod(distance_, len);
            break;
        case PathLoop::PingPong:
            if (distance_ >= len) {
                // Mirrors the excess: 10.5 on a path of 10 becomes 9.5, heading back.
                distance_ = 2.0 * len - distance_;
                direction_ = -1.0f;
            } else if (distance_ <= 0.0) {
                distance_ = -distance_;
                direction_ = 1.0f;
            }
            break;
    }
    Place(*p);
}

}  // namespace wk
