/*
 * Checks the progress store behind Controller: starting values, stored text, upgrades, points,
 * levels, settings and counters. The tests call Controller's static functions, then look at the
 * result both through its readers and in the raw store, because keys and encodings have to stay
 * readable for installations that already exist. Controller keeps process-wide state such as
 * isInitialized, so prefs.Relaunch() stands for a new process working on the same stored data,
 * while ZrPlayerPrefs::Reset() empties the store between table rows. Damaged values are planted
 * with Controller::SetValue, which takes any key and int. Points tests also depend on the bonus
 * period, which is timed by a manual clock.
 */
#include "game/core/Controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/LocalClock.h"
#include "engine/core/QualitySettings.h"
#include "game/core/PointsMultiplayerController.h"
#include "game/core/ZrPlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/TempPrefs.h"

namespace wk {
namespace {

// GoogleTest builds a new fixture for each test, so entries written by one test are not there to
// satisfy or upset the next.
class ControllerTest : public ::testing::Test {
protected:
    // Starts a bonus period of the given multiplier on the test's clock.
    void StartBonus(int multiplier) {
        // The details go in before the multiplier; the 10 governs how long the period lasts, and
        // the expiry test below expects it to be over after 601 seconds.
        PointsMultiplayerController::SetReskinDetails(10);
        PointsMultiplayerController::SetMultiplayer(multiplier);
    }

