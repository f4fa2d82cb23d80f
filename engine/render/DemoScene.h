// DemoScene: a small world made only of procedural pieces — terrain with a lake, a lava
// pool, trees, rocks, grass, props, sixty animals of every body plan going about their
// poses, a sun with shadows, and a widget panel with Chinese text. Used for screenshots,
// the frame-time benchmark and for judging the look. Deterministic for its seed.
#pragma once

#include <cstdint>

namespace wk {

class Engine;

class DemoScene {
public:
    static constexpr int kAnimals = 60;
    static void Build(Engine& engine, std::uint64_t seed = 1);
};

}  // namespace wk
