/*
 * Holds the single TimeState, built at first use, behind the Time accessors.
 */
#include "engine/core/Time.h"

namespace wk {

TimeState& Time::S() {
    static TimeState state;
    return state;
}

}  // namespace wk
