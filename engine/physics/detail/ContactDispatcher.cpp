/*
 * Turns the contact points of one physics step into ordered callbacks on game objects. Gather
 * flattens the manifolds into raw_, sorts them by collider pair and folds them into current_;
 * Dispatch merges that list with tracked_, the pairs of the step before, and delivers the events
 * to both sides. raw_ has to stay unchanged until Dispatch ends, since pairs refer to their points
 * by index. Pairs removed during Dispatch are only marked dead, so the indices in use stay valid.
 */
#include "engine/physics/detail/ContactDispatcher.h"

#include <algorithm>
#include <span>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace wk::detail {
namespace {
// Manifold points farther apart than this are near misses, not contacts.
constexpr float kContactOffset = 0.01f;

// Must order pairs exactly as the sort in Gather does, or the merge in Dispatch would miss matches
// and report false Enter and Exit events.
bool KeyLess(std::uint64_t alo, std::uint64_t ahi, std::uint64_t blo, std::uint64_t bhi) {
    return alo != blo ? alo < blo : ahi < bhi;
}
}  // namespace

// In a compound the index picks the child's collider, and an index out of range, such as -1, gives
// null.
Collider* ObjectInfo::Resolve(int index) const {
    if (body && body->compound) {
        if (index < 0 || index >= static_cast<int>(body->colliders.size())) return nullptr;
        return body->colliders[static_cast<std::size_t>(index)];
    }
    return single;
}

const std::vector<Behaviour*>& Receivers::For(GameObject& object) {
    const auto& comps = object.components();
    bool same = comps.size() == ids_.size();
    for (std::size_t i = 0; same && i < comps.size(); ++i) same = comps[i]->InstanceId() == ids_[i];
    if (!same) {
        ids_.clear();
        list_.clear();
        for (const auto& c : comps) {
            ids_.push_back(c->InstanceId());
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) list_.push_back(b);
        }
    }
    return list_;
}

void ContactDispatcher::Gather(btDispatcher& dispatcher) {
    raw_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    std::uint32_t seq = 0;
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* mf = dispatcher.getManifoldByIndexInternal(m);
        const int n = mf->getNumContacts();
        if (n == 0) continue;
        const auto* i0 = static_cast<const ObjectInfo*>(mf->getBody0()->getUserPointer());
        const auto* i1 = static_cast<const ObjectInfo*>(mf->getBody1()->getUserPointer());
        if (!i0 || !i1) continue;
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = mf->getContactPoint(k);
            if (pt.getDistance() > kContactOffset) continue;
            Collider* c0 = i0->Resolve(pt.m_index0);
            Collider* c1 = i1->Resolve(pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const Vec3 mid = ToVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal is on body 1, pointing towards body 0.
            Vec3 n01 = ToVec(pt.m_normalWorldOnB);
            const std::uint64_t id0 = c0->InstanceId(), id1 = c1->InstanceId();
            Raw r;
            // The lower id becomes a, whichever body Bullet put first. If c0 has id 7 and c1 id 3,
            // the pair is stored as (3, 7) with a = c1, and the normal is negated so that it still
            // points from b to a.
            if (id0 < id1) {
                r = {id0, id1, c0, c1, seq++, mid, n01, pt.getDistance(), pt.getAppliedImpulse()};
            } else {
                r = {id1, id0, c1, c0, seq++, mid, -n01, pt.getDistance(), pt.getAppliedImpulse()};
            }
            raw_.push_back(r);
        }
    }
    std::sort(raw_.begin(), raw_.end(), [](const Raw& x, const Raw& y) {
        if (x.lo != y.lo) return x.lo < y.lo;
        if (x.hi != y.hi) return x.hi < y.hi;
        return x.seq < y.seq;
    });
    current_.clear();
    // Each run of equal keys becomes one pair, even when its points came from several manifolds.
    // Keys (2,5), (2,5), (3,4) give one pair with first 0 and count 2 and another with first 2 and
    // count 1.
    for (std::uint32_t i = 0; i < raw_.size();) {
        std::uint32_t j = i + 1;
        while (j < raw_.size() && raw_[j].lo == raw_[i].lo && raw_[j].hi == raw_[i].hi) ++j;
        const Raw& r = raw_[i];
        current_.push_back({r.lo, r.hi, r.a, r.b, i, j - i, r.a->isTrigger() || r.b->isTrigger(), false, false});
        i = j;
    }
}