    test::TempPrefs prefs;
    ManualClock clock;
    // Declared after clock because it is constructed from it. Members are destroyed in reverse
    // order, so this one also goes away while the clock still exists.
    ScopedClock useClock{clock};
};

// ---- First run ----

TEST_F(ControllerTest, ANewInstallationStartsWithTheStartingValues) {
    // The store is empty here, so each value below must have been put there, or supplied by its
    // reader, as a result of this single call.
    Controller::Init();
    EXPECT_EQ(Controller::GetStrength(), 700);
    EXPECT_EQ(Controller::GetSpeed(), 10);
    EXPECT_EQ(Controller::GetStamina(), 10);
    EXPECT_EQ(Controller::GetAttack(), 44);
    EXPECT_EQ(Controller::GetStrengthUpgradePrice(), 100);
    EXPECT_EQ(Controller::GetStaminaUpgradePrice(), 100);
    EXPECT_EQ(Controller::GetAttackUpgradePrice(), 100);
    EXPECT_FLOAT_EQ(Controller::GetMusicValue(), 0.8f);
    EXPECT_FLOAT_EQ(Controller::GetSFXValue(), 1.0f);
    EXPECT_EQ(Controller::GetCurrency(), 0);
    EXPECT_EQ(Controller::GetTotalCurrency(), 0);
    EXPECT_EQ(Controller::GetLevel(), 0);
    // Stored forms other code reads directly.
    EXPECT_EQ(prefs.Store().GetString("Frjasdksajdaskjkj"), "asdlsdkasdsa");
    // Encoded integers are stored as the number twice with a dollar sign between, under a key
    // passed through GetKey. The first-run marker and the volumes skip that encoding and sit under
    // their plain keys.
    EXPECT_EQ(prefs.Store().GetString(ZrPlayerPrefs::GetKey("RVKlasdpqwell;;l;l")), "1000$1000");
    EXPECT_EQ(prefs.Store().GetString(ZrPlayerPrefs::GetKey("Sqwedas")), "700$700");
    EXPECT_FLOAT_EQ(prefs.Store().GetFloat("SFX", -1.0f), 1.0f);
    // Init has already used up the first run, so asking afterwards answers false.
    EXPECT_FALSE(Controller::IsFirstRun());
}

TEST_F(ControllerTest, InitRunsOncePerProcessAndNeverResetsAnInstallation) {
    Controller::Init();
    Controller::SetStrength(900);
    Controller::SetMusicValue(0.2f);
    // A second Init in the same process must leave the changed strength alone; writing the
    // defaults again would put 900 back to 700.
    Controller::Init();
    EXPECT_EQ(Controller::GetStrength(), 900);

    // Relaunch clears isInitialized, so the next Init really does its work again. The stored
    // marker is then what keeps it from overwriting 900 and 0.2 with the starting values.
    prefs.Relaunch();
    EXPECT_FALSE(Controller::isInitialized);
    Controller::Init();
    EXPECT_TRUE(Controller::isInitialized);
    EXPECT_EQ(Controller::GetStrength(), 900);
    EXPECT_FLOAT_EQ(Controller::GetMusicValue(), 0.2f);
}

// IsFirstRun is a query with a side effect: the call that answers true also stores the marker, so
// any later call, even after a relaunch, answers false. Asking before Init would therefore use up
// the answer.
TEST_F(ControllerTest, IsFirstRunIsTrueExactlyOnce) {
    EXPECT_TRUE(Controller::IsFirstRun());
    EXPECT_FALSE(Controller::IsFirstRun());
    prefs.Relaunch();
    EXPECT_FALSE(Controller::IsFirstRun());
}

// A first run cut short (the process killed after some defaults) is finished at the
// next launch, without doubling the prices it had already written.
TEST_F(ControllerTest, AnInterruptedFirstRunIsCompletedAtTheNextLaunch) {
    // Plants what a half-finished Init leaves behind: three values but no first-run marker. Init
    // must fill in the rest, such as attack 44, and keep the price at 100. Running the price
    // update again on the existing 100 would give 200.
    ZrPlayerPrefs::SetInt("RVKlasdpqwell;;l;l", 1000);
    ZrPlayerPrefs::SetInt("Sqwedas", 700);
    ZrPlayerPrefs::SetInt("Spdasl;dsalksadkl", 100);
    prefs.Relaunch();
    Controller::Init();
    EXPECT_EQ(Controller::GetStrengthUpgradePrice(), 100);
    EXPECT_EQ(Controller::GetAttack(), 44);
    EXPECT_FLOAT_EQ(Controller::GetSFXValue(), 1.0f);
    EXPECT_FALSE(Controller::IsFirstRun());
}

// ---- Stored forms ----

// Every entry this part of the store keeps, written through its own operation: the key as
// stored, the text stored, and what its reader gives back.
TEST_F(ControllerTest, EachEntryIsStoredUnderItsOwnKeyInItsOwnForm) {
    using Entries = std::vector<PreferenceStore::Entry>;
    // Builds the raw entry expected for an integer, with both key and value in encoded form, so
    // the rows can list the readable key and number.
    auto encoded = [](const char* key, int value) {
        return PreferenceStore::Entry{ZrPlayerPrefs::GetKey(key), ZrPlayerPrefs::GetValue(value)};
    };
    // One row writes through a single operation, names the complete store content that must
    // result, and gives the text its reader must return. Readers return different types, so they
    // are all turned into strings.
    struct Case {
        const char* what;
        std::function<void()> write;
        Entries stored;
        std::function<std::string()> read;
        std::string readBack;
    };
    const auto text = [](int v) { return std::to_string(v); };
    // Every row starts from an empty store, which explains some numbers: a price update on a
    // missing price stores the first price, 100, and a restart count goes from 0 to 1. The tip
    // index row stores 1 because GetWiseIndex hands out 0 and saves the following index. The
    // volumes 0.25 and 0.5 are exact in binary, so their stored text is short.
    const Case cases[] = {
        {"strength",
         [] { Controller::SetStrength(730); },
         {encoded("Sqwedas", 730)},
         [&] { return text(Controller::GetStrength()); },
         "730"},
        {"speed",
         [] { Controller::SetSpeed(12); },
         {encoded("Spdddasdsadas", 12)},
         [&] { return text(Controller::GetSpeed()); },
         "12"},
        {"stamina",
         [] { Controller::SetStamina(14); },
         {encoded("St;sadlwpadoasp", 14)},
         [&] { return text(Controller::GetStamina()); },
         "14"},
        {"attack",
         [] { Controller::SetAttack(54); },
         {encoded("AKldkasldkasldkwlke", 54)},
         [&] { return text(Controller::GetAttack()); },
         "54"},
        {"strength price",
         [] { Controller::UpdateStrengthUpgradePrice(); },
         {encoded("Spdasl;dsalksadkl", 100)},
         [&] { return text(Controller::GetStrengthUpgradePrice()); },
         "100"},
        {"stamina price",
         [] { Controller::UpdateStaminaUpgradePrice(); },
         {encoded("Sm;dsalksadkl", 100)},
         [&] { return text(Controller::GetStaminaUpgradePrice()); },
         "100"},
        {"attack price",
         [] { Controller::UpdateAttackpgradePrice(); },
         {encoded("AGDLalsk-popo", 100)},
         [&] { return text(Controller::GetAttackUpgradePrice()); },
         "100"},
        {"points and lifetime points",
         [] { Controller::UpdateCurrency(250); },
         {encoded("Mlksdlasksalklk", 250), encoded("Tkasldasjdasj", 250)},
         [&] { return text(Controller::GetCurrency()) + "/" + text(Controller::GetTotalCurrency()); },
         "250/250"},
        {"first-run marker",
         [] { Controller::IsFirstRun(); },
         {{"Frjasdksajdaskjkj", "asdlsdkasdsa"}},
         [] { return std::string(Controller::IsFirstRun() ? "first" : "seen"); },
         "seen"},
        {"quality",
         [] { Controller::SetQuality(2); },
         {encoded("qkla-2eowpq", 2)},
         [&] { return text(Controller::GetQuality()); },
         "2"},
        {"music",
         [] { Controller::SetMusicValue(0.25f); },
         {{"Music", "0.25"}},
         [] { return std::to_string(Controller::GetMusicValue()); },
         "0.250000"},
        {"effects",
         [] { Controller::SetSFXValue(0.5f); },
         {{"SFX", "0.5"}},
         [] { return std::to_string(Controller::GetSFXValue()); },
         "0.500000"},
        {"user name",
         [] { Controller::SetUserName("\xe5\xb0\x8f\xe7\x8b\xbc"); },
         {{"NKJDkasdoasidqwowioi", "\xe5\xb0\x8f\xe7\x8b\xbc"}},
         [] { return Controller::GetUserName(); },
         "\xe5\xb0\x8f\xe7\x8b\xbc"},
        {"day-time slot",
         [] { Controller::SetDayTimeValue(); },
         {encoded("dZrlwadjkasjaskjd", 1)},
         [&] { return text(Controller::GetDayTimeValue()); },
         "1"},
        {"wise tip index",
         [] { Controller::GetWiseIndex(3); },
         {encoded("WMKSDaspdoa-0-0-", 1)},
         [&] { return text(Controller::GetWiseIndex(3)); },
         "1"},
        {"remove-ads record",
         [] { Controller::PurchaseRemoveAds(); },
         {encoded("RKklsadksaapoda", 123)},
         [] { return std::string(Controller::IsRemoveAdsPurchased() ? "bought" : "not bought"); },
         "bought"},
        {"restart count",
         [] { Controller::UpdateRestartCount(); },
         {encoded("RSdkasldlPKaldlwl;llk", 1)},
         [&] { return text(Controller::GetRestartCount()); },
         "1"},
        {"rewarded-video record",
         [] { Controller::UpdateRewardVideoValue(); },
         {encoded("RVKlasdpqwell;;l;l", 1000)},
         [&] { return text(Controller::GetRewardVideoValue()); },
         "1000"},
    };
    for (const Case& c : cases) {
        ZrPlayerPrefs::Reset();
        c.write();
        Entries expected = c.stored;
        // Entries are compared position by position, so the expected ones are put in key order to
        // match the store's listing. This matters for the points row, which writes two entries
        // whose encoded keys need not sort in the order listed.
        std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        // The raw store is compared before the reader runs, because some readers write:
        // GetWiseIndex moves its index on and IsFirstRun stores its marker. Comparing the full
        // list also catches an operation that writes an extra entry.
        EXPECT_EQ(prefs.Store().Entries(), expected) << c.what;
        EXPECT_EQ(c.read(), c.readBack) << c.what;
    }
}

// ---- Attributes and upgrades ----

struct Attribute {
    const char* name;
    // Plain function pointers are enough because the Controller functions are static; they let one
    // loop drive three attributes with the same checks.
    void (*update)();
    int (*value)();
    int (*price)();
    int (*points)();
    // The value after n upgrades is start + n * step, so strength after 3 upgrades is 700 + 3 * 20
    // = 760.
    int start;
    int step;
};

// Speed has no row because it has no upgrade; the test below checks that it stays at 10.
const Attribute kUpgradable[] = {
    {"strength", &Controller::UpdateStrength, &Controller::GetStrength, &Controller::GetStrengthUpgradePrice,
     &Controller::GetStrengthPoints, 700, 20},
    {"stamina", &Controller::UpdateStamina, &Controller::GetStamina, &Controller::GetStaminaUpgradePrice,
     &Controller::GetStaminaPoints, 10, 2},
    {"attack", &Controller::UpdateAttack, &Controller::GetAttack, &Controller::GetAttackUpgradePrice,
     &Controller::GetAttackPoints, 44, 10},
};

TEST_F(ControllerTest, EachUpgradeRaisesTheAttributeAndDoublesItsPrice) {
    Controller::Init();
    // The attributes are upgraded one after another in the same store. Stamina must still start
    // from its own price of 100 after strength has gone through twelve doublings, which shows that
    // the prices are separate.
    for (const Attribute& a : kUpgradable) {
        for (int n = 1; n <= 12; ++n) {
            a.update();
            EXPECT_EQ(a.value(), a.start + n * a.step) << a.name << " after " << n;
            // The price doubles from 100, giving 200 after one upgrade and 409600 after twelve.
            EXPECT_EQ(a.price(), 100 << n) << a.name << " after " << n;
            // The bar starts with one segment and gains one per upgrade up to 10, so it is full
            // after the ninth upgrade and stays full for the remaining three.
            EXPECT_EQ(a.points(), std::min(n + 1, 10)) << a.name << " after " << n;
        }
    }
    // Speed never changes with upgrades.
    EXPECT_EQ(Controller::GetSpeed(), 10);
}

TEST_F(ControllerTest, UpgradeStepsFollowTheValueAndStayWithinTheBar) {
    struct Case {
        int strength, stamina, attack;
        int expected;
    };
    // A segment is 1 + (value - start) / step, held between 1 and 10. Strength 719 gives 1 + 19 /
    // 20 = 1, 720 gives 2, and 880 gives 1 + 180 / 20 = 10; at 900 the formula would give 11 and
    // is cut to 10. For INT_MIN the difference from the start does not fit in an int, so the last
    // row also covers that overflow.
    const Case cases[] = {
        {700, 10, 44, 1},
        {719, 11, 53, 1},
        {720, 12, 54, 2},
        {880, 28, 134, 10},
        {900, 40, 200, 10},
        {INT_MAX, INT_MAX, INT_MAX, 10},
        // Below the starting value (a store never initialised, or damaged): the first segment.
        {0, 0, 0, 1},
        {INT_MIN, INT_MIN, INT_MIN, 1},
    };
    for (const Case& c : cases) {
        Controller::SetStrength(c.strength);
        Controller::SetStamina(c.stamina);
        Controller::SetAttack(c.attack);
        EXPECT_EQ(Controller::GetStrengthPoints(), c.expected) << c.strength;
        EXPECT_EQ(Controller::GetStaminaPoints(), c.expected) << c.stamina;
        EXPECT_EQ(Controller::GetAttackPoints(), c.expected) << c.attack;
    }
}

TEST_F(ControllerTest, DoubleAmountStartsAtTheFirstPriceAndStopsAtTheLargest) {
    struct Case {
        int val;
        int stored;
    };
    // Zero and negative amounts become the first price, 100, and other amounts are doubled. Twice
    // 1 << 30 is 2147483648, one more than INT_MAX, so the result stops at INT_MAX instead of
    // wrapping to a negative price.
    const Case cases[] = {{0, 100},           {7, 14},   {100, 200}, {1 << 29, 1 << 30}, {1 << 30, INT_MAX},
                          {INT_MAX, INT_MAX}, {-50, 100}};
    for (const Case& c : cases) {
        // The amount to double comes from the caller and the key says where the result goes;
        // nothing has to be stored under the key beforehand.
        Controller::DoubleAmount("price", c.val);
        EXPECT_EQ(Controller::GetValue("price"), c.stored) << c.val;
    }
}

TEST_F(ControllerTest, PricesNeverTurnNegative) {
    // Plants the highest power of two an int can hold, so the next upgrade reaches the limit at
    // once and the one after it must stay there.
    Controller::SetValue("Spdasl;dsalksadkl", 1 << 30);
    Controller::UpdateStrength();
    EXPECT_EQ(Controller::GetStrengthUpgradePrice(), INT_MAX);
    Controller::UpdateStrength();
    EXPECT_EQ(Controller::GetStrengthUpgradePrice(), INT_MAX);

    // Capturing starts here so that the count covers just the damaged price. The reader falls back
    // to the first price and logs one warning for its single read.
    test::LogCapture log;
    Controller::SetValue("AGDLalsk-popo", -400);  // damaged
    EXPECT_EQ(Controller::GetAttackUpgradePrice(), 100);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1u) << log.Text();
}

// ---- Points and level ----

struct CurrencyCase {
    // The balance can be spent; the lifetime total grows with gains and is not reduced by
    // spending.
    int balance, total;
    int multiplier;  // 0: no bonus period
    int units;
    int balanceAfter, totalAfter;
};

TEST_F(ControllerTest, UpdateCurrencyAddsSpendsAndMultipliesGains) {
    // Spending stops at an empty balance: 300 - 500 gives 0. The bonus applies to gains and not to
    // spending, so 500 - 100 is 400 even at x2, with the total still 700. A multiplier below 2
    // changes nothing. Sums and products that pass INT_MAX stay at INT_MAX, and INT_MIN units,
    // which cannot be negated in an int, simply empty the balance.
    const CurrencyCase cases[] = {
        {300, 0, 0, -500, 0, 0},
        {300, 300, 0, 100, 400, 400},
        {0, 0, 2, 100, 200, 200},
        {500, 700, 2, -100, 400, 700},
        {0, 0, 3, 5, 15, 15},
        {0, 0, 1, 100, 100, 100},  // 1 leaves gains unchanged
        {0, 0, -1, 100, 100, 100},
        {10, 10, 2, 0, 10, 10},
        {INT_MAX - 10, INT_MAX - 10, 0, 100, INT_MAX, INT_MAX},
        {0, 0, 2, INT_MAX, INT_MAX, INT_MAX},
        {100, 100, 0, INT_MIN, 0, 100},
    };
    for (const CurrencyCase& c : cases) {
        ZrPlayerPrefs::Reset();
        if (c.multiplier != 0) StartBonus(c.multiplier);
        // Both numbers are written straight to their entries, because going through UpdateCurrency
        // would apply the bonus to the starting amounts.
        Controller::SetValue("Mlksdlasksalklk", c.balance);
        Controller::SetValue("Tkasldasjdasj", c.total);
        Controller::UpdateCurrency(c.units);
        EXPECT_EQ(Controller::GetCurrency(), c.balanceAfter) << c.balance << " + " << c.units << " x" << c.multiplier;
        EXPECT_EQ(Controller::GetTotalCurrency(), c.totalAfter) << c.total << " + " << c.units << " x" << c.multiplier;
    }
}

TEST_F(ControllerTest, GainsAreNoLongerMultipliedAfterTheBonusPeriod) {
    StartBonus(2);
    Controller::UpdateCurrency(10);
    // The first gain counts double and the second, made after the period has run out, counts once:
    // 20 + 10 = 30 for both balance and total.
    clock.Advance(std::chrono::seconds(601));
    Controller::UpdateCurrency(10);
    EXPECT_EQ(Controller::GetCurrency(), 30);
    EXPECT_EQ(Controller::GetTotalCurrency(), 30);
}

struct LevelCase {
    // The level depends on lifetime points, so spending does not lower it. current and next are
    // the shown thresholds of this level and the one after.
    int total;
    int level, current, next;
};

TEST_F(ControllerTest, LevelGrowsWithLifetimePoints) {
    // The rows fit a threshold of 1000 * level^1.3. For level 2 that is about 2462.29, shown as
    // 2462 but first reached at 2463 points; for level 3 it is about 4171.17, which is why 4171
    // points are still level 2.
    const LevelCase cases[] = {
        {0, 0, 0, 1000},       {999, 0, 0, 1000},           {1000, 1, 1000, 2462},
        {2463, 2, 2462, 4171}, {4171, 2, 2462, 4171},  // the shown threshold is rounded down; the level follows at the next point
        {4172, 3, 4171, 6062}, {100000, 34, 97931, 101692},
    };
    for (const LevelCase& c : cases) {
        Controller::SetValue("Tkasldasjdasj", c.total);
        EXPECT_EQ(Controller::GetLevel(), c.level) << c.total;
        EXPECT_EQ(Controller::GetCurrentLevelValue(), c.current) << c.total;
        EXPECT_EQ(Controller::GetNextLevelValue(), c.next) << c.total;
    }
}

TEST_F(ControllerTest, LevelStaysSoundAtTheExtremes) {
    Controller::SetValue("Tkasldasjdasj", INT_MAX);
    // With the same curve INT_MAX points give a level a little above 74,000. The threshold after
    // it lies beyond INT_MAX, so it has to be limited; a wrapped, negative one would fail the
    // comparison with the current threshold.
    const int level = Controller::GetLevel();
    EXPECT_GT(level, 70000);
    EXPECT_LE(Controller::GetCurrentLevelValue(), INT_MAX);
    EXPECT_GE(Controller::GetNextLevelValue(), Controller::GetCurrentLevelValue());

    // A negative total reads as 0, and the level and next threshold follow from that corrected
    // total rather than from the stored number.
    Controller::SetValue("Tkasldasjdasj", -5000);  // damaged
    EXPECT_EQ(Controller::GetTotalCurrency(), 0);
    EXPECT_EQ(Controller::GetLevel(), 0);
    EXPECT_EQ(Controller::GetNextLevelValue(), 1000);
}

TEST_F(ControllerTest, RewardVideoValueIsAlwaysOneThousand) {
    // Nothing is stored yet, so the 1000 does not depend on an entry being there.
    EXPECT_EQ(Controller::GetRewardVideoValue(), 1000);
    Controller::SetValue("RVKlasdpqwell;;l;l", 5);
    // The update replaces what is stored and does not add to it: 5 becomes 1000, not 1005.
    Controller::UpdateRewardVideoValue();
    EXPECT_EQ(Controller::GetValue("RVKlasdpqwell;;l;l"), 1000);
    EXPECT_EQ(Controller::GetRewardVideoValue(), 1000);
}

// ---- Settings ----

TEST_F(ControllerTest, QualitySetsTheGraphicsKnobsAndIsStored) {
    struct Case {
        int requested;
        int textureLimit;
        float shadowDistance;
        int stored;
        int read;
    };
    // Levels 0 to 2 are stored as given. A request outside that range applies the settings of
    // level 0, is stored as -1 and reads back as 0, so the stored and read columns differ in those
    // rows.
    const Case cases[] = {
        {0, 0, 50.0f, 0, 0},  {1, 1, 25.0f, 1, 1},   {2, 2, 0.0f, 2, 2},
        {5, 0, 50.0f, -1, 0}, {-1, 0, 50.0f, -1, 0}, {3, 0, 50.0f, -1, 0},
    };
    for (const Case& c : cases) {
        // Neither 9 is a value SetQuality is expected to set. Without this reset, the last rows,
        // which share the same expected settings, could pass on what the row before them left.
        QualitySettings::masterTextureLimit = 9;
        QualitySettings::shadowDistance = 9.0f;
        Controller::SetQuality(c.requested);
        EXPECT_EQ(QualitySettings::masterTextureLimit, c.textureLimit) << c.requested;
        EXPECT_EQ(QualitySettings::shadowDistance, c.shadowDistance) << c.requested;
        EXPECT_EQ(ZrPlayerPrefs::GetInt("qkla-2eowpq"), c.stored) << c.requested;
        EXPECT_EQ(Controller::GetQuality(), c.read) << c.requested;
    }
}

TEST_F(ControllerTest, VolumesArePlainFloatsBetweenZeroAndOne) {
    // Init was not called, so the music volume is 0 here and not 0.8; the starting volume comes
    // from Init and not from the reader.
    EXPECT_EQ(Controller::GetMusicValue(), 0.0f);  // never written
    Controller::SetMusicValue(0.3f);
    Controller::SetSFXValue(0.6f);
    EXPECT_FLOAT_EQ(prefs.Store().GetFloat("Music", -1.0f), 0.3f);
    EXPECT_FLOAT_EQ(prefs.Store().GetFloat("SFX", -1.0f), 0.6f);
    prefs.Relaunch();
    EXPECT_FLOAT_EQ(Controller::GetMusicValue(), 0.3f);
    EXPECT_FLOAT_EQ(Controller::GetSFXValue(), 0.6f);

    // Values outside the range are pulled to the nearer end before they are read back: 1.5 gives 1
    // and -0.5 gives 0.
    Controller::SetMusicValue(1.5f);
    EXPECT_EQ(Controller::GetMusicValue(), 1.0f);
    Controller::SetSFXValue(-0.5f);
    EXPECT_EQ(Controller::GetSFXValue(), 0.0f);
    test::LogCapture log;
    // NAN compares false with both limits, so clamping by comparison alone would let it through.
    // The volume must still read 1, the value left by the clamped 1.5, and one warning is logged.
    Controller::SetMusicValue(NAN);
    EXPECT_EQ(Controller::GetMusicValue(), 1.0f);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1u) << log.Text();
}

