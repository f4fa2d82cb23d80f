/*
 * Gives each object an id counted up from 1 and its own life token; Destroy does nothing for null
 * or without a current engine.
 */
#include "engine/scene/Object.h"

#include "engine/scene/Engine.h"

namespace wk {
namespace {
std::uint64_t NextId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

Object::Object() : id_(NextId()), token_(std::make_shared<int>(0)) {}
Object::~Object() = default;

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    if (Engine* engine = Engine::Current()) engine->Destroy(object, delay);
}

}  // namespace wk
