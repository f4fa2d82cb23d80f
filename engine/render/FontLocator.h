// FontLocator: finds a font file that can draw Chinese through fontconfig — WenQuanYi
// Micro Hei when installed, else any font that covers the language "zh". No paths are
// hard-coded; an empty result means no such font (the UI then falls back to ImGui's
// built-in Latin font and logs how to install one).
#pragma once

#include <string>

namespace wk {

class FontLocator {
public:
    struct Found {
        std::string file;
        int index = 0;  // face index inside a collection (.ttc)
    };
    static Found FindChineseFont();
};

}  // namespace wk
