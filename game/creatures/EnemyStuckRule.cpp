// EnemyStuckRule: progress measurement, steering round obstacles, giving up.
#include "game/creatures/EnemyStuckRule.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "game/creatures/CreatureCensus.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/PhysicalIdleMovement.h"
#include "game/core/SessionPort.h"

namespace wk {
namespace {

Vec3 Turned(const Vec3& v, float degrees) { return math::AngleAxis(degrees, math::kUp) * v; }

}  // namespace

float EnemyStuckRule::FreeDistance(const Enemy& enemy, const Vec3& direction, float range) {
    const BoxCollider* box = enemy.boxCollider();
    const Vec3 origin = box ? box->bounds().center : enemy.transform().position() + Vec3(0.0f, 0.5f, 0.0f);
    RaycastHit hit;
    // Living creatures and the player move out of the way; obstacles are what stays.
    const LayerMask mask = ~(Layers::Bit(enemy.gameObject().layer()) | Layers::GetMask({"Player", "Ragdoll"}));
    if (Physics::Raycast(origin, math::Normalized(direction), hit, range, mask)) return hit.distance;
    return range;
}

Vec3 EnemyStuckRule::Steer(Enemy& e, const Vec3& desired, float fdt) {
    if (e.steerSide_ == 0.0f) return desired;
    // Along the obstacle: most of the way to the side, a little still ahead. The detour
    // lasts until the way the creature wants to go is clear again.
    e.detourSeconds_ -= fdt;
    if (e.detourSeconds_ <= 0.0f) {
        if (FreeDistance(e, math::Flat(desired), kClearAhead) >= kClearAhead) {
            e.steerSide_ = 0.0f;
            return desired;
        }
        e.detourSeconds_ = 0.5f;
    }
    return Turned(math::Flat(desired), e.steerSide_ * 75.0f);
}

void EnemyStuckRule::Track(Enemy& e, float fdt) {
    Rigidbody* rb = e.myRigidbody.get();
    if (e.speed <= 0 || !rb || rb->isKinematic() || e.shouldStop) {
        Idle(e);
        return;
    }
    const Vec3 here = e.transform().position();
    if (math::Distance(math::Flat(here), math::Flat(e.stuckAnchor_)) >= kProgressDistance) {
        e.stuckAnchor_ = here;
        e.stuckWindow_ = 0.0f;
        e.stuckSeconds_ = 0.0f;
        return;
    }
    const float before = e.stuckWindow_;
    e.stuckWindow_ += fdt;
    if (e.stuckWindow_ < kStuckAfter) return;
    e.stuckSeconds_ = e.stuckWindow_;
    CreatureCensus& census = CreatureCensus::S();
    census.longestStuckSeconds = std::max(census.longestStuckSeconds, e.stuckSeconds_);

    const Vec3 ahead = math::Flat(e.targetDir);
    if (before < kStuckAfter) {
        const float left = FreeDistance(e, Turned(ahead, -60.0f), 8.0f) + FreeDistance(e, Turned(ahead, -100.0f), 8.0f);
        const float right = FreeDistance(e, Turned(ahead, 60.0f), 8.0f) + FreeDistance(e, Turned(ahead, 100.0f), 8.0f);
        e.steerSide_ = right >= left ? 1.0f : -1.0f;
        e.detourSeconds_ = kDetourSeconds;
    } else if (before < kFlipSideAfter && e.stuckWindow_ >= kFlipSideAfter) {
        e.steerSide_ = -e.steerSide_;
    }
    if (e.stuckWindow_ >= kGiveUpAfter) GiveUp(e);
}

void EnemyStuckRule::Idle(Enemy& e) {
    e.stuckWindow_ = 0.0f;
    e.stuckSeconds_ = 0.0f;
    e.steerSide_ = 0.0f;
    e.detourSeconds_ = 0.0f;
    e.stuckAnchor_ = e.transform().position();
}

void EnemyStuckRule::GiveUp(Enemy& e) {
    ++CreatureCensus::S().unstuck;
    Idle(e);
    e.StopLooking();
    if (e.isColliderTriggerEnemy) {
        e.isPlaced = false;
        e.Die(false);
        e.Remove(true);
        return;
    }
    // Back to the pool: free and inactive, its place in the world given back.
    e.CancelInvoke();
    e.HideMiniMapItem();
    e.StopIdleMovement(false);
    e.damageValue = e.templateDamage_;
    e.isPlaced = false;
    e.playerTransform.reset();
    e.gameObject().SetActive(false);
    e.Reset();
    if (SessionPort* gc = SessionPort::Current()) gc->ReduceEnemies(&e);
}

bool EnemyStuckRule::UnderGround(const Enemy& e) {
    const Vec3 at = e.transform().position();
    constexpr float kProbeFrom = 500.0f;  // above any hill
    for (const RaycastHit& h :
         Physics::RaycastAll(at + Vec3(0.0f, kProbeFrom, 0.0f), Vec3(0.0f, -1.0f, 0.0f), kProbeFrom))
        if (h.collider && h.collider->gameObject().CompareTag("Terrain") && h.point.y > at.y + kUnderGroundBy)
            return true;
    return false;
}

void EnemyStuckRule::CheckFallen(Enemy& e, float dt) {
    if (e.state == Constants::EnemyState::kEnemyFree || e.state == Constants::EnemyState::kEnemyEaten) return;
    bool lost = e.transform().position().y < kFallenBelow;
    // A body may sink into the ground on purpose; only the living are looked for, twice a
    // second (a ray down from high above), not every frame.
    if (!lost && e.state != Constants::EnemyState::kEnemyDead) {
        e.groundCheckIn_ -= dt;
        if (e.groundCheckIn_ <= 0.0f) {
            e.groundCheckIn_ = kGroundCheckEvery;
            lost = UnderGround(e);
        }
    }
    if (!lost) return;
    ++CreatureCensus::S().lost;
    e.isPlaced = false;
    if (e.state != Constants::EnemyState::kEnemyDead) e.Die(false);
    e.Remove(true);
    if (e.state != Constants::EnemyState::kEnemyEaten) e.gameObject().SetActive(false);
}

}  // namespace wk
