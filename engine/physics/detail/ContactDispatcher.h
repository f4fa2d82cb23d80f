// Private to engine/physics: turns Bullet's contact manifolds into Enter/Stay/Exit
// callbacks. Each step the touching collider pairs are gathered into a vector sorted by
// instance ids and merged with the previous step's, so the callbacks come in the same
// order on every run. Nothing is allocated per step once the buffers have grown.
//
// Callbacks may disable or destroy colliders and bodies; states that leave the world
// while a callback is running are kept (retired) until the outermost callback returns.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/detail/BulletState.h"

namespace wk {
class Collider;
namespace detail {

class ContactDispatcher {
public:
    // Collects the touching pairs of this step from the dispatcher's manifolds.
    void Gather(btDispatcher& dispatcher);
    // Compares with the previous step and raises the callbacks.
    void Dispatch();
    // `c` is leaving the world (its state is still attached): ends its contacts with Exit.
    void OnColliderRemoved(Collider& c);
    // Frees a state now, or after the callbacks in flight return.
    void Retire(std::unique_ptr<ColliderState> state);
    void Retire(std::unique_ptr<BodyState> state);
    // Forgets every contact without callbacks (world teardown).
    void Clear();

    std::size_t trackedPairs() const { return tracked_.size(); }

private:
    struct Raw {
        std::uint64_t lo, hi;  // instance ids, lo < hi
        Collider* a;           // the collider with id lo
        Collider* b;
        std::uint32_t seq;  // keeps Bullet's order among equal keys
        Vec3 point;
        Vec3 normal;  // from b towards a
        float separation;
        float impulse;
    };
    struct Pair {
        std::uint64_t lo, hi;
        Collider* a;
        Collider* b;
        std::uint32_t first, count;  // points in raw_ (this step only)
        bool trigger;
        bool entered;
        bool dead;
    };
    enum class Kind : std::uint8_t { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        std::uint32_t index;  // into tracked_ (Enter, Stay) or exits_ (Exit)
    };

    void DeliverPair(Pair& p, Kind kind);
    void DeliverSide(Collider& self, Collider& other, const Pair& p, Kind kind, bool selfIsA);
    void Enter() { ++busy_; }
    void Leave();

    std::vector<Raw> raw_;
    std::vector<Pair> current_;
    std::vector<Pair> tracked_;
    std::vector<Pair> exits_;
    std::vector<Event> events_;
    std::vector<ContactPoint> scratch_;
    std::vector<std::unique_ptr<ColliderState>> retiredColliders_;
    std::vector<std::unique_ptr<BodyState>> retiredBodies_;
    int busy_ = 0;
    bool dispatching_ = false;
};

}  // namespace detail
}  // namespace wk
