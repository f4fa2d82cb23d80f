// Engine: owns the objects of the running game and runs its frames.
//
// One frame, Step(dt), in this order:
//   1. systems' BeginFrame (input)
//   2. pending Start calls
//   3. fixed steps: 0, 1 or several at fixedDeltaTime (game time, the frame delta capped
//      at maximumDeltaTime); each runs FixedUpdate, then the systems' FixedStep (physics
//      steps and delivers contacts and triggers)
//   4. pending Start calls (objects made during the fixed steps)
//   5. Update
//   6. systems' AfterUpdate (animation, tweens, audio)
//   7. delayed calls, then timed sequences
//   8. LateUpdate
//   9. systems' AfterLateUpdate (visibility), then Render, then EndFrame
//  10. end of frame: delayed destroys that came due, destroys, then a requested scene load
//
// Everything is deterministic for a given dt sequence and random seed; tests and the
// headless runner drive Step with chosen deltas. One Engine is current at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InvokeScheduler.h"
#include "engine/scene/SequenceRunner.h"

namespace wk {

class Engine {
public:
    explicit Engine(std::uint64_t seed = 0);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    void Step(float dt);

    // Objects. A new object is a root of the current scene unless given a parent.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(Object* object, float delay = 0.0f);
    void DontDestroyOnLoad(GameObject* object);

    GameObject* Find(std::string_view name) const;        // active objects only
    GameObject* FindWithTag(std::string_view tag) const;  // active objects only
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (!o->IsAlive() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (!o->IsAlive() || (!includeInactive && !o->activeInHierarchy())) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Spawn batch: components added while one is open get Awake/OnEnable when the
    // outermost batch closes, after every component of the batch exists.
    class SpawnBatch {
    public:
        explicit SpawnBatch(Engine& e) : engine_(e) { ++engine_.batchDepth_; }
        ~SpawnBatch() { engine_.CloseBatch(); }
        SpawnBatch(const SpawnBatch&) = delete;
        SpawnBatch& operator=(const SpawnBatch&) = delete;

    private:
        Engine& engine_;
    };

    // Scenes: a load requested with SceneManager::LoadScene happens at the end of the
    // frame; LoadSceneNow is for start-up and tests, outside of a frame.
    void LoadSceneNow(std::string_view name);
    const std::string& activeScene() const { return activeScene_; }

    // Systems.
    template <typename T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        system->engine_ = this;
        systems_.push_back(std::move(system));
        return raw;
    }
    template <typename T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    InvokeScheduler& invokes() { return invokes_; }
    SequenceRunner& sequences() { return sequences_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend class SceneManager;

    // Lifecycle plumbing used by GameObject and Component.
    void OnComponentAttached(Component* c);
    void ActivateComponent(Component* c);  // Awake if needed, then OnEnable if enabled
    void DeliverEnable(Component* c);
    void DeliverDisable(Component* c);
    void OnHierarchyActivated(GameObject& root);    // objects newly active in hierarchy
    void OnHierarchyDeactivated(GameObject& root);  // objects newly inactive
    void CloseBatch();
    void QueueStart(Behaviour* b);
    void RunPendingStarts();
    void RunFixedStep();
    void RunUpdates();
    void RunLateUpdates();
    void EndOfFrame();
    void DestroyNow(GameObject& root);
    void DestroyComponentNow(Component& c);
    void CollectTree(GameObject& root, std::vector<GameObject*>& out);
    void FreeDestroyed();
    void UnloadScene();
    void BuildScene(std::string_view name);
    void RequestLoad(std::string name) { pendingScene_ = std::move(name); }
    // Index loop: a hook may add a system (one made on first use); it joins at once.
    template <typename F>
    void ForEachSystem(F&& f) {
        for (std::size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
    }

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;

    // Tick lists; entries are cleared to nullptr and compacted at the end of the frame.
    std::vector<Behaviour*> updates_;
    std::vector<Behaviour*> fixedUpdates_;
    std::vector<Behaviour*> lateUpdates_;
    std::vector<Behaviour*> pendingStarts_;
    std::vector<Component*> pendingActivation_;  // attached inside a batch

    struct PendingDestroy {
        Object* object;
        std::weak_ptr<void> life;
        double due;
    };
    std::vector<PendingDestroy> delayedDestroys_;
    std::vector<Object*> destroyQueue_;
    bool destroyedSomething_ = false;

    InvokeScheduler invokes_;
    SequenceRunner sequences_;
    double fixedAccumulator_ = 0.0;
    int batchDepth_ = 0;
    bool inFrame_ = false;
    std::string activeScene_;
    std::string pendingScene_;
    Engine* previous_ = nullptr;
};

}  // namespace wk
