// ServiceMessageReceiver: the object through which the local services answer, once per
// frame on the main thread, in real time (adverts and purchases run over a paused game).
// One lives in each running engine, made on the first request and kept across scene
// loads; it costs nothing while no request is pending.
#pragma once

#include "engine/scene/Behaviour.h"

namespace wk {

class ServiceMessageReceiver : public Behaviour {
public:
    // Makes sure the current engine has a receiver (none without a running engine: the
    // requests then wait for Tick or FinishPending).
    static void EnsureInstalled();

protected:
    void Update() override;
};

}  // namespace wk
