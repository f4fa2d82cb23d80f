// ApplicationQuit: the quit seam.
#include "game/session/ApplicationQuit.h"

#include <utility>

#include "engine/core/Log.h"

namespace wk {

void ApplicationQuit::Quit() {
    // Counted before the handler runs, so a handler that reads quitRequests() already finds this
    // request in the total.
    ++requests_;
    if (handler_) {
        handler_();
    } else {
        Log::Info("ApplicationQuit: quit requested (no platform handler installed)");
    }
}

std::function<void()> ApplicationQuit::SetHandler(std::function<void()> handler) {
    // The old handler goes back to the caller, who can reinstall it later.
    return std::exchange(handler_, std::move(handler));
}

int ApplicationQuit::quitRequests() { return requests_; }

void ApplicationQuit::ResetForTests() {
    requests_ = 0;
    handler_ = nullptr;
}

}  // namespace wk
