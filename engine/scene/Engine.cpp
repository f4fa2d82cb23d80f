/*
 * Owns the game objects and runs their whole life: creation, activation, the frame, destruction
 * and scene changes. A component on an active object gets Awake and OnEnable at once, or when the
 * open batch closes, and a behaviour then queues for Start, which Step runs before its first tick.
 * Destroy only marks and queues; EndOfFrame delivers the callbacks and then frees the memory, so
 * raw pointers held in the lists stay valid during a frame. Scene loads reuse the same destruction
 * path before the new scene is built.
 */
#include "engine/scene/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

namespace wk {
namespace {
// Returned by reference so the constructor can install itself and the destructor can put the
// previous engine back. Nested engines must therefore end in reverse order of creation.
Engine*& CurrentEngine() {
    static Engine* current = nullptr;
    return current;
}

// Visits `root` and every descendant reached through active children, i.e. the objects
// whose activeInHierarchy follows root's.
template <typename F>
void ForActiveSubtree(GameObject& root, F&& f) {
    // The root is visited whatever its own flag says, so this also works for a root that was just
    // switched off. A child that is switched off hides its whole branch.
    f(root);
    for (Transform* c : root.transform().children())
        if (c->gameObject().activeSelf()) ForActiveSubtree(c->gameObject(), f);
}
}  // namespace

Engine::Engine(std::uint64_t seed) : previous_(CurrentEngine()) {
    CurrentEngine() = this;
    Time::S() = TimeState{};
    Random::InitState(seed);
}

Engine::~Engine() {
    // Tear down as a scene unload would, so every OnDisable/OnDestroy runs.
    for (auto& o : objects_)
        if (!o->transform().parent()) Destroy(o.get());
    // OnDestroy may queue more objects, so the end of frame is repeated, up to 8 times. Systems
    // are dropped only afterwards, because DestroyNow still reports each object to them.
    for (int guard = 0; guard < 8 && !destroyQueue_.empty(); ++guard) EndOfFrame();
    sequences_.StopAll();
    invokes_.Clear();
    systems_.clear();
    objects_.clear();
    CurrentEngine() = previous_;
}

Engine* Engine::Current() { return CurrentEngine(); }

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* o = objects_.back().get();
    if (parent) o->transform().SetParent(parent, false);
    return o;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform().parent()) {
        Log::Warning(Str() << "'" << object->name() << "' survives scene loads only as a root; its root is kept");
        object = &object->transform().root().gameObject();
    }
    // UnloadScene reads this flag on roots only; children share the fate of their root.
    object->survivesLoad_ = true;
}

GameObject* Engine::Find(std::string_view name) const {
    // The scan follows creation order, so among objects with the same name the oldest live and
    // active one is returned.
    for (const auto& o : objects_)
        if (o->IsAlive() && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->IsAlive() && o->activeInHierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->IsAlive() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

// ---- lifecycle ------------------------------------------------------------------

void Engine::OnComponentAttached(Component* c) {
    // While a batch is open no Awake runs, so components can be attached in any order before the
    // first callback.
    if (batchDepth_ > 0) {
        pendingActivation_.push_back(c);
        return;
    }
    if (c->gameObject().activeInHierarchy()) ActivateComponent(c);
}

void Engine::ActivateComponent(Component* c) {
    if (c->destroyRequested_) return;
    if (!c->awoken_) {
        // Set before Awake, so an activation triggered from inside Awake can't run it twice. A
        // behaviour joins all three tick lists here and leaves those it doesn't override after
        // their first call.
        c->awoken_ = true;
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            updates_.push_back(b);
            fixedUpdates_.push_back(b);
            lateUpdates_.push_back(b);
        }
        c->Awake();
    }
    // Tested again because Awake may have disabled or destroyed the component or switched its
    // object off.
    if (c->enabled_ && !c->destroyRequested_ && c->gameObject().activeInHierarchy()) DeliverEnable(c);
}

void Engine::DeliverEnable(Component* c) {
    if (c->enableDelivered_) return;
    // The flag pairs the callbacks: no second OnEnable without an OnDisable between them. It is
    // set first, so an OnEnable that disables its own component still gets its OnDisable.
    c->enableDelivered_ = true;
    c->OnEnable();
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->started_) QueueStart(b);
}

