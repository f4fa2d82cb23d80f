/*
 * Pins the stored format of the preferences, since a changed hash or encoding would leave existing
 * entries unreadable. An integer is stored as text: its key is the key's hash in decimal followed
 * by the key itself, and its value is a check field, a dollar sign and the number. Strings go in
 * unchanged under their plain key. The hash tests call pure functions, while the fixture tests
 * write through ZrPlayerPrefs and look at the same entries directly through prefs.Store().
 */
#include "game/core/ZrPlayerPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "support/TempPrefs.h"

namespace wk {
namespace {

using namespace std::string_literals;
using Entries = std::vector<PreferenceStore::Entry>;

// GoogleTest builds a new fixture for each test, so each one gets its own TempPrefs; the tests
// that compare the whole list of entries depend on starting without any.
class ZrPlayerPrefsTest : public ::testing::Test {
protected:
    test::TempPrefs prefs;
};

// Expected values come from an independent implementation over Python's UTF-16 encoder
// and its UTF-8 decoder (which replaces each maximal ill-formed subsequence by U+FFFD).
struct HashCase {
    // A std::string rather than a C string, so that a text can hold a zero byte in the middle.
    std::string text;
    int32_t hash;
};

TEST(ZrPlayerPrefsHashTest, StringHashWalksUtf16Units) {
    // The s suffix on the texts with \0 keeps their full length; without it they would end at the
    // zero and not test the early stop. The literal ending in "b" is split in two because b is a
    // hex digit and would otherwise be read as part of the escape before it.
    const HashCase cases[] = {
        {"abc", 1099313834},
        {"", 371857150},
        {"a", 372029373},
        {"ab", 1093630535},
        {"abcd", -1664220650},
        {"Sqwedas", -1498984890},
        {"ECLdklasdklakalsdklasdkasldkl", -1137244861},
        {"\xc3\xa9", 372029253},                   // é: one unit
        {"\xe7\x8b\xbc", 372033874},               // 狼
        {"\xe7\x8b\xbc\xe7\xbe\xa4", 1378026686},  // 狼群
        {"\xf0\x9f\x90\xba", 1643605587},          // 🐺: a surrogate pair
        {"a\xf0\x9f\x90\xba"
         "b",
         -909216992},
        // A zero unit ends the walk.
        {"a\0b"s, 372029373},
        {"ab\0cd"s, 1093630535},
        // Ill-formed UTF-8.
        {"\xff", 372001873},
        {"\xef\xbf\xbd", 372001873},  // U+FFFD itself
        {"\xe2\x82", 372001873},      // truncated sequence: one replacement
        {"\xe0\x80", -980982000},     // overlong lead: two
        {"\xc0\xaf", -980982000},
        {"\xed\xa0\x80", -976189603},  // an encoded surrogate: three
        {"x\xf0\x9f\x90y", -975270468},
        {"\xf4\x90\x80\x80", -1431563074},  // above U+10FFFF: four
    };
    // PrintToString escapes the bytes, so a failing case with ill-formed text can still be
    // identified.
    for (const HashCase& c : cases) {
        EXPECT_EQ(ZrPlayerPrefs::StringHash(c.text), c.hash) << testing::PrintToString(c.text);
    }
}

// The result is the low 32 bits XOR the high 32 bits. For 1 << 32 that is 0 ^ 1 = 1; for -1 both
// halves are all ones and cancel to 0; for INT64_MAX it is 0xFFFFFFFF ^ 0x7FFFFFFF = 0x80000000,
// which is INT32_MIN.
TEST(ZrPlayerPrefsHashTest, LongHashFoldsTheHighHalfIntoTheLow) {
    const std::pair<int64_t, int32_t> cases[] = {
        {0, 0},
        {5, 5},
        {INT32_MAX, INT32_MAX},
        {int64_t{1} << 32, 1},
        {-1, 0},
        {INT64_MIN, INT32_MIN},
        {INT64_MAX, INT32_MIN},
        {0x1234567800000000LL | 0x0F0F0F0F, 0x12345678 ^ 0x0F0F0F0F},
    };
    for (const auto& [value, hash] : cases) EXPECT_EQ(ZrPlayerPrefs::LongHash(value), hash) << value;
}

// A 32-bit value is its own check field, so -3 gives -3$-3, while a 64-bit value uses LongHash, so
// -1 gives 0$-1. The two forms therefore differ for negative numbers. In a key the hash stands
// directly before the text with no separator, and keeps its minus sign.
TEST(ZrPlayerPrefsHashTest, StoredFormsOfKeysAndValues) {
    EXPECT_EQ(ZrPlayerPrefs::GetKey("abc"), "1099313834abc");
    EXPECT_EQ(ZrPlayerPrefs::GetKey("ECLdklasdklakalsdklasdkasldkl"), "-1137244861ECLdklasdklakalsdklasdkasldkl");
    EXPECT_EQ(ZrPlayerPrefs::GetValue(5), "5$5");
    EXPECT_EQ(ZrPlayerPrefs::GetValue(-3), "-3$-3");
    EXPECT_EQ(ZrPlayerPrefs::GetValue(INT32_MIN), "-2147483648$-2147483648");
    EXPECT_EQ(ZrPlayerPrefs::GetLongValue(int64_t{1} << 32), "1$4294967296");
    EXPECT_EQ(ZrPlayerPrefs::GetLongValue(-1), "0$-1");
    EXPECT_EQ(ZrPlayerPrefs::GetLongValue(INT64_MIN), "-2147483648$-9223372036854775808");
}

TEST_F(ZrPlayerPrefsTest, WritesLeaveExactlyTheEncodedEntries) {
    ZrPlayerPrefs::SetInt("abc", 5);
    ZrPlayerPrefs::SetLong("all", int64_t{1} << 32);
    ZrPlayerPrefs::SetLong("neg", -1);
    ZrPlayerPrefs::SetString("plain", "as it is");
    // The entry for abc is spelled out in full, so this test does not rest on GetKey alone for the
    // format.
    const Entries expected = {
        {ZrPlayerPrefs::GetKey("all"), "1$4294967296"},
        {ZrPlayerPrefs::GetKey("neg"), "0$-1"},
        {"1099313834abc", "5$5"},
        {"plain", "as it is"},
    };
    Entries actual = prefs.Store().Entries();
    Entries sorted = expected;
    // The whole list is compared, so a stray extra entry fails too. Sorting by key matches the
    // order in which Entries() returns them.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    EXPECT_EQ(actual, sorted);
    EXPECT_EQ(ZrPlayerPrefs::GetInt("abc"), 5);
    EXPECT_EQ(ZrPlayerPrefs::GetLong("all"), int64_t{1} << 32);
    EXPECT_EQ(ZrPlayerPrefs::GetLong("neg"), -1);
}

// The prefixes i and l keep the two sets apart: 0, -1 and INT32 or INT64 limits are written as
// both kinds, and GetInt and GetLong read the same entry for the same key, so a shared key would
// let the later write replace the earlier one.
TEST_F(ZrPlayerPrefsTest, ValuesRoundTripAcrossALaunch) {
    const int32_t ints[] = {0, 1, -1, 1212, INT32_MIN, INT32_MAX};
    const int64_t longs[] = {0, -1, int64_t{1} << 40, INT64_MIN, INT64_MAX};
    for (int32_t v : ints) ZrPlayerPrefs::SetInt("i" + std::to_string(v), v);
    for (int64_t v : longs) ZrPlayerPrefs::SetLong("l" + std::to_string(v), v);
    // Without the relaunch the reads could be answered from memory and would say nothing about
    // what was saved.
    prefs.Relaunch();
    for (int32_t v : ints) EXPECT_EQ(ZrPlayerPrefs::GetActualValue("i" + std::to_string(v)), v);
    for (int64_t v : longs) EXPECT_EQ(ZrPlayerPrefs::GetActualLongValue("l" + std::to_string(v)), v);
}

struct DecodeCase {
    std::string stored;
    int32_t asInt;
    int64_t asLong;
};

// The text is split at the dollar signs and the second piece is parsed: 1$2$3 gives 2, and $$5
// gives 0 because its second piece is empty. White space around the number and one leading sign
// are accepted, anything else unexpected gives 0. A number out of range also gives 0 instead of
// wrapping, so 2147483648 is 0 as an int but intact as a long.
TEST_F(ZrPlayerPrefsTest, DecodingReadsTheSecondPieceAndOtherwiseZero) {
    const DecodeCase cases[] = {
        {"7$12", 12, 12},  // the check field is not compared
        {"12", 0, 0},
        {"$", 0, 0},
        {"", 0, 0},
        {"1$2$3", 2, 2},
        {"$$5", 0, 0},
        {"5$", 0, 0},
        {"0$ 42 ", 42, 42},
        {"0$\t9\r\n", 9, 9},
        {"0$+7", 7, 7},
        {"0$-7", -7, -7},
        {"0$007", 7, 7},
        {"0$-0", 0, 0},
        {"0$--7", 0, 0},
        {"0$+-7", 0, 0},
        {"0$- 7", 0, 0},
        {"0$4 2", 0, 0},
        {"0$abc", 0, 0},
        {"0$1.5", 0, 0},
        {"0$0x10", 0, 0},
        {"0$1e3", 0, 0},
        {"0$2147483647", INT32_MAX, INT32_MAX},
        {"0$-2147483648", INT32_MIN, INT32_MIN},
        {"0$2147483648", 0, 2147483648LL},
        {"0$-2147483649", 0, -2147483649LL},
        {"0$9223372036854775807", 0, INT64_MAX},
        {"0$-9223372036854775808", 0, INT64_MIN},
        {"0$9223372036854775808", 0, 0},
        {"0$99999999999999999999999", 0, 0},
        {"0$\xef\xbc\x95", 0, 0},  // a full-width digit is not a digit here
    };
    for (const DecodeCase& c : cases) {
        // Written straight to the store under the encoded key, because SetInt and SetLong could
        // not produce the malformed texts. Each pass overwrites the one before.
        prefs.Store().SetString(ZrPlayerPrefs::GetKey("k"), c.stored);
        EXPECT_EQ(ZrPlayerPrefs::GetInt("k"), c.asInt) << testing::PrintToString(c.stored);
        EXPECT_EQ(ZrPlayerPrefs::GetLong("k"), c.asLong) << testing::PrintToString(c.stored);
    }
}

TEST_F(ZrPlayerPrefsTest, MissingOrForeignEntriesReadAsZeroOrEmpty) {
    // A missing entry cannot be told from a stored 0 or an empty string by these getters.
    EXPECT_EQ(ZrPlayerPrefs::GetInt("never"), 0);
    EXPECT_EQ(ZrPlayerPrefs::GetLong("never"), 0);
    EXPECT_EQ(ZrPlayerPrefs::GetString("never"), "");
    // An entry of another kind under the encoded key is not an encoded value.
    prefs.Store().SetInt(ZrPlayerPrefs::GetKey("n"), 5);
    EXPECT_EQ(ZrPlayerPrefs::GetInt("n"), 0);
}

// The integer lives under 1099313834abc and the string under abc, so neither write disturbs the
// other.
TEST_F(ZrPlayerPrefsTest, PlainStringsAndEncodedIntegersDoNotShareKeys) {
    ZrPlayerPrefs::SetInt("abc", 5);
    EXPECT_EQ(ZrPlayerPrefs::GetString("abc"), "");
    ZrPlayerPrefs::SetString("abc", "text");
    EXPECT_EQ(ZrPlayerPrefs::GetInt("abc"), 5);
    EXPECT_EQ(ZrPlayerPrefs::GetString("abc"), "text");
}

TEST_F(ZrPlayerPrefsTest, ResetRemovesEverythingIncludingDirectEntries) {
    ZrPlayerPrefs::SetInt("abc", 5);
    ZrPlayerPrefs::SetLong("long", 9);
    ZrPlayerPrefs::SetString("s", "x");
    // These two bypass ZrPlayerPrefs and its key encoding, to show that Reset clears the whole
    // store and not just the entries it wrote itself.
    prefs.Store().SetFloat("Music", 0.8f);
    prefs.Store().SetInt("battleModeKey1", 3);
    ZrPlayerPrefs::Reset();
    EXPECT_TRUE(prefs.Store().Entries().empty());
    EXPECT_EQ(ZrPlayerPrefs::GetInt("abc"), 0);
    EXPECT_EQ(ZrPlayerPrefs::GetLong("long"), 0);
    EXPECT_EQ(ZrPlayerPrefs::GetString("s"), "");
    // The relaunch shows that the removal was saved as well, and that the old entries do not come
    // back.
    EXPECT_TRUE(prefs.Relaunch().Entries().empty());
}

}  // namespace
}  // namespace wk
