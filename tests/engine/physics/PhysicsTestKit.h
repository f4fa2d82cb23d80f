// Shared helpers for the physics tests: ground, bodies and a behaviour that records the
// contact and trigger callbacks it receives.
#pragma once

#include <string>
#include <vector>

#include "engine/geometry/HeightField.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Engine.h"

namespace wk::test {

// Records callbacks as "Enter:other", "Stay:other", "Exit:other" (collisions) and
// "TEnter:other" ... (triggers), plus the last collision's data.
class ContactLog : public Behaviour {
public:
    // Kept in order of arrival, so tests can check the first and last event as well as the counts.
    std::vector<std::string> events;
    // Its contacts list is always empty, since Note clears it. Use lastThisCollider and lastNormal
    // for what came from the first contact point.
    Collision last;
    Collider* lastThisCollider = nullptr;
    // Keeps its earlier value when a callback brings no contact points, whereas lastThisCollider
    // goes back to null.
    Vec3 lastNormal{0.0f};

    int Count(const std::string& e) const {
        int n = 0;
        for (const auto& s : events)
            if (s == e) ++n;
        return n;
    }
    // rfind with position 0 can match only at the start, so "Enter" counts "Enter:box" but not
    // "TEnter:box".
    int CountPrefix(const std::string& prefix) const {
        int n = 0;
        for (const auto& s : events)
            if (s.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    void OnCollisionEnter(const Collision& c) override { Note("Enter", c); }
    void OnCollisionStay(const Collision& c) override { Note("Stay", c); }
    void OnCollisionExit(const Collision& c) override { Note("Exit", c); }
    // Trigger callbacks add an event and leave the last collision's data alone.
    void OnTriggerEnter(Collider& o) override { events.push_back("TEnter:" + o.gameObject().name()); }
    void OnTriggerStay(Collider& o) override { events.push_back("TStay:" + o.gameObject().name()); }
    void OnTriggerExit(Collider& o) override { events.push_back("TExit:" + o.gameObject().name()); }

private:
    // The other object's name is copied into the event, so the log stays readable after that
    // object is destroyed.
    void Note(const char* kind, const Collision& c) {
        events.push_back(std::string(kind) + ":" + c.gameObject->name());
        last = c;
        lastThisCollider = c.contacts.empty() ? nullptr : c.contacts[0].thisCollider;
        if (!c.contacts.empty()) lastNormal = c.contacts[0].normal;
        last.contacts = {};  // the points die with the callback
    }
};

// The slab is 1 m thick and centred half a metre below topY, which puts its upper face exactly at
// topY. It reaches 20 m from the origin along x and z and has no rigidbody, so it stays put.
inline GameObject* MakeGround(Engine& e, float topY = 0.0f, const std::string& name = "ground") {
    GameObject* g = e.CreateObject(name);
    g->transform().SetPosition({0.0f, topY - 0.5f, 0.0f});
    g->AddComponent<BoxCollider>(Vec3{40.0f, 1.0f, 40.0f});
    return g;
}

// pos is the centre of the cube: with size 1 it rests on a ground at 0 when y is 0.5.
inline GameObject* MakeBox(Engine& e, const std::string& name, const Vec3& pos, float size = 1.0f) {
    GameObject* o = e.CreateObject(name);
    o->transform().SetPosition(pos);
    o->AddComponent<BoxCollider>(Vec3{size});
    o->AddComponent<Rigidbody>();
    return o;
}

// Each step is 0.02 s, so 50 of them make one second of simulated time.
inline void Steps(Engine& e, int n) {
    for (int i = 0; i < n; ++i) e.Step(0.02f);
}

}  // namespace wk::test