TEST_F(ControllerTest, UserNameIsPlainTextAndEmptyUntilChosen) {
    EXPECT_EQ(Controller::GetUserName(), "");
    Controller::SetUserName("\xe5\xb0\x8f\xe7\x8b\xbc Luna");
    EXPECT_EQ(prefs.Store().GetString("NKJDkasdoasidqwowioi"), "\xe5\xb0\x8f\xe7\x8b\xbc Luna");
    // Relaunch returns the reopened store, so this checks that the UTF-8 bytes outlive the
    // process, with no encoding applied to key or text.
    EXPECT_EQ(prefs.Relaunch().GetString("NKJDkasdoasidqwowioi"), "\xe5\xb0\x8f\xe7\x8b\xbc Luna");
    EXPECT_EQ(Controller::GetUserName(), "\xe5\xb0\x8f\xe7\x8b\xbc Luna");
}

TEST_F(ControllerTest, DayTimeSlotCyclesThroughFour) {
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        // The slot is read before it is moved on, so the list starts with the 0 of an empty store
        // and wraps from 3 back to 0.
        seen.push_back(Controller::GetDayTimeValue());
        Controller::SetDayTimeValue();
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    // A slot outside 0 to 3 reads as 0, and the next step starts from that 0. With 99, stepping
    // the stored number itself would give 100 % 4 = 0 instead of the expected 1.
    for (int damaged : {4, 99, -3}) {
        Controller::SetValue("dZrlwadjkasjaskjd", damaged);
        EXPECT_EQ(Controller::GetDayTimeValue(), 0) << damaged;
        Controller::SetDayTimeValue();
        EXPECT_EQ(Controller::GetDayTimeValue(), 1) << damaged;
    }
}