void Engine::DeliverDisable(Component* c) {
    if (!c->enableDelivered_) return;
    c->enableDelivered_ = false;
    c->OnDisable();
}

void Engine::QueueStart(Behaviour* b) {
    if (b->startQueued_) return;
    b->startQueued_ = true;
    pendingStarts_.push_back(b);
}

void Engine::OnHierarchyActivated(GameObject& root) {
    // The components are gathered before any callback runs, since a callback may add components or
    // change the hierarchy being walked.
    std::vector<Component*> list;
    ForActiveSubtree(root, [&](GameObject& o) {
        for (auto& c : o.components_) list.push_back(c.get());
    });
    if (batchDepth_ > 0) {
        pendingActivation_.insert(pendingActivation_.end(), list.begin(), list.end());
        return;
    }
    for (Component* c : list)
        if (c->gameObject().activeInHierarchy()) ActivateComponent(c);
}

void Engine::OnHierarchyDeactivated(GameObject& root) {
    std::vector<Component*> list;
    ForActiveSubtree(root, [&](GameObject& o) {
        for (auto& c : o.components_) list.push_back(c.get());
    });
    for (Component* c : list) {
        DeliverDisable(c);
        // Deactivating an object stops its sequences (delayed calls keep running).
        if (auto* b = dynamic_cast<Behaviour*>(c)) sequences_.StopAllOf(b);
    }
}

void Engine::CloseBatch() {
    // Batches nest, and only the outermost close activates anything: a depth of 2 drops to 1 and
    // returns.
    if (--batchDepth_ > 0) return;
    // Index loop: Awake may add components (they are activated at once, no batch open).
    std::vector<Component*> list;
    list.swap(pendingActivation_);
    for (Component* c : list)
        if (c->gameObject().activeInHierarchy()) ActivateComponent(c);
}

void Engine::RunPendingStarts() {
    // New behaviours made by Start are started in the same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i];
        // Cleared before the test, so a behaviour skipped here for being disabled can be queued
        // again by DeliverEnable.
        b->startQueued_ = false;
        if (b->started_ || !b->isActiveAndEnabled()) continue;  // re-queued when enabled
        b->started_ = true;
        b->Start();
    }
    pendingStarts_.clear();
}

void Engine::RunFixedStep() {
    // The count is taken up front: behaviours that wake during the pass are appended and wait for
    // the next one. Access is by index because appending may move the list's storage.
    const std::size_t n = fixedUpdates_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = fixedUpdates_[i];
        if (!(b->ticks_ & Behaviour::kTickFixed) || !b->started_ || !b->isActiveAndEnabled()) continue;
        b->FixedUpdate();
    }
}

void Engine::RunUpdates() {
    const std::size_t n = updates_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = updates_[i];
        if (!(b->ticks_ & Behaviour::kTickUpdate) || !b->started_ || !b->isActiveAndEnabled()) continue;
        b->Update();
    }
}

void Engine::RunLateUpdates() {
    const std::size_t n = lateUpdates_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = lateUpdates_[i];
        if (!(b->ticks_ & Behaviour::kTickLate) || !b->started_ || !b->isActiveAndEnabled()) continue;
        b->LateUpdate();
    }
}

// ---- the frame ------------------------------------------------------------------

