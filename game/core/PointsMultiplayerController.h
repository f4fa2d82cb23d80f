// PointsMultiplayerController: the timed "double points" bonus. The multiplier and the
// moment the period ends are kept in the preference store, so a period survives restarts
// and runs on the wall clock (wk::LocalClock), not on game time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/LocalClock.h"

namespace wk {

class PointsMultiplayerController {
public:
    PointsMultiplayerController() = delete;

    // Plain entries of the preference store.
    static constexpr const char* kActiveKey = "pointsMultActive";
    static constexpr const char* kExpiryKey = "pointsMultExpiry";

    // Length of a bonus period; set once per process by the skin selector.
    static inline int timeInMinutesFor2X = 10;
    static inline float maxDuration = 0.0f;  // seconds

    // The running period's multiplier, or -1 when no period runs. An ended or unreadable
    // period is removed from the store here.
    static int GetMultiplayer();
    // Points earned now: the multiplier applies to earnings (1 or more), never to costs.
    static int64_t Apply(int64_t units);
    // The stored end of the period; now when none (or none readable) is stored.
    static WallTime GetExpiryDateTime();
    // Starts (or restarts) a period of maxDuration seconds from now.
    static void SetMultiplayer(int multiplier);
    static void SetReskinDetails(int bonusTime);

    // The stored text form of a moment: local time as "MM/DD/YYYY HH:MM:SS" (month, day,
    // four-digit year, 24-hour clock), the short date and long time of the usual US
    // layout. It is fixed rather than taken from the user's locale so that a change of
    // locale cannot make a stored period unreadable. Sub-second parts are dropped.
    static std::string FormatLocalTime(WallTime moment);
    // Reads that layout back; nothing for any other text or an impossible date. In the
    // hour repeated when clocks go back the text is ambiguous; the zone rules pick one.
    static std::optional<WallTime> ParseLocalTime(std::string_view text);

    // Back to the values a new process starts with.
    static void ResetProcessWideFields();
};

}  // namespace wk
