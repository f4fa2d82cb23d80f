/*
 * Keeps one process-wide table of 32 layer names, filled with defaults on first use, and turns
 * names into indices and bit masks by linear search.
 */
#include "engine/scene/Layers.h"

#include "engine/core/Log.h"

namespace wk {

std::array<std::string, Layers::kCount>& Layers::Names() {
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

void Layers::SetName(int index, std::string name) {
    if (index < 0 || index >= kCount) {
        Log::Warning(Str() << "layer index " << index << " is outside 0..31; name '" << name << "' ignored");
        return;
    }
    Names()[static_cast<std::size_t>(index)] = std::move(name);
}

const std::string& Layers::Name(int index) {
    static const std::string empty;
    if (index < 0 || index >= kCount) return empty;
    return Names()[static_cast<std::size_t>(index)];
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers, such as index 3 at the start, hold empty strings, so an empty name would
    // otherwise match the first of them. If two layers share a name, the lower index wins.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (Names()[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    // An unknown name gives -1, for which Bit returns 0, so it adds nothing. With the default
    // names, "Water" and "UI" give 16 | 32 = 48.
    for (auto n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

}  // namespace wk
