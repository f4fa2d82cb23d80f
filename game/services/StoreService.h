// StoreService: the game's local in-app store. The points page asks it to buy a product;
// after `purchaseSeconds` of real time it answers through onPurchaseComplete (success,
// product id, error text) as a store's purchase callback would: the session controller
// grants completed purchases and closes the waiting popup in every case. Unknown products
// always fail. Every request is logged and kept for inspection.
//
// Process-wide; pending purchases are answered by the ServiceMessageReceiver of the
// running engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/services/ReplyQueue.h"
#include "game/services/ServiceOutcome.h"

namespace wk {

class StoreService {
public:
    StoreService() = delete;

    struct Request {
        std::string productId;
        ServiceOutcome outcome = ServiceOutcome::kComplete;
        bool answered = false;
    };

    // The products this store sells (the point packs and the value pack).
    static constexpr const char* kProducts[] = {"PACK_1", "PACK_2", "PACK_3", "VALUE_PACK"};
    static constexpr const char* kUnknownProductError = "unknown product";
    static constexpr const char* kFailedError = "the purchase was declined";

    static inline float purchaseSeconds = 1.0f;
    static inline Event<bool, std::string, std::string> onPurchaseComplete;

    static void SetOutcome(ServiceOutcome outcome) { outcome_ = outcome; }
    static ServiceOutcome Outcome() { return outcome_; }
    static bool IsKnownProduct(std::string_view productId);
    // The price the store shows for a product (empty for an unknown one).
    static std::string PriceText(std::string_view productId);

    static void BuyProduct(std::string_view productId);
    static void Tick(float seconds);
    static void FinishPending() { Tick(1e9f); }
    static int PendingCount();

    static const std::vector<Request>& Requests() { return requests_; }
    static void Reset();

private:
    static void Answer(std::size_t request);

    static inline ServiceOutcome outcome_ = ServiceOutcome::kComplete;
    static inline std::vector<Request> requests_;
    static inline ReplyQueue pending_;
};

}  // namespace wk