void ContactDispatcher::Dispatch() {
    events_.clear();
    exits_.clear();
    std::size_t i = 0, j = 0;
    // Both lists are sorted, so one pass is enough: a key found only in current_ is an Enter, one
    // only in tracked_ an Exit, and one in both a Stay.
    while (i < current_.size() || j < tracked_.size()) {
        if (j == tracked_.size() ||
            (i < current_.size() && KeyLess(current_[i].lo, current_[i].hi, tracked_[j].lo, tracked_[j].hi))) {
            events_.push_back({Kind::Enter, static_cast<std::uint32_t>(i)});
            ++i;
        } else if (i == current_.size() || KeyLess(tracked_[j].lo, tracked_[j].hi, current_[i].lo, current_[i].hi)) {
            if (tracked_[j].entered) {
                exits_.push_back(tracked_[j]);
                events_.push_back({Kind::Exit, static_cast<std::uint32_t>(exits_.size() - 1)});
            }
            ++j;
        } else {
            current_[i].entered = tracked_[j].entered;
            events_.push_back({Kind::Stay, static_cast<std::uint32_t>(i)});
            ++i;
            ++j;
        }
    }
    // After the swap the indices recorded for Enter and Stay point into tracked_. Ended pairs were
    // copied to exits_ because their old list is overwritten by the next Gather.
    tracked_.swap(current_);

    Enter();
    dispatching_ = true;
    for (std::size_t e = 0; e < events_.size(); ++e) {
        const Event ev = events_[e];
        if (ev.kind == Kind::Exit) {
            Pair p = exits_[ev.index];
            p.count = 0;
            DeliverPair(p, Kind::Exit);
            continue;
        }
        Pair& p = tracked_[ev.index];
        if (p.dead) continue;
        // Set before the callbacks, so that a collider removed inside its own Enter still gets a
        // matching Exit from OnColliderRemoved.
        if (ev.kind == Kind::Enter) p.entered = true;
        DeliverPair(p, ev.kind);
    }
    dispatching_ = false;
    std::erase_if(tracked_, [](const Pair& p) { return p.dead; });
    Leave();
}

void ContactDispatcher::OnColliderRemoved(Collider& c) {
    // Copy the affected pairs out first: the Exit callbacks may remove more colliders.
    std::vector<Pair> ended;
    for (Pair& p : tracked_) {
        if (p.dead || (p.a != &c && p.b != &c)) continue;
        if (p.entered) ended.push_back(p);
        // Marked before any callback runs, so a nested removal cannot end the same pair twice.
        p.dead = true;
    }
    // During Dispatch the list must keep its size, because events hold indices into it; Dispatch
    // erases the dead pairs afterwards.
    if (!dispatching_) std::erase_if(tracked_, [](const Pair& p) { return p.dead; });
    if (ended.empty()) return;
    Enter();
    for (Pair& p : ended) {
        p.count = 0;
        DeliverPair(p, Kind::Exit);
    }
    Leave();
}

void ContactDispatcher::DeliverPair(Pair& p, Kind kind) {
    Collider& a = *p.a;
    Collider& b = *p.b;
    DeliverSide(a, b, p, kind, true);
    // A callback on the first side may have ended this contact (its Exit went to both).
    if (kind != Kind::Exit && p.dead) return;
    DeliverSide(b, a, p, kind, false);
}

