/*
 * Maps scene names to builders and turns load calls into a request stored on the current engine,
 * which carries it out later. Without a current engine, loading does nothing and the active name
 * reads as empty.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace wk {

std::map<std::string, SceneManager::Builder, std::less<>>& SceneManager::Builders() {
    static std::map<std::string, Builder, std::less<>> builders;
    return builders;
}

Event<const std::string&>& SceneManager::onSceneLoaded() {
    static Event<const std::string&> event;
    return event;
}

void SceneManager::Register(std::string name, Builder builder) { Builders()[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) { return Builders().find(name) != Builders().end(); }

void SceneManager::LoadScene(std::string_view name) {
    Engine* engine = Engine::Current();
    if (!engine) return;
    // Checked before the request is stored, so an unknown name leaves both the running scene and
    // any earlier request of this frame untouched.
    if (!IsRegistered(name)) {
        Log::Error(Str() << "LoadScene: no scene named '" << name << "' is registered; staying in '"
                         << engine->activeScene() << "'");
        return;
    }
    // The name is copied because the view may point into the engine's own active scene name, as it
    // does when reloading.
    engine->RequestLoad(std::string(name));
}

void SceneManager::ReloadActiveScene() {
    if (Engine* engine = Engine::Current()) LoadScene(engine->activeScene());
}

const std::string& SceneManager::ActiveSceneName() {
    static const std::string none;
    Engine* engine = Engine::Current();
    return engine ? engine->activeScene() : none;
}

}  // namespace wk