void Engine::Step(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    inFrame_ = true;
    TimeState& t = Time::S();
    ++t.frameCount;
    t.unscaledDeltaTime = dt;
    t.unscaledTime += dt;
    t.realtime += dt;
    // With a maximum of 0.25 and a time scale of 1, a dt of 1.0 gives 0.25 of game time, while the
    // unscaled clocks still advance by 1.0.
    const float gameDt = std::min(dt * t.timeScale, t.maximumDeltaTime);
    t.deltaTime = gameDt;
    t.time += gameDt;

    ForEachSystem([](EngineSystem& s) { s.BeginFrame(); });
    RunPendingStarts();

    fixedAccumulator_ += gameDt;
    const double fixed = t.fixedDeltaTime;
    // With a fixed step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over to the
    // next frame. The small tolerance lets a step run when rounding leaves the sum just short, and
    // a fixed step of 0 skips the loop instead of never ending it.
    while (fixed > 0.0 && fixedAccumulator_ >= fixed - 1e-7) {
        fixedAccumulator_ -= fixed;
        t.fixedTime += fixed;
        t.inFixedStep = true;
        RunFixedStep();
        ForEachSystem([&](EngineSystem& s) { s.FixedStep(t.fixedDeltaTime); });
        t.inFixedStep = false;
    }
    // Behaviours that woke during the fixed steps start here, in time for this frame's Update.
    RunPendingStarts();

    RunUpdates();
    ForEachSystem([&](EngineSystem& s) { s.AfterUpdate(gameDt); });
    // Delayed calls and sequences run between Update and LateUpdate, so LateUpdate sees what they
    // changed.
    invokes_.Run(t.time);
    sequences_.Tick();
    RunLateUpdates();
    ForEachSystem([](EngineSystem& s) { s.AfterLateUpdate(); });
    ForEachSystem([](EngineSystem& s) { s.Render(); });
    ForEachSystem([](EngineSystem& s) { s.EndFrame(); });

    EndOfFrame();
    if (!pendingScene_.empty()) {
        // The name is taken out before the swap, so a scene name stored while the new scene is
        // being built is not wiped.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        UnloadScene();
        BuildScene(name);
    }
    inFrame_ = false;
}

// ---- destruction ----------------------------------------------------------------

void Engine::Destroy(Object* object, float delay) {
    if (!object || object->destroyRequested_) return;
    if (delay > 0.0f) {
        // The object may be freed before its time comes, so the life token is kept to tell whether
        // the pointer still holds. The due time is game time and stands still at a time scale of
        // 0.
        delayedDestroys_.push_back({object, object->LifeToken(), Time::S().time + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        std::vector<GameObject*> tree;
        CollectTree(*go, tree);
        // The whole tree is marked at once, which stops its ticks from here on, but only the root
        // is queued; DestroyNow collects the tree again.
        for (GameObject* o : tree) {
            o->destroyRequested_ = true;
            for (auto& c : o->components_) c->destroyRequested_ = true;
        }
    } else {
        object->destroyRequested_ = true;
    }
    destroyQueue_.push_back(object);
}

void Engine::CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    // Parents come before children, and inactive branches are included, unlike in
    // ForActiveSubtree.
    out.push_back(&root);
    for (Transform* c : root.transform().children()) CollectTree(c->gameObject(), out);
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroyDelivered_) return;
    c.destroyDelivered_ = true;
    DeliverDisable(&c);
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        sequences_.StopAllOf(b);
        invokes_.Cancel(b, {});
        // Subscriptions, sequences and delayed calls are gone before OnDestroy runs. OnDestroy
        // itself is owed only to components that had their Awake.
        b->subscriptions_.clear();
    }
    if (c.awoken_) c.OnDestroy();
}

void Engine::DestroyNow(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    // A child destroyed on its own earlier in the frame has had its callbacks already.
    std::erase_if(tree, [](GameObject* o) { return o->destroyDelivered_; });
    for (GameObject* o : tree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) DestroyComponentNow(*o->components_[i]);
    // A second pass, so systems hear of an object only after every component in the tree has had
    // its callbacks.
    for (GameObject* o : tree) {
        o->destroyDelivered_ = true;
        ForEachSystem([&](EngineSystem& s) { s.OnObjectDestroyed(*o); });
    }
}

