// BootScene: the scene the game starts in: a short splash of procedural pictures that
// hands over to the game scene. RegisterBootScene adds it to the scene list.
#pragma once

namespace wk {

class Engine;

inline constexpr const char* kBootSceneName = "Boot";

void BuildBootScene(Engine& engine);
void RegisterBootScene();

}  // namespace wk
