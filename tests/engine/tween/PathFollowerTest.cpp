// Waypoint paths and the follower that moves objects along them.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/tween/PathFollower.h"
#include "engine/tween/WaypointPath.h"

namespace wk {
namespace {

// Compares each axis on its own, so a failure names the axis that is off.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Each test starts with a 20 m path and a mover at 5 m/s, so a default frame of 0.1 s covers 0.5 m
// and the whole route takes 40 frames. The engine owns the objects; the pointers here only refer
// to them.
class PathFollowerTest : public ::testing::Test {
protected:
    // An L: 10 m along +X, then 10 m along +Z.
    void SetUp() override {
        GameObject* p = engine.CreateObject("path");
        path = p->AddComponent<WaypointPath>(std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
        GameObject* m = engine.CreateObject("mover");
        follower = m->AddComponent<PathFollower>();
        follower->path = path;
        follower->speed = 5.0f;
        follower->onComplete.Subscribe([this] {
            ++completions;
            completedAtFrame = Time::frameCount();
        });
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    Vec3 Where() const { return follower->transform().position(); }

    Engine engine;
    WaypointPath* path = nullptr;
    PathFollower* follower = nullptr;
    int completions = 0;
    // Stays at -1 until the follower completes, a value that no frame number takes.
    long long completedAtFrame = -1;
};

TEST_F(PathFollowerTest, ReachesTheEndAfterLengthOverSpeedAndCompletesOnce) {
    EXPECT_FLOAT_EQ(path->Length(), 20.0f);
    follower->StartMove();
    // StartMove puts the mover on the first point at once, without waiting for a frame.
    ExpectNear(Where(), {0, 0, 0});
    // 3.9 s at 5 m/s is 19.5 m, half a metre short of the end.
    Frames(39);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(follower->isMoving());
    Frames(1);  // 4 s
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedAtFrame, 40);
    // An exact comparison: the mover must land on the last point itself, with no leftover from
    // adding up frame times.
    EXPECT_EQ(Where(), Vec3(10, 0, 10));
    EXPECT_FALSE(follower->isMoving());
    Frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Where(), Vec3(10, 0, 10));
}

TEST_F(PathFollowerTest, SpeedIsConstantAcrossSegments) {
    follower->StartMove();
    const struct {
        int frames;
        Vec3 at;
    } marks[] = {{10, {5, 0, 0}}, {10, {10, 0, 0}}, {10, {10, 0, 5}}};
    for (const auto& m : marks) {
        Frames(m.frames);
        ExpectNear(Where(), m.at, 1e-3f);
    }
}

TEST_F(PathFollowerTest, LookForwardFacesTheWayItGoes) {
    follower->lookForward = true;
    follower->StartMove();
    // 2.5 m is on the leg along +X. The 20 frames below bring it to 12.5 m, past the corner and
    // heading along +Z.
    Frames(5);
    ExpectNear(follower->transform().forward(), {1, 0, 0});
    Frames(20);
    ExpectNear(follower->transform().forward(), {0, 0, 1});
}

TEST_F(PathFollowerTest, PauseAndTimeScaleHoldItGameTimeByDefault) {
    follower->StartMove();
    Frames(10);
    follower->Pause();
    Frames(10);
    ExpectNear(Where(), {5, 0, 0}, 1e-3f);
    follower->Resume();
    Time::SetTimeScale(0.0f);
    Frames(10);
    ExpectNear(Where(), {5, 0, 0}, 1e-3f);
    // The scale is still 0, so this switch alone sets the mover going again: ten frames of real
    // time carry it from 5 m to 10 m.
    follower->useUnscaledTime = true;
    Frames(10);
    ExpectNear(Where(), {10, 0, 0}, 1e-3f);
}

TEST_F(PathFollowerTest, TheRouteMovesWithThePathObject) {
    path->transform().SetPosition({0, 3, 100});
    follower->StartMove();
    ExpectNear(Where(), {0, 3, 100});
    Frames(10);
    ExpectNear(Where(), {5, 3, 100}, 1e-3f);
    path->transform().SetPosition({0, 0, 0});  // mid-flight: it follows the route where it now is
    Frames(1);
    // The distance travelled is kept while the route shifts: 5 m plus one frame of 0.5 m, measured
    // on the path's new position.
    ExpectNear(Where(), {5.5f, 0, 0}, 1e-3f);
}

TEST_F(PathFollowerTest, SmoothPathPassesThroughEveryPointAndEndsOnTheLast) {
    follower->smooth = true;
    const float len = path->Length(true);
    EXPECT_GT(len, 14.2f);  // at least the straight line from start to end
    // Each waypoint lies on the curve.
    bool passedCorner = false;
    // Samples are 0.01 m apart and the tolerance is 0.02 m, so a curve through the corner cannot
    // slip between two samples.
    for (float d = 0.0f; d <= len; d += 0.01f)
        if (glm::length(path->PointAtDistance(d, true) - Vec3(10, 0, 0)) < 0.02f) passedCorner = true;
    EXPECT_TRUE(passedCorner);
    follower->StartMove();
    // Each frame covers 0.5 m. Rounding up allows for the last, partly used frame.
    const int frames = static_cast<int>(std::ceil(len / 0.5f));
    Frames(frames);
    EXPECT_EQ(completions, 1);
    ExpectNear(Where(), {10, 0, 10});
}

TEST_F(PathFollowerTest, LoopAndPingPongNeverComplete) {
    follower->loop = PathLoop::Loop;
    follower->StartMove();
    Frames(50);  // 25 m: 5 m into the second lap
    ExpectNear(Where(), {5, 0, 0}, 1e-3f);
    follower->loop = PathLoop::PingPong;
    // Starting again resets the distance, so the 25 m below count from the first point and not
    // from the second lap.
    follower->StartMove();
    Frames(50);  // out 20 m, back 5 m
    ExpectNear(Where(), {10, 0, 5}, 1e-3f);
    EXPECT_EQ(completions, 0);
}

TEST_F(PathFollowerTest, ClosedPathGoesRound) {
    path->SetPoints({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    path->SetClosed(true);
    EXPECT_FLOAT_EQ(path->Length(), 40.0f);
    // The closing side runs from the last point back to the first. 35 m is 5 m into it, and 45 m
    // wraps round to 5 m on the first side.
    ExpectNear(path->PointAtDistance(35.0f), {0, 0, 5});
    ExpectNear(path->PointAtDistance(45.0f), {5, 0, 0});
}

TEST_F(PathFollowerTest, WithoutAPathStartMoveLogsAndDoesNothing) {
    follower->path = nullptr;
    follower->StartMove();
    Frames(5);
    EXPECT_FALSE(follower->isMoving());
    // The mover stays where it was created, and stepping frames without a path is harmless.
    EXPECT_EQ(Where(), Vec3(0.0f));
}

}  // namespace
}  // namespace wk
