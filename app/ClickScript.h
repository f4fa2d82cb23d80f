// ClickScript: scripted presses for demos and screenshots of menu flows. Each step names a
// widget object (pressed with a tap at its centre through the UI's pointer routing, so a
// hidden or covered widget is not reached) or a key ("key:Escape"), and the game second
// (unscaled, counted from launch) it happens at:
//
//   wildkin --screenshot menu.png --seconds 14 --click OfflineButton@7 --click StartOfflineButton@7.5
//           --click MenuButton@12
//
// A step that finds nothing to press writes one line saying so.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/EngineSystem.h"

namespace wk {

struct ClickStep {
    std::string target;  // a widget object's name, or "key:<KeyName>"
    double at = 0.0;     // game seconds (unscaled) since launch
};

class ClickScript final : public EngineSystem {
public:
    explicit ClickScript(std::vector<ClickStep> steps);

    // "NAME@SECONDS" (or "key:NAME@SECONDS"), the seconds a plain decimal from 0 to ten
    // days; false (with nothing written to `out`) when the text is not one.
    static bool ParseStep(std::string_view text, ClickStep& out);

    void BeginFrame() override;

private:
    void Perform(const ClickStep& step);

    std::vector<ClickStep> steps_;
    std::size_t next_ = 0;
    double elapsed_ = 0.0;
    int pendingKeyUp_ = -1;
    int keyUpFrames_ = 0;
};

}  // namespace wk
