// StoreService: requests, the purchases in progress and their answers.
#include "game/services/StoreService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/services/ServiceMessageReceiver.h"

namespace wk {

bool StoreService::IsKnownProduct(std::string_view productId) {
    // Comparing a string_view with a char pointer compares the text, not the addresses; case
    // counts.
    return std::any_of(std::begin(kProducts), std::end(kProducts), [&](const char* p) { return productId == p; });
}

// The ids here are written out apart from kProducts, so a new product needs an entry in both
// places.
std::string StoreService::PriceText(std::string_view productId) {
    if (productId == "PACK_1") return "¥6";
    if (productId == "PACK_2") return "¥12";
    if (productId == "PACK_3") return "¥25";
    if (productId == "VALUE_PACK") return "¥18";
    return {};
}

void StoreService::BuyProduct(std::string_view productId) {
    // An unknown product fails whatever outcome was set, even kNoAnswer, so its buyer still gets
    // an answer after purchaseSeconds.
    const ServiceOutcome outcome = IsKnownProduct(productId) ? outcome_ : ServiceOutcome::kFail;
    requests_.push_back(Request{std::string(productId), outcome, false});
    Log::Info(Str() << "StoreService: asked to buy '" << productId << "' (" << ServiceOutcomeName(outcome) << ")");
    if (outcome == ServiceOutcome::kNoAnswer) return;
    pending_.Add(requests_.size() - 1, purchaseSeconds);
    ServiceMessageReceiver::EnsureInstalled();
}

void StoreService::Tick(float seconds) { pending_.Tick(seconds, Answer); }

int StoreService::PendingCount() { return pending_.Count(); }

void StoreService::Answer(std::size_t index) {
    if (index >= requests_.size()) return;
    requests_[index].answered = true;
    // A copy, because a subscriber may call BuyProduct again and the push_back can move the stored
    // requests.
    const Request request = requests_[index];
    const bool success = request.outcome == ServiceOutcome::kComplete;
    // The request keeps only kFail, so the product is looked up again to choose the text: a known
    // id gives kFailedError, any other kUnknownProductError.
    const std::string error =
        success ? std::string() : (IsKnownProduct(request.productId) ? kFailedError : kUnknownProductError);
    Log::Info(Str() << "StoreService: purchase of '" << request.productId << "' "
                    << (success ? "completed" : "failed: " + error));
    // Raised for success and failure alike, so a listener must read the first argument before
    // granting anything.
    onPurchaseComplete.Raise(success, request.productId, error);
}

// Subscribers of onPurchaseComplete are not touched and keep listening after a reset.
void StoreService::Reset() {
    outcome_ = ServiceOutcome::kComplete;
    purchaseSeconds = 1.0f;
    requests_.clear();
    pending_.Clear();
}

}  // namespace wk
