// Resources: templates ("prefabs") and shared assets registered under paths such as
// "Mossgrove/Player" or "Sounds/Player-Jump". Registrations are process-wide and
// survive scene loads, like assets on disk would.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/math/Math.h"

namespace wk {

class Engine;
class GameObject;
class Transform;

class Resources {
public:
    // Builds a fresh object tree and returns its root. Runs inside a spawn batch.
    using TemplateBuilder = std::function<GameObject*(Engine&)>;

    static void RegisterTemplate(std::string path, TemplateBuilder builder);
    static bool HasTemplate(std::string_view path);
    // Builds the template at `path`; nullptr (and one log line) when there is none.
    static GameObject* Instantiate(std::string_view path);
    static GameObject* Instantiate(std::string_view path, const Vec3& position, const Quat& rotation,
                                   Transform* parent = nullptr);

    template <typename T>
    static void Add(std::string path, std::shared_ptr<T> asset) {
        Assets()[Key{std::type_index(typeid(T)), std::move(path)}] = std::move(asset);
    }
    // nullptr when nothing of that type is registered under the path.
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view path) {
        auto& a = Assets();
        auto it = a.find(Key{std::type_index(typeid(T)), std::string(path)});
        return it == a.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }

    static void ClearAll();

private:
    using Key = std::pair<std::type_index, std::string>;
    static std::map<Key, std::shared_ptr<void>>& Assets();
    static std::map<std::string, TemplateBuilder, std::less<>>& Templates();
};

}  // namespace wk
