// Event: a typed multicast event. Handlers may subscribe or unsubscribe (themselves or
// others) while the event is being raised: a handler added during a raise waits for the
// next one, a handler removed during a raise is not called afterwards. A Connection is a
// handle to one subscription; ScopedConnection drops it when its owner dies, so a
// destroyed component is never called back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wk {

namespace detail {
class EventStateBase {
public:
    virtual ~EventStateBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
    virtual bool Contains(std::uint64_t id) const = 0;
};
}  // namespace detail

class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventStateBase> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}

    void Disconnect() {
        if (auto s = state_.lock()) s->Remove(id_);
        state_.reset();
    }
    bool Connected() const {
        auto s = state_.lock();
        return s && s->Contains(id_);
    }

private:
    std::weak_ptr<detail::EventStateBase> state_;
    std::uint64_t id_ = 0;
};

class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : connection_(std::move(c)) {}  // NOLINT: implicit on purpose
    ScopedConnection(ScopedConnection&& o) noexcept : connection_(std::exchange(o.connection_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            connection_.Disconnect();
            connection_ = std::exchange(o.connection_, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { connection_.Disconnect(); }

    void Disconnect() { connection_.Disconnect(); }
    bool Connected() const { return connection_.Connected(); }

private:
    Connection connection_;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    // An event belongs to its owner; copying one would silently split its subscribers.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Connection Subscribe(Handler handler) {
        const std::uint64_t id = ++state_->nextId;
        state_->slots.push_back({id, std::move(handler)});
        return Connection(state_, id);
    }

    // Calls the handler at the next raise only.
    Connection SubscribeOnce(Handler handler) {
        auto self = std::make_shared<Connection>();
        *self = Subscribe([self, h = std::move(handler)](Args... args) mutable {
            // The slot (and this lambda, which holds `self`) dies in Disconnect: the copy keeps it.
            auto keep = self;  // NOLINT(performance-unnecessary-copy-initialization)
            keep->Disconnect();
            auto call = std::move(h);
            call(std::forward<Args>(args)...);
        });
        return *self;
    }

    void Raise(Args... args) const {
        // The state stays alive even if a handler destroys the event's owner.
        std::shared_ptr<State> state = state_;
        ++state->raising;
        const std::size_t count = state->slots.size();
        for (std::size_t i = 0; i < count && i < state->slots.size(); ++i) {
            if (!state->slots[i].handler) continue;
            Handler h = state->slots[i].handler;  // copy: the handler may remove itself
            h(args...);
        }
        if (--state->raising == 0) state->Compact();
    }

    void Clear() {
        for (auto& s : state_->slots) s.handler = nullptr;
        if (state_->raising == 0) state_->Compact();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& s : state_->slots)
            if (s.handler) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Slot {
        std::uint64_t id;
        Handler handler;
    };
    struct State final : detail::EventStateBase {
        std::vector<Slot> slots;
        std::uint64_t nextId = 0;
        int raising = 0;

        void Remove(std::uint64_t id) override {
            for (auto& s : slots)
                if (s.id == id) s.handler = nullptr;
            if (raising == 0) Compact();
        }
        bool Contains(std::uint64_t id) const override {
            for (auto& s : slots)
                if (s.id == id && s.handler) return true;
            return false;
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& s) { return !s.handler; });
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace wk
