// RewardedVideoService: the game's local rewarded-video advert service. A page asks it to
// show a video under a callback name; when the (imaginary) video has played for
// `videoSeconds` of real time the service answers: on completion it delivers a message of
// that name to the handler registered for it, as the advert platform's native message
// receiver would; on failure it logs the failure and delivers nothing, so nothing is
// granted. Every request is logged and kept for inspection.
//
// Process-wide, like the platform service it stands for. Pending videos are answered by a
// ServiceMessageReceiver in the running engine (installed on the first request); handlers
// are registered per owner, so a page that goes away with its scene removes only its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/ReplyQueue.h"
#include "game/services/ServiceOutcome.h"

namespace wk {

class RewardedVideoService {
public:
    RewardedVideoService() = delete;

    struct Request {
        std::string callbackName;
        ServiceOutcome outcome = ServiceOutcome::kComplete;
        bool answered = false;
    };

    // How long a video "plays" before the service answers (real seconds).
    static inline float videoSeconds = 2.0f;

    static void SetOutcome(ServiceOutcome outcome) { outcome_ = outcome; }
    static ServiceOutcome Outcome() { return outcome_; }

    // Starts a video whose completion is reported under callbackName.
    static void ShowRewardedVideo(std::string_view callbackName);

    // The native message receiver's registrations. A later registration of the same name
    // replaces the earlier one; Unregister removes it only for the owner that made it.
    static void RegisterMessageHandler(std::string_view name, const void* owner, std::function<void()> handler);
    static void UnregisterMessageHandler(std::string_view name, const void* owner);
    static bool HasMessageHandler(std::string_view name);

    // Advances the playing videos by `seconds` and answers those that have ended.
    static void Tick(float seconds);
    // Answers every playing video now.
    static void FinishPending() { Tick(1e9f); }
    static int PendingCount();

    static const std::vector<Request>& Requests() { return requests_; }
    static int CompletedCount() { return completed_; }
    static int FailedCount() { return failed_; }

    // Back to a new process's state (tests, tools playing several sessions).
    static void Reset();

private:
    struct Handler {
        std::string name;
        const void* owner = nullptr;
        std::function<void()> call;
    };
    static void Answer(std::size_t request);

    static inline ServiceOutcome outcome_ = ServiceOutcome::kComplete;
    static inline std::vector<Request> requests_;
    static inline ReplyQueue pending_;
    static inline std::vector<Handler> handlers_;
    static inline int completed_ = 0;
    static inline int failed_ = 0;
};

}  // namespace wk