TEST_F(ControllerTest, WiseIndexCyclesAndAlwaysFitsTheTips) {
    std::vector<int> seen;
    // GetWiseIndex takes the number of tips, returns the current index and stores the next one, so
    // repeated calls walk through the tips.
    for (int i = 0; i < 7; ++i) seen.push_back(Controller::GetWiseIndex(3));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));

    // Fewer tips than the stored index (or a damaged index): start over.
    Controller::SetValue("WMKSDaspdoa-0-0-", 7);
    // An index that does not fit starts over at 0 instead of being reduced: 7 % 3 would give 1.
    EXPECT_EQ(Controller::GetWiseIndex(3), 0);
    EXPECT_EQ(Controller::GetWiseIndex(3), 1);
    Controller::SetValue("WMKSDaspdoa-0-0-", -2);
    EXPECT_EQ(Controller::GetWiseIndex(3), 0);
    // The call before left 1 stored, which does not fit a list of one tip, so 0 comes back. With
    // no tips at all the answer is also 0, and no remainder by zero may be taken.
    EXPECT_EQ(Controller::GetWiseIndex(1), 0);
    EXPECT_EQ(Controller::GetWiseIndex(1), 0);
    EXPECT_EQ(Controller::GetWiseIndex(0), 0);
}

TEST_F(ControllerTest, RemoveAdsAndRestartCountAreStoredCounters) {
    EXPECT_FALSE(Controller::IsRemoveAdsPurchased());
    Controller::PurchaseRemoveAds();
    EXPECT_TRUE(Controller::IsRemoveAdsPurchased());
    // The purchase is recorded as a fixed number rather than as 1, so changing it would affect
    // purchases already stored.
    EXPECT_EQ(Controller::GetValue("RKklsadksaapoda"), 123);

    EXPECT_EQ(Controller::GetRestartCount(), 0);
    Controller::UpdateRestartCount();
    Controller::UpdateRestartCount();
    // Both restarts were counted before the relaunch, so reading 2 afterwards shows that the count
    // is stored and not just held in memory.
    prefs.Relaunch();
    EXPECT_EQ(Controller::GetRestartCount(), 2);
    EXPECT_EQ(Controller::GetValue("RSdkasldlPKaldlwl;llk"), 2);
}

