#include "app/HeadlessRunner.h"

#include <chrono>
#include <ostream>

#include "app/LaunchOptions.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"

int RunHeadless(const LaunchOptions& options, std::ostream& out) {
    constexpr float kFrame = 1.0f / 60.0f;
    wk::Engine engine(options.seed);
    const auto wallStart = std::chrono::steady_clock::now();
    const long long frames = static_cast<long long>(options.seconds * 60.0 + 0.5);
    for (long long i = 0; i < frames; ++i) engine.Step(kFrame);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    out << "{\"gameSeconds\":" << wk::Time::S().time << ",\"wallSeconds\":" << wall
        << ",\"frames\":" << wk::Time::frameCount() << "}\n";
    return 0;
}
