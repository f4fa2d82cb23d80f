// EnemyStuckRule: no creature stays stuck on a wall, a tree or a slope. A creature whose
// commanded speed is above zero but that gets less than half a metre in 2 s steers round
// the obstacle — it probes ahead to both sides and turns toward the freer one, flipping
// side if that side does not free it either, until the way ahead is clear — and after 5 s without progress it is
// treated as not placed: a pooled creature goes back to the pool as free, a hand-placed
// one is taken out. A creature that falls through the world is taken out and counted,
// and so is a living one that went through the ground and walks on beneath it (on the
// water's floor under the whole world), where no bite reaches it and it never leaves.
//
// Stateless: the clocks live on the Enemy (its StuckSeconds()); CreatureCensus keeps the
// longest stuck time seen.
#pragma once

#include "engine/math/Math.h"

namespace wk {

class Enemy;

class EnemyStuckRule {
public:
    static constexpr float kProgressDistance = 0.5f;  // metres
    static constexpr float kStuckAfter = 2.0f;        // seconds without that progress
    static constexpr float kFlipSideAfter = 3.5f;
    static constexpr float kGiveUpAfter = 5.0f;
    static constexpr float kFallenBelow = -60.0f;     // world height
    static constexpr float kUnderGroundBy = 2.0f;     // metres of ground above it
    static constexpr float kGroundCheckEvery = 0.5f;  // seconds
    static constexpr float kDetourSeconds = 1.5f;     // at least, then until the way ahead is clear
    static constexpr float kClearAhead = 4.0f;        // metres free ahead that end a detour

    // The heading to steer toward this step: `desired`, or bent round an obstacle while stuck.
    static Vec3 Steer(Enemy& enemy, const Vec3& desired, float fdt);
    // After a commanded move: measures progress and acts when there is none.
    static void Track(Enemy& enemy, float fdt);
    // Not commanded to move: the clock stops.
    static void Idle(Enemy& enemy);
    // Every frame: a creature below the world, or under the ground, is removed.
    static void CheckFallen(Enemy& enemy, float dt);
    // Whether the terrain's surface lies more than kUnderGroundBy above the creature.
    static bool UnderGround(const Enemy& enemy);
    // Takes a creature out as never placed (pooled ones become free again).
    static void GiveUp(Enemy& enemy);

private:
    static float FreeDistance(const Enemy& enemy, const Vec3& direction, float range);
};

}  // namespace wk
