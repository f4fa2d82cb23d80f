// SceneManager: scene builders registered by name. LoadScene takes effect at the end of
// the frame: every object not marked to survive loads is destroyed, then the builder
// runs inside one spawn batch, so all of the new scene's Awake/OnEnable calls happen
// before any of its Start calls.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace wk {

class Engine;

class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    // Both act at the end of the current frame; a later request in the same frame wins.
    static void LoadScene(std::string_view name);
    static void ReloadActiveScene();
    static const std::string& ActiveSceneName();

    // Raised after a scene was built (its objects awake), with its name.
    static Event<const std::string&>& onSceneLoaded();

private:
    friend class Engine;
    static std::map<std::string, Builder, std::less<>>& Builders();
};

}  // namespace wk
