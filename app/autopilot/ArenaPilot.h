// ArenaPilot: a scripted player for one arena level. From the menu it opens the arena
// submenu and presses the level's button in the grid, as a person would; in the level it
// turns toward the nearest living creature with the HUD joystick, closes in and bites
// with the HUD's bite button, and walks back toward the middle when nothing is near. It
// records how the level went (won, lost, locked, still running), the time left on the
// clock when it ended and the kills, for the runner's report.
#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Object.h"

namespace wk {

class Engine;
class Joystick;
class ZrPlayer;

class ArenaPilot {
public:
    ArenaPilot(Engine& engine, int level);

    void BeforeFrame();
    void AfterFrame();

    // "menu", "locked", "running", "won", "lost".
    const std::string& result() const { return result_; }
    bool Finished() const { return result_ == "won" || result_ == "lost" || result_ == "locked"; }
    int level() const { return level_; }
    int timeLeft() const { return timeLeft_; }
    int kills() const { return kills_; }
    int totalToKill() const { return total_; }
    int bites() const { return bites_; }
    double endedAt() const { return endedAt_; }
    // The lowest the health bar went during the level (how close the player came to losing).
    float lowestHealth() const { return lowestHealth_; }

private:
    void Steer(const Vec2& stick);
    void SteerTowards(const Vec3& target, float speed);
    void ReleaseStick();

    Engine& engine_;
    int level_;
    std::string result_ = "menu";
    double lastPress_ = 0.0;
    double lastBite_ = 0.0;
    double endedAt_ = 0.0;
    bool levelPressed_ = false;
    int timeLeft_ = 0;
    int kills_ = 0;
    int total_ = 0;
    int bites_ = 0;
    float lowestHealth_ = -1.0f;
    int stickPointer_ = 9;
    bool stickDown_ = false;
    bool wiggle_ = false;
    Ref<Joystick> joystick_;
};

// The arena pilot in the window, where the app calls Engine::Step.
class ArenaPilotSystem final : public EngineSystem {
public:
    ArenaPilotSystem(Engine& engine, int level) : pilot_(engine, level) {}
    void BeginFrame() override { pilot_.BeforeFrame(); }
    void EndFrame() override { pilot_.AfterFrame(); }

private:
    ArenaPilot pilot_;
};

}  // namespace wk
