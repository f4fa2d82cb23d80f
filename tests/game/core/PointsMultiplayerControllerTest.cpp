/*
 * Checks a timed points bonus whose multiplier and end live as two preference entries, the end as
 * local-time text. A fixture test gives the length in minutes with SetReskinDetails, starts the
 * period with SetMultiplayer, moves a manual clock and reads GetMultiplayer, which also deletes
 * both entries once the end has passed. Time zone, store and clock are fixed by the fixture, so
 * expected texts can be written out exactly. The last two tests use neither store nor clock and
 * check the conversion between moments and text.
 */
#include "game/core/PointsMultiplayerController.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/LocalClock.h"
#include "support/LogCapture.h"
#include "support/TempPrefs.h"

namespace wk {
namespace {

using std::chrono::seconds;
using PMC = PointsMultiplayerController;

// Sets the process's time zone for the scope, so texts of local times are known.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may no longer be valid once the variable changes.
        if (const char* old = getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        // The C library keeps its own copy of the zone rules; tzset makes it read the new TZ.
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty means TZ was not set at all, which is restored by unsetting it; a TZ set to empty text
    // is a different state.
    std::optional<std::string> previous_;
};

// 1'800'000'000 s after the epoch: 2027-01-15 08:00:00 UTC.
const WallTime kStart{seconds{1'800'000'000}};

class PointsMultiplayerControllerTest : public ::testing::Test {
protected:
    PreferenceStore& Store() { return prefs.Store(); }

    ScopedTimeZone zone{"UTC0"};
    test::TempPrefs prefs;
    ManualClock clock{kStart};
    // Declared after the clock it is given, so it is destroyed first and the clock outlives its
    // use.
    ScopedClock useClock{clock};
};

TEST_F(PointsMultiplayerControllerTest, NoPeriodOnANewInstallation) {
    EXPECT_EQ(PMC::GetMultiplayer(), -1);
    // With nothing stored the expiry falls back to the current time, and neither read creates an
    // entry.
    EXPECT_EQ(PMC::GetExpiryDateTime(), kStart);
    EXPECT_TRUE(Store().Entries().empty());
}

TEST_F(PointsMultiplayerControllerTest, APeriodLastsItsLengthThenRemovesItself) {
    struct Case {
        double elapsedSeconds;
        int multiplier;
    };
    // Ten minutes make 600 s. The end itself still belongs to the period: 600 gives 2, and 600.5
    // already gives -1.
    const Case cases[] = {{0, 2}, {1, 2}, {599, 2}, {600, 2}, {600.5, -1}, {601, -1}, {86400, -1}};
    for (const Case& c : cases) {
        Store().DeleteAll();
        clock.Set(kStart);
        PMC::SetReskinDetails(10);
        PMC::SetMultiplayer(2);
        clock.Advance(std::chrono::duration<double>(c.elapsedSeconds));
        EXPECT_EQ(PMC::GetMultiplayer(), c.multiplier) << c.elapsedSeconds;
        // The entries are looked at after GetMultiplayer because that read is what removes them;
        // time passing alone does not touch the store.
        EXPECT_EQ(Store().HasKey("pointsMultActive"), c.multiplier != -1) << c.elapsedSeconds;
        EXPECT_EQ(Store().HasKey("pointsMultExpiry"), c.multiplier != -1) << c.elapsedSeconds;
    }
}

TEST_F(PointsMultiplayerControllerTest, TheEntriesArePlainAndTheExpiryIsLocalTimeText) {
    PMC::SetReskinDetails(10);
    EXPECT_EQ(PMC::timeInMinutesFor2X, 10);
    EXPECT_EQ(PMC::maxDuration, 600.0f);
    PMC::SetMultiplayer(3);
    EXPECT_EQ(Store().Entries(), (std::vector<PreferenceStore::Entry>{{"pointsMultActive", "3"},
                                                                      {"pointsMultExpiry", "01/15/2027 08:10:00"}}));
    EXPECT_EQ(PMC::GetExpiryDateTime(), kStart + seconds(600));
}

TEST_F(PointsMultiplayerControllerTest, WithoutALengthThePeriodEndsAtOnce) {
    PMC::SetMultiplayer(2);
    // No length was set, so the end equals the start, 08:00:00. As the end still counts, the clock
    // has to move on before the bonus is gone.
    EXPECT_EQ(Store().GetString("pointsMultExpiry"), "01/15/2027 08:00:00");
    EXPECT_EQ(PMC::GetExpiryDateTime(), kStart);
    clock.Advance(seconds(1));
    EXPECT_EQ(PMC::GetMultiplayer(), -1);
}

TEST_F(PointsMultiplayerControllerTest, ANewPeriodRestartsFromNow) {
    PMC::SetReskinDetails(10);
    PMC::SetMultiplayer(2);
    clock.Advance(seconds(500));
    PMC::SetMultiplayer(3);
    clock.Advance(seconds(500));
    // 1000 s after the first start, the first period would have ended at 600 s, but the second is
    // only 500 s old. The next 101 s bring it to 601 s.
    EXPECT_EQ(PMC::GetMultiplayer(), 3);
    clock.Advance(seconds(101));
    EXPECT_EQ(PMC::GetMultiplayer(), -1);
}

TEST_F(PointsMultiplayerControllerTest, APeriodSurvivesARestart) {
    PMC::SetReskinDetails(10);
    PMC::SetMultiplayer(2);
    prefs.Relaunch();
    EXPECT_EQ(PMC::maxDuration, 0.0f) << "the length is set again by each launch";
    clock.Advance(seconds(300));
    EXPECT_EQ(PMC::GetMultiplayer(), 2);
}

TEST_F(PointsMultiplayerControllerTest, AnExpiryWithoutAMultiplierIsNoBonus) {
    // 09:00:00 is 3600 s after the start, so the later advance of 3601 s is one second past it.
    Store().SetString("pointsMultExpiry", "01/15/2027 09:00:00");
    EXPECT_EQ(PMC::GetMultiplayer(), -1);
    EXPECT_TRUE(Store().HasKey("pointsMultExpiry")) << "the period has not ended yet";
    clock.Advance(seconds(3601));
    EXPECT_EQ(PMC::GetMultiplayer(), -1);
    EXPECT_TRUE(Store().Entries().empty());
}

TEST_F(PointsMultiplayerControllerTest, AnUnreadableExpiryEndsThePeriod) {
    const char* texts[] = {
        "garbage",
        "",
        "13/01/2027 10:00:00",
        "02/30/2027 10:00:00",
        "01/15/2027 25:00:00",
        "2027-01-15 08:10:00",
        "01/15/2027 08:10:00 extra",
        "01/15/2027",
        "1/15/27 8:10 AM",
    };
    for (const char* text : texts) {
        Store().SetInt("pointsMultActive", 2);
        Store().SetString("pointsMultExpiry", text);
        // Reading the expiry alone yields the current time and leaves the entries in place. The
        // log capture starts after this call, so the one warning counted below comes from
        // GetMultiplayer.
        EXPECT_EQ(PMC::GetExpiryDateTime(), kStart) << text;
        test::LogCapture log;
        EXPECT_EQ(PMC::GetMultiplayer(), -1) << text;
        EXPECT_TRUE(Store().Entries().empty()) << text;
        EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1u) << text << "\n" << log.Text();
    }
    // An expiry stored as another kind is just as unreadable.
    Store().SetInt("pointsMultActive", 2);
    Store().SetInt("pointsMultExpiry", 5);
    test::LogCapture log;
    EXPECT_EQ(PMC::GetMultiplayer(), -1);
    EXPECT_TRUE(Store().Entries().empty());
}

// Written and read with the same rules, a local date and time survives to the second in
// every zone, summer time included.
TEST(PointsMultiplayerControllerTimeTextTest, LocalTimesRoundTripToTheSecond) {
    const char* zones[] = {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0",
                           "NZST-12NZDT,M9.5.0,M4.1.0/3", "IST-5:30"};
    for (const char* zoneName : zones) {
        ScopedTimeZone zone(zoneName);
        // The step of 25,213 s does not divide a day, so the sampled time of day keeps shifting,
        // and 366 days take in both clock changes of a summer-time zone. Starting from real
        // moments, no text falls in the hour skipped in spring.
        for (WallTime t = kStart; t < kStart + seconds(366 * 86400); t += seconds(7 * 3600 + 13)) {
            const std::string text = PMC::FormatLocalTime(t);
            const std::optional<WallTime> back = PMC::ParseLocalTime(text);
            ASSERT_TRUE(back.has_value()) << zoneName << " " << text;
            EXPECT_EQ(PMC::FormatLocalTime(*back), text) << zoneName;
            // In the hour repeated when clocks go back the text names two moments.
            const bool ambiguous =
                PMC::FormatLocalTime(t - seconds(3600)) == text || PMC::FormatLocalTime(t + seconds(3600)) == text;
            if (!ambiguous) {
                EXPECT_EQ(*back, t) << zoneName << " " << text;
            }
        }
        const WallTime withFraction = kStart + std::chrono::milliseconds(999);
        // 999 ms come back as the whole second before, so the fraction is cut off, not rounded.
        EXPECT_EQ(PMC::ParseLocalTime(PMC::FormatLocalTime(withFraction)), kStart) << "fractions are dropped";
    }
}

TEST(PointsMultiplayerControllerTimeTextTest, TheLayoutIsMonthDayYearAndA24HourClock) {
    ScopedTimeZone zone("UTC0");
    EXPECT_EQ(PMC::FormatLocalTime(kStart), "01/15/2027 08:00:00");
    // 14 hours after 08:00:00 is 22:00:00, and 61 s more give 22:01:01, which a 12-hour clock
    // could not show.
    EXPECT_EQ(PMC::FormatLocalTime(kStart + seconds(14 * 3600 + 61)), "01/15/2027 22:01:01");
    EXPECT_EQ(PMC::ParseLocalTime("12/23/2026 07:15:00"), WallTime{seconds{1'798'010'100}});
}

}  // namespace
}  // namespace wk
