// EnumNames: the text form of the game's enumerations. Stored keys and resource paths
// spell a value by its name (kBossSpider, kFireball, Mossgrove), never by its number, so
// every enumeration lists its values here once, in numeric order, with their names.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace wk {

template <typename E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialised next to each enumeration with `static constexpr std::array entries`.
template <typename E>
struct EnumTraits;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::entries;
};

// The value's name; empty for a number the enumeration does not define.
template <NamedEnum E>
constexpr std::string_view NameOf(E value) {
    for (const auto& entry : EnumTraits<E>::entries) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

template <NamedEnum E>
constexpr bool IsDefined(E value) {
    return !NameOf(value).empty();
}

// The value as text: its name, or for an undefined number its decimal form, so that two
// different values never share a stored key.
template <NamedEnum E>
std::string EnumText(E value) {
    const std::string_view name = NameOf(value);
    return name.empty() ? std::to_string(static_cast<std::underlying_type_t<E>>(value)) : std::string(name);
}

// The value of that exact (case-sensitive) name.
template <NamedEnum E>
constexpr std::optional<E> TryParse(std::string_view name) {
    for (const auto& entry : EnumTraits<E>::entries) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

// Every defined value, in numeric order.
template <NamedEnum E>
constexpr auto AllValues() {
    constexpr auto& entries = EnumTraits<E>::entries;
    std::array<E, entries.size()> values{};
    for (std::size_t i = 0; i < entries.size(); ++i) values[i] = entries[i].value;
    return values;
}

}  // namespace wk

// One table entry whose text is the value's own identifier, so names cannot drift.
#define WK_ENUM_ENTRY(Enum, value) \
    ::wk::EnumEntry<Enum> { Enum::value, #value }
