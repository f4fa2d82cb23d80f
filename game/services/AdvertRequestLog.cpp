// AdvertRequestLog: counts and logs advert requests.
#include "game/services/AdvertRequestLog.h"

#include "engine/core/Log.h"

namespace wk {

void AdvertRequestLog::Request(AdvertKind kind) {
    static constexpr const char* kNames[] = {"interstitial (black)", "interstitial (white)", "box"};
    ++counts_[static_cast<int>(kind)];
    Log::Debug(Str() << "Advert requested: " << kNames[static_cast<int>(kind)]);
}

}  // namespace wk
