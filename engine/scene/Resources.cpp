/*
 * Keeps process-wide tables of assets and template builders, and builds object trees from the
 * latter in the current engine. The tables are function-local statics, created on first use, so
 * registering during static initialisation works too. Registering a path again replaces the
 * earlier builder.
 */
#include "engine/scene/Resources.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace wk {

std::map<Resources::Key, std::shared_ptr<void>>& Resources::Assets() {
    static std::map<Key, std::shared_ptr<void>> assets;
    return assets;
}

std::map<std::string, Resources::TemplateBuilder, std::less<>>& Resources::Templates() {
    static std::map<std::string, TemplateBuilder, std::less<>> templates;
    return templates;
}

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
    Templates()[std::move(path)] = std::move(builder);
}

bool Resources::HasTemplate(std::string_view path) { return Templates().find(path) != Templates().end(); }

GameObject* Resources::Instantiate(std::string_view path) {
    return Instantiate(path, Vec3{0.0f}, math::kIdentity, nullptr);
}

GameObject* Resources::Instantiate(std::string_view path, const Vec3& position, const Quat& rotation,
                                   Transform* parent) {
    Engine* engine = Engine::Current();
    auto it = Templates().find(path);
    if (!engine || it == Templates().end()) {
        Log::Error(Str() << "no template registered at '" << path << "'");
        return nullptr;
    }
    // Stays open until the function returns, so the components wake only after the parent and pose
    // below are set. Inside an outer batch they wait for that one to close.
    Engine::SpawnBatch batch(*engine);
    GameObject* root = it->second(*engine);
    if (!root) {
        Log::Error(Str() << "template '" << path << "' built nothing");
        return nullptr;
    }
    if (parent) root->transform().SetParent(parent, false);
    // The pose is set after the parent, so the values passed in are applied with the final parent
    // in place.
    root->transform().SetPositionAndRotation(position, rotation);
    return root;
}

void Resources::ClearAll() {
    Assets().clear();
    Templates().clear();
}

}  // namespace wk