void ContactDispatcher::DeliverSide(Collider& self, Collider& other, const Pair& p, Kind kind, bool selfIsA) {
    ColliderState* ss = self.state_.get();
    if (!ss) return;  // left the world earlier in these callbacks
    Rigidbody* selfBody = ss->owner;
    BodyState* selfBodyState = selfBody ? selfBody->state_.get() : nullptr;

    GameObject& selfObject = self.gameObject();
    // A collider on another object than its body also reports to the body's object; when both are
    // the same object this stays null, so nothing is delivered twice.
    GameObject* bodyObject =
        (selfBodyState && &selfBody->gameObject() != &selfObject) ? &selfBody->gameObject() : nullptr;

    Collision collision;
    if (!p.trigger) {
        Rigidbody* otherBody = other.state_ ? other.state_->owner : nullptr;
        const BodyState* otherBodyState = otherBody ? otherBody->state_.get() : nullptr;
        collision.collider = &other;
        collision.rigidbody = otherBodyState ? otherBody : nullptr;
        collision.gameObject = &other.gameObject();
        collision.transform = collision.rigidbody ? &otherBody->transform() : &other.transform();
        // A side without a body in the world counts as standing still: a body falling at (0,-5,0)
        // onto scenery sees a relative velocity of (0,5,0).
        const Vec3 vSelf = selfBodyState ? selfBodyState->preStepVelocity : Vec3{0.0f};
        const Vec3 vOther = otherBodyState ? otherBodyState->preStepVelocity : Vec3{0.0f};
        collision.relativeVelocity = vOther - vSelf;
        if (kind != Kind::Exit && p.count > 0) {
            scratch_.clear();
            // Stored normals point from b to a, so the sign makes each side see normals, and the
            // summed impulse, pointing towards itself.
            const float sign = selfIsA ? 1.0f : -1.0f;
            for (std::uint32_t k = p.first; k < p.first + p.count; ++k) {
                const Raw& r = raw_[k];
                const Vec3 n = r.normal * sign;
                scratch_.push_back({r.point, n, r.separation, &self, &other});
                collision.impulse += n * r.impulse;
            }
            // The span refers to scratch_, which later deliveries reuse, so a callback that wants
            // to keep the points must copy them.
            collision.contacts = std::span<const ContactPoint>(scratch_.data(), scratch_.size());
        }
    }

    auto deliver = [&](GameObject& object, Receivers& receivers) {
        if (!object.activeInHierarchy() || !object.IsAlive()) return;
        const std::vector<Behaviour*>& list = receivers.For(object);
        // Index loop: a callback may add components (the cache then refreshes next time).
        for (std::size_t i = 0; i < list.size(); ++i) {
            Behaviour* beh = list[i];
            if (!beh->IsAlive() || !object.activeInHierarchy()) continue;
            if (p.trigger) {
                switch (kind) {
                    case Kind::Enter: beh->OnTriggerEnter(other); break;
                    case Kind::Stay: beh->OnTriggerStay(other); break;
                    case Kind::Exit: beh->OnTriggerExit(other); break;
                }
            } else {
                switch (kind) {
                    case Kind::Enter: beh->OnCollisionEnter(collision); break;
                    case Kind::Stay: beh->OnCollisionStay(collision); break;
                    case Kind::Exit: beh->OnCollisionExit(collision); break;
                }
            }
        }
    };
    deliver(selfObject, ss->receivers);
    if (bodyObject) {
        // The body may have left the world during the first round.
        if (BodyState* bs = selfBody->state_.get()) deliver(*bodyObject, bs->receivers);
    }
}

// With no callbacks running, the state is simply freed when this function returns.
void ContactDispatcher::Retire(std::unique_ptr<ColliderState> state) {
    if (busy_ > 0) retiredColliders_.push_back(std::move(state));
}

void ContactDispatcher::Retire(std::unique_ptr<BodyState> state) {
    if (busy_ > 0) retiredBodies_.push_back(std::move(state));
}

void ContactDispatcher::Leave() {
    // Nested calls only lower the count; parked states are freed when the outermost one leaves, as
    // a DeliverSide further up the call stack may still be using their receivers.
    if (--busy_ > 0) return;
    retiredColliders_.clear();
    retiredBodies_.clear();
}

void ContactDispatcher::Clear() {
    tracked_.clear();
    current_.clear();
    raw_.clear();
}

}  // namespace wk::detail
