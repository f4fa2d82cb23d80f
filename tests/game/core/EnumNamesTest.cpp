/*
 * Checks the conversions between enumerators, their names and their numbers, and what happens when
 * there is no match. NameOf gives an empty name for an undefined number, while EnumText falls back
 * to the digits. TryParse goes the other way and returns nullopt unless the text matches a name
 * exactly.
 */
#include "game/core/EnumNames.h"

#include <gtest/gtest.h>

#include "game/core/Constants.h"
#include "game/core/GameEnums.h"

namespace wk {
namespace {

using Boss = Constants::EnemyBossType;

TEST(EnumNamesTest, ValuesBecomeTheirNamesNeverTheirNumbers) {
    EXPECT_EQ(NameOf(static_cast<Boss>(1)), "kBossSpider");
    EXPECT_EQ(NameOf(static_cast<MagicType>(0)), "kFireball");
    EXPECT_EQ(NameOf(static_cast<ReskinGameType>(0)), "Mossgrove");
    static_assert(NameOf(Boss::kBossEagle) == "kBossEagle", "usable at compile time");
}

TEST(EnumNamesTest, UndefinedNumbersHaveNoNameButDistinctText) {
    const auto undefined = static_cast<MagicType>(42);
    EXPECT_FALSE(IsDefined(undefined));
    EXPECT_EQ(NameOf(undefined), "");
    EXPECT_EQ(EnumText(undefined), "42");
    EXPECT_EQ(EnumText(static_cast<Boss>(-3)), "-3");
    EXPECT_TRUE(IsDefined(Boss::kBossNone));
}

TEST(EnumNamesTest, ParsingAcceptsOnlyExactNames) {
    EXPECT_EQ(TryParse<Boss>("kBossSpider"), Boss::kBossSpider);
    EXPECT_EQ(TryParse<RestartType>("kOffline"), RestartType::kOffline);
    EXPECT_EQ(TryParse<GameModeType>("kOffline"), GameModeType::kOffline);
    // Near misses: wrong case, a space at either end, a number, and a name cut short at either
    // end.
    for (const char* text : {"", "kbossspider", "kBossSpider ", " kBossSpider", "1", "kBoss", "BossSpider"}) {
        EXPECT_EQ(TryParse<Boss>(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(EnumNamesTest, AllValuesAreInNumericOrder) {
    const auto bosses = AllValues<Boss>();
    ASSERT_EQ(bosses.size(), 10u);
    // Index and number agree, so the ten bosses run from 0 to 9 without a gap.
    for (size_t i = 0; i < bosses.size(); ++i) EXPECT_EQ(static_cast<int>(bosses[i]), static_cast<int>(i));
}

}  // namespace
}  // namespace wk
