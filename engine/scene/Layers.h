// Layers: the 32 named layers objects live on, and masks over them.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace wk {

using LayerMask = std::uint32_t;

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr LayerMask kAll = 0xFFFFFFFFu;

    // Gives layer `index` a name (index 0 is "Default", 2 "Ignore Raycast" by default).
    static void SetName(int index, std::string name);
    static const std::string& Name(int index);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static LayerMask Bit(int layer) { return (layer >= 0 && layer < kCount) ? (1u << layer) : 0u; }

private:
    static std::array<std::string, kCount>& Names();
};

}  // namespace wk
