// ServiceOutcome: how the game's local stand-ins for the outside services (rewarded
// videos, store purchases) answer a request. A real service decides this itself; the
// local ones are told, so the game can be played and tested through every answer.
#pragma once

namespace wk {

enum class ServiceOutcome {
    kComplete,  // the video was watched to the end / the purchase went through
    kFail,      // the service answers with a failure
    kNoAnswer,  // the request is logged and never answered (a service that hangs)
};

const char* ServiceOutcomeName(ServiceOutcome outcome);

}  // namespace wk
