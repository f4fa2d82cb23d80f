/*
 * Keeps a timed points multiplier as two stored entries, the multiplier and the local time at
 * which its period ends. SetMultiplayer writes both, using the length that SetReskinDetails left
 * in maxDuration, so the length has to be set first. Apply asks GetMultiplayer on each earning,
 * and that read also clears a period that has ended. Times pass through one fixed text layout,
 * written by FormatLocalTime and read by ParseLocalTime.
 */
#include "game/core/PointsMultiplayerController.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace wk {
namespace {

constexpr const char* kLayout = "%m/%d/%Y %H:%M:%S";

// A period longer than this is a bad setting, not a wish; it also keeps the clock
// arithmetic far from overflow.
constexpr double kLongestPeriodSeconds = 100.0 * 365 * 24 * 3600;

}  // namespace

std::string PointsMultiplayerController::FormatLocalTime(WallTime moment) {
    // Flooring drops the fraction towards the past, before 1970 as well.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(moment));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {};
    char text[64];
    const size_t length = std::strftime(text, sizeof text, kLayout, &local);
    return std::string(text, length);
}

std::optional<WallTime> PointsMultiplayerController::ParseLocalTime(std::string_view text) {
    const std::string copy(text);  // strptime needs a terminated string
    std::tm local{};
    const char* end = strptime(copy.c_str(), kLayout, &local);
    if (!end || *end != '\0') return std::nullopt;
    // mktime normalises its argument in place, so the fields as read are kept for the comparison
    // below.
    const std::tm parsed = local;
    local.tm_isdst = -1;  // let the zone rules decide whether summer time applied
    const std::time_t seconds = std::mktime(&local);
    // -1 is how mktime reports failure, so the one real moment with that value is refused too.
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    // mktime quietly rolls "02/30" over into March; such a date was never written by us.
    if (local.tm_year != parsed.tm_year || local.tm_mon != parsed.tm_mon || local.tm_mday != parsed.tm_mday) {
        return std::nullopt;
    }
    return std::chrono::system_clock::from_time_t(seconds);
}

int PointsMultiplayerController::GetMultiplayer() {
    PreferenceStore& store = PreferenceStore::Current();
    if (!store.HasKey(kExpiryKey)) return -1;
    const std::string text = store.GetString(kExpiryKey);
    const std::optional<WallTime> expiry = ParseLocalTime(text);
    // The end second itself still counts; a missing multiplier entry reads as -1, the same as no
    // period.
    if (expiry && *expiry >= LocalClock::Current().Now()) return store.GetInt(kActiveKey, -1);
    if (!expiry) {
        Log::Warning(Str() << "Points multiplier: cannot read the stored end of the bonus period (\"" << text
                           << "\"); treating the period as over");
    }
    // Both entries go together, so no multiplier outlives its period.
    store.DeleteKey(kActiveKey);
    store.DeleteKey(kExpiryKey);
    store.Flush();
    return -1;
}

WallTime PointsMultiplayerController::GetExpiryDateTime() {
    const WallTime now = LocalClock::Current().Now();
    PreferenceStore& store = PreferenceStore::Current();
    if (!store.HasKey(kExpiryKey)) return now;
    return ParseLocalTime(store.GetString(kExpiryKey)).value_or(now);
}

void PointsMultiplayerController::SetMultiplayer(int multiplier) {
    const double seconds = std::clamp(static_cast<double>(maxDuration), -kLongestPeriodSeconds, kLongestPeriodSeconds);
    const WallTime expiry = LocalClock::Current().Now() +
                            std::chrono::duration_cast<WallTime::duration>(std::chrono::duration<double>(seconds));
    PreferenceStore& store = PreferenceStore::Current();
    store.SetInt(kActiveKey, multiplier);
    store.SetString(kExpiryKey, FormatLocalTime(expiry));
    store.Flush();
}

void PointsMultiplayerController::SetReskinDetails(int bonusTime) {
    timeInMinutesFor2X = bonusTime;
    // Minutes become seconds: 10 gives 600.
    maxDuration = static_cast<float>(bonusTime) * 60.0f;
}

void PointsMultiplayerController::ResetProcessWideFields() {
    timeInMinutesFor2X = 10;
    maxDuration = 0.0f;
}

int64_t PointsMultiplayerController::Apply(int64_t units) {
    // Costs and zero return before the store is read.
    if (units < 1) return units;
    const int multiplier = GetMultiplayer();
    // Both -1 (no period) and 1 leave the amount alone; 50 points under a multiplier of 2 become
    // 100.
    return multiplier >= 2 ? units * multiplier : units;
}

}  // namespace wk
