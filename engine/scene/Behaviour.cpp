/*
 * Gives behaviours their timers, sequences, messages and tick opt-out, mostly by passing requests
 * to the engine's shared invoke scheduler and sequence runner. The behaviour names itself as the
 * owner of each request, which lets the engine cancel what is left when the behaviour is
 * destroyed. Message handlers and tick bits stay in the behaviour itself.
 */
#include "engine/scene/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"

namespace wk {

Behaviour::~Behaviour() = default;

// The base versions run once, then take the behaviour off that tick list.
void Behaviour::Update() { ticks_ &= static_cast<std::uint8_t>(~kTickUpdate); }
void Behaviour::FixedUpdate() { ticks_ &= static_cast<std::uint8_t>(~kTickFixed); }
void Behaviour::LateUpdate() { ticks_ &= static_cast<std::uint8_t>(~kTickLate); }

void Behaviour::Invoke(std::string name, float delay, std::function<void()> call) {
    if (!IsAlive()) return;
    // The delay becomes an absolute game time: a delay of 2 asked for at time 10 is due at 12, and
    // a negative delay counts as 0. The rate of 0 means no repeat.
    engine().invokes().Add(this, std::move(name), Time::S().time + std::max(0.0f, delay), 0.0f, std::move(call));
}

void Behaviour::InvokeRepeating(std::string name, float delay, float rate, std::function<void()> call) {
    if (!IsAlive()) return;
    if (rate <= 0.0f) {
        Log::Warning(Str() << "InvokeRepeating('" << name << "') needs a rate above 0; it will run once");
        rate = 0.0f;
    }
    engine().invokes().Add(this, std::move(name), Time::S().time + std::max(0.0f, delay), rate, std::move(call));
}

void Behaviour::CancelInvoke(std::string_view name) {
    if (name.empty()) return;  // an empty name would cancel everything; that is CancelInvoke()
    engine().invokes().Cancel(this, name);
}
void Behaviour::CancelInvoke() { engine().invokes().Cancel(this, {}); }
// An empty name asks the scheduler about any call of this behaviour, as the overload below does,
// so it is answered with false here.
bool Behaviour::IsInvoking(std::string_view name) const {
    return !name.empty() && gameObject().engine().invokes().IsPending(this, name);
}
bool Behaviour::IsInvoking() const { return gameObject().engine().invokes().IsPending(this, {}); }

SequenceId Behaviour::StartSequence(Sequence sequence) {
    // As in the familiar engines, a sequence can't start on an inactive object.
    if (!IsAlive() || !gameObject().activeInHierarchy()) {
        Log::Warning(Str() << "sequence not started: '" << gameObject().name() << "' is inactive");
        return 0;
    }
    return engine().sequences().Start(this, std::move(sequence));
}

void Behaviour::StopSequence(SequenceId id) {
    // StartSequence returns 0 when it refuses, so its result can be passed here without a check.
    if (id != 0) engine().sequences().Stop(id);
}
void Behaviour::StopAllSequences() { engine().sequences().StopAllOf(this); }
bool Behaviour::IsSequenceRunning(SequenceId id) const {
    return id != 0 && gameObject().engine().sequences().IsRunning(id);
}

bool Behaviour::HandleMessage(std::string_view name, const std::any& argument) {
    auto it = messages_.find(std::string(name));
    if (it == messages_.end()) return false;
    MessageHandler h = it->second;  // the handler may replace itself
    h(argument);
    return true;
}

}  // namespace wk
