/*
 * Finds the running engine and hands out its PhysicsWorld, which is added on first use.
 */
#include "engine/physics/Physics.h"

#include <cassert>

#include "engine/scene/Engine.h"

namespace wk {

PhysicsWorld& Physics::World() {
    Engine* engine = Engine::Current();
    assert(engine && "Physics needs a running Engine; create one before querying the world");
    return PhysicsWorld::Of(*engine);
}

}  // namespace wk
