// Behaviour: a component with per-frame callbacks, contact and visibility callbacks,
// delayed calls by name, timed sequences and owned event subscriptions.
//
// Ticking is opt-in by overriding: a behaviour that doesn't override Update (or
// FixedUpdate, LateUpdate) is dropped from that list after its first call and costs
// nothing per frame afterwards.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Sequence.h"

namespace wk {

class Collider;
struct Collision;

using SequenceId = std::uint64_t;

class Behaviour : public Component {
public:
    Behaviour() = default;
    ~Behaviour() override;

    // Delayed calls, named so they can be cancelled. They run on game time (they wait
    // while the time scale is 0), keep running while the behaviour is disabled or its
    // object inactive, and die with the behaviour.
    void Invoke(std::string name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // Timed sequences; see Sequence.h for when they stop.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();
    bool IsSequenceRunning(SequenceId id) const;

    // Subscribes for the life of this behaviour.
    template <typename... Args, typename F>
    void Listen(Event<Args...>& event, F&& handler) {
        subscriptions_.emplace_back(event.Subscribe(std::forward<F>(handler)));
    }

    // Named message handlers (animation events, service replies). See GameObject::SendMessage.
    using MessageHandler = std::function<void(const std::any&)>;
    void OnMessage(std::string name, MessageHandler handler) { messages_[std::move(name)] = std::move(handler); }
    bool HandleMessage(std::string_view name, const std::any& argument);

protected:
    virtual void Start() {}
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();

public:
    // Physics callbacks, raised after each fixed step on every behaviour of both objects.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // Raised when a renderer of this object becomes seen / unseen by any enabled camera.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

private:
    friend class Engine;

    enum TickBits : std::uint8_t { kTickUpdate = 1, kTickFixed = 2, kTickLate = 4 };
    std::uint8_t ticks_ = kTickUpdate | kTickFixed | kTickLate;
    bool started_ = false;
    bool startQueued_ = false;
    int runningSequences_ = 0;
    int pendingInvokes_ = 0;
    std::vector<ScopedConnection> subscriptions_;
    std::unordered_map<std::string, MessageHandler> messages_;

    friend class SequenceRunner;
    friend class InvokeScheduler;
};

}  // namespace wk
