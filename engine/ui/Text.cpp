// Text: alignment helpers.
#include "engine/ui/Text.h"

namespace wk {

Vec2 Text::alignmentPivot() const {
    const int i = static_cast<int>(alignment);
    return {0.5f * static_cast<float>(i % 3), 0.5f * static_cast<float>(i / 3)};
}

}  // namespace wk
