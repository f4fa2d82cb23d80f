#include "engine/graphics/GraphicsQuality.h"

#include <algorithm>

#include "engine/core/QualitySettings.h"

namespace wk {

ShadowQuality GraphicsQuality::ShadowQualityFor(float shadowDistance) {
    if (!(shadowDistance > 0.0f)) return ShadowQuality::Off;
    return shadowDistance < 50.0f ? ShadowQuality::Low : ShadowQuality::High;
}

ShadowQuality GraphicsQuality::shadowQuality() { return ShadowQualityFor(QualitySettings::shadowDistance); }

int GraphicsQuality::shadowMapSize() {
    switch (shadowQuality()) {
        case ShadowQuality::Off: return 0;
        case ShadowQuality::Low: return 1024;
        case ShadowQuality::High: return 2048;
    }
    return 0;
}

int GraphicsQuality::textureDivisor() { return 1 << std::clamp(QualitySettings::masterTextureLimit, 0, 2); }

}  // namespace wk
