// QueryTriggers: whether a ray cast or overlap query reports trigger colliders.
#pragma once

namespace wk {

enum class QueryTriggers {
    Ignore,   // triggers are invisible to the query (the default everywhere)
    Collide,  // triggers are reported like solid colliders
};

}  // namespace wk