TEST_F(ControllerTest, ValuePassThroughUsesTheEncodedForm) {
    Controller::SetValue("OfflineGameStart", 3);
    // SetValue and GetValue use the same encoding as ZrPlayerPrefs, so an entry written through
    // one can be read through the other. That is what lets these tests plant values under
    // Controller's own keys.
    EXPECT_EQ(ZrPlayerPrefs::GetInt("OfflineGameStart"), 3);
    EXPECT_EQ(prefs.Store().GetString(ZrPlayerPrefs::GetKey("OfflineGameStart")), "3$3");
    EXPECT_EQ(Controller::GetValue("OfflineGameStart"), 3);
}

// ---- Process-wide fields ----

TEST_F(ControllerTest, ProcessWideFieldsStartAsDocumentedAndAreNeverStored) {
    // These are static fields shared by the whole test process, so the starting values are checked
    // first, before this test changes them, and hold provided nothing that ran earlier has left
    // them changed.
    EXPECT_EQ(Controller::gameModeType, GameModeType::kOffline);
    EXPECT_FALSE(Controller::isBattlesMode);
    EXPECT_EQ(Controller::gameType, Constants::GameType::kGameTypeNormal);
    EXPECT_EQ(Controller::cutSceneStoryNumber, 14);
    EXPECT_FALSE(Controller::isInitialized);
    EXPECT_TRUE(Constants::canAttack);

    // All seven arguments are strings, so the compiler would not notice two of them swapped.
    // Distinct texts make a mix-up visible: the Google package is the fourth argument and the
    // Apple id the sixth.
    Controller::SetIds("Wolf", "Wolf Life", "ios.bundle", "com.example.wolf", "amazon.bundle", "123456",
                       "Play with me");
    EXPECT_EQ(Controller::mainCharacter, "Wolf");
    EXPECT_EQ(Controller::gameTitleMenu, "Wolf Life");
    EXPECT_EQ(Controller::googlePackageName, "com.example.wolf");
    EXPECT_EQ(Controller::appleId, "123456");
    EXPECT_EQ(Controller::shareMsg, "Play with me");
    Controller::gameModeType = GameModeType::kOnline;
    Controller::isBattlesMode = true;
    // Neither SetIds nor the assignments may write an entry, so these fields have to be set again
    // in each process.
    EXPECT_TRUE(prefs.Store().Entries().empty());
}

}  // namespace
}  // namespace wk
