// ExpectEnum: checks one enumeration against its published list of names and numbers:
// the values in numeric order, each name and number, and the text round trip.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "game/core/EnumNames.h"

namespace wk::test {

template <NamedEnum E>
void ExpectEnum(std::initializer_list<std::pair<const char*, int32_t>> expected) {
    static_assert(std::is_same_v<std::underlying_type_t<E>, int32_t>, "stored as a signed 32-bit number");
    const auto values = AllValues<E>();
    ASSERT_EQ(values.size(), expected.size());
    size_t i = 0;
    for (const auto& [name, number] : expected) {
        const E value = values[i++];
        EXPECT_EQ(static_cast<int32_t>(value), number) << name;
        EXPECT_EQ(NameOf(value), name);
        EXPECT_EQ(EnumText(value), name);
        EXPECT_EQ(TryParse<E>(name), value) << name;
        EXPECT_EQ(NameOf(static_cast<E>(number)), name);
    }
}

}  // namespace wk::test
