// RewardedVideoService: requests, the playing videos and the message handlers.
#include "game/services/RewardedVideoService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/services/ServiceMessageReceiver.h"

namespace wk {

// The request is stored first and its index is what waits in pending_; Tick later passes that
// index to Answer. The outcome is copied in now, so a later SetOutcome does not change a video
// already playing.
void RewardedVideoService::ShowRewardedVideo(std::string_view callbackName) {
    requests_.push_back(Request{std::string(callbackName), outcome_, false});
    Log::Info(Str() << "RewardedVideoService: asked for a rewarded video, reply '" << callbackName << "' ("
                    << ServiceOutcomeName(outcome_) << ")");
    // Such a request stays in requests_ with answered false and never enters pending_, so
    // PendingCount and FinishPending pass over it too.
    if (outcome_ == ServiceOutcome::kNoAnswer) return;
    pending_.Add(requests_.size() - 1, videoSeconds);
    ServiceMessageReceiver::EnsureInstalled();
}

void RewardedVideoService::RegisterMessageHandler(std::string_view name, const void* owner,
                                                  std::function<void()> handler) {
    // A null owner matches whoever registered the name. Clearing it first leaves at most one
    // handler per name, so the first match in Answer is the only one.
    UnregisterMessageHandler(name, nullptr);
    handlers_.push_back(Handler{std::string(name), owner, std::move(handler)});
}

void RewardedVideoService::UnregisterMessageHandler(std::string_view name, const void* owner) {
    std::erase_if(handlers_, [&](const Handler& h) { return h.name == name && (!owner || h.owner == owner); });
}

bool RewardedVideoService::HasMessageHandler(std::string_view name) {
    return std::any_of(handlers_.begin(), handlers_.end(), [&](const Handler& h) { return h.name == name; });
}

void RewardedVideoService::Tick(float seconds) { pending_.Tick(seconds, Answer); }

int RewardedVideoService::PendingCount() { return pending_.Count(); }

void RewardedVideoService::Answer(std::size_t index) {
    // Tick collects all due indices before answering, so a handler that calls Reset empties
    // requests_ while later indices of the same batch are still to come.
    if (index >= requests_.size()) return;
    requests_[index].answered = true;
    const Request request = requests_[index];  // a handler may ask for another video
    if (request.outcome == ServiceOutcome::kFail) {
        ++failed_;
        Log::Info(Str() << "RewardedVideoService: the video for '" << request.callbackName
                        << "' failed to play; nothing is granted");
        return;
    }
    // Counted before the handler lookup, so a finished video counts even when nothing listens for
    // it.
    ++completed_;
    auto it = std::find_if(handlers_.begin(), handlers_.end(),
                           [&](const Handler& h) { return h.name == request.callbackName; });
    if (it == handlers_.end()) {
        Log::Info(Str() << "RewardedVideoService: video finished, but nothing listens for '" << request.callbackName
                        << "'");
        return;
    }
    std::function<void()> call = it->call;  // the handler may unregister itself
    Log::Info(Str() << "RewardedVideoService: video finished, reply '" << request.callbackName << "'");
    call();
}

void RewardedVideoService::Reset() {
    outcome_ = ServiceOutcome::kComplete;
    videoSeconds = 2.0f;
    requests_.clear();
    pending_.Clear();
    // Registrations go too, so a page that lives on across a Reset has to register again.
    handlers_.clear();
    completed_ = 0;
    failed_ = 0;
}

}  // namespace wk