void Engine::EndOfFrame() {
    const double now = Time::S().time;
    if (!delayedDestroys_.empty()) {
        std::vector<PendingDestroy> due;
        // A destroy asked for at time 3 with a delay of 2 comes due in the first frame that ends
        // at 5 or later. Entries whose object is already gone are dropped.
        std::erase_if(delayedDestroys_, [&](const PendingDestroy& d) {
            if (d.life.expired()) return true;
            if (d.due > now + 1e-9) return false;
            due.push_back(d);
            return true;
        });
        for (auto& d : due)
            if (!d.life.expired()) Destroy(d.object, 0.0f);
    }
    // OnDestroy may destroy more; keep going until nothing is left. Whatever a runaway
    // chain leaves queued is delivered next frame: nothing is freed before its OnDestroy.
    for (int guard = 0; guard < 64 && !destroyQueue_.empty(); ++guard) {
        std::vector<Object*> queue;
        // The queue is taken aside, so requests made by OnDestroy land in the next pass and not in
        // the list being walked.
        queue.swap(destroyQueue_);
        for (Object* o : queue) {
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
        destroyedSomething_ = true;
    }
    // Freeing waits until the passes are over, because a queue can hold both an object and one of
    // its children or components.
    if (destroyedSomething_) FreeDestroyed();
    // Drop behaviours that opted out of a tick list.
    std::erase_if(updates_, [](Behaviour* b) { return !(b->ticks_ & Behaviour::kTickUpdate); });
    std::erase_if(fixedUpdates_, [](Behaviour* b) { return !(b->ticks_ & Behaviour::kTickFixed); });
    std::erase_if(lateUpdates_, [](Behaviour* b) { return !(b->ticks_ & Behaviour::kTickLate); });
}

void Engine::FreeDestroyed() {
    destroyedSomething_ = false;
    auto dead = [](Component* c) { return c->destroyDelivered_; };
    // These lists hold raw pointers, so dead components must leave them before their memory is
    // released below.
    std::erase_if(updates_, dead);
    std::erase_if(fixedUpdates_, dead);
    std::erase_if(lateUpdates_, dead);
    std::erase_if(pendingStarts_, dead);
    std::erase_if(pendingActivation_, dead);
    // Single components first (their objects live on), then whole objects.
    for (auto& o : objects_) {
        if (o->destroyRequested_) continue;
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyDelivered_; });
    }
    // Dead objects are detached first, so no surviving parent keeps a freed child in its list.
    for (auto& o : objects_)
        if (o->destroyDelivered_) o->transform().SetParent(nullptr, false);
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyDelivered_; });
}

// ---- scenes ---------------------------------------------------------------------

void Engine::UnloadScene() {
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->survivesLoad_) Destroy(o.get());
    // Runs the callbacks and frees the old objects now, before a new scene is built.
    EndOfFrame();
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](const PendingDestroy& d) { return d.life.expired(); }),
                           delayedDestroys_.end());
    ForEachSystem([](EngineSystem& s) { s.OnSceneUnloaded(); });
}

void Engine::BuildScene(std::string_view name) {
    auto& builders = SceneManager::Builders();
    auto it = builders.find(name);
    // Both callers have unloaded the old scene by this point, so an unknown name leaves only the
    // surviving objects.
    if (it == builders.end()) {
        Log::Error(Str() << "no scene named '" << name << "' is registered");
        return;
    }
    activeScene_ = std::string(name);
    {
        // The batch ends with this scope, so Awake and OnEnable have run for the scene's active
        // objects before the loaded event is raised; Start waits for the next Step.
        SpawnBatch batch(*this);
        it->second(*this);
    }
    SceneManager::onSceneLoaded().Raise(activeScene_);
}

void Engine::LoadSceneNow(std::string_view name) {
    // Objects of the old scene are freed inside this call, so pointers to them are dead on return.
    // Step makes the same swap only after the frame's callbacks.
    UnloadScene();
    BuildScene(name);
}

}  // namespace wk
