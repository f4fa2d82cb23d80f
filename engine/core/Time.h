// Time: the clock of the running frame. Game time follows the time scale and stops at
// scale 0; unscaled and real time keep running (menus, real-time waits and tweens use
// them). In the fixed step, deltaTime reads the fixed delta, as the familiar engines do.
#pragma once

namespace wk {

struct TimeState {
    double time = 0.0;          // game time, scaled, at the start of this frame
    double fixedTime = 0.0;     // game time of the current/last fixed step
    double unscaledTime = 0.0;  // sum of unscaled frame deltas
    double realtime = 0.0;      // real seconds since start (driven by the frame deltas)
    float deltaTime = 0.0f;     // scaled, capped delta of this frame
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    long long frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float deltaTime() { return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime; }
    static float unscaledDeltaTime() { return S().unscaledDeltaTime; }
    static float fixedDeltaTime() { return S().fixedDeltaTime; }
    static float time() { return static_cast<float>(S().inFixedStep ? S().fixedTime : S().time); }
    static double timeAsDouble() { return S().inFixedStep ? S().fixedTime : S().time; }
    static float fixedTime() { return static_cast<float>(S().fixedTime); }
    static float unscaledTime() { return static_cast<float>(S().unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(S().realtime); }
    static float timeScale() { return S().timeScale; }
    static void SetTimeScale(float scale) { S().timeScale = scale < 0.0f ? 0.0f : scale; }
    static long long frameCount() { return S().frameCount; }

    // The engine owns the state; this is how it and tests reach it.
    static TimeState& S();
};

}  // namespace wk
