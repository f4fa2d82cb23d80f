// ServiceOutcome: names for the log.
#include "game/services/ServiceOutcome.h"

namespace wk {

const char* ServiceOutcomeName(ServiceOutcome outcome) {
    switch (outcome) {
        case ServiceOutcome::kComplete: return "complete";
        case ServiceOutcome::kFail: return "fail";
        case ServiceOutcome::kNoAnswer: return "no answer";
    }
    return "?";
}

}  // namespace wk
