// AdvertRequestLog: where the menus' advert requests go until an advert service is part
// of the game: each request is counted by kind and written to the debug log. The game
// never waits for an advert, so nothing else depends on it.
#pragma once

#include <array>

namespace wk {

enum class AdvertKind { kBlack = 0, kWhite = 1, kBox = 2 };

class AdvertRequestLog {
public:
    AdvertRequestLog() = delete;

    static void Request(AdvertKind kind);
    static int Count(AdvertKind kind) { return counts_[static_cast<int>(kind)]; }
    static void Reset() { counts_ = {}; }

private:
    static inline std::array<int, 3> counts_{};
};

}  // namespace wk
