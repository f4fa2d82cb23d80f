// InputField: a single-line text box. A click focuses it; while focused, text typed on the
// keyboard (Input's text of the frame, routed by UISystem) is appended, Backspace removes
// the last character, Enter or Escape ends the edit, and a press anywhere else ends it too.
//
// characterLimit counts code points, so a limit of 8 holds eight Chinese characters, not
// eight bytes. Control characters and malformed UTF-8 are dropped from anything typed or
// set. onValueChanged follows every change; onEndEdit carries the final text once per edit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/ui/Selectable.h"

namespace wk {

class InputField : public Selectable {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
    std::size_t length() const;  // in code points

    int characterLimit() const { return characterLimit_; }
    // 0 means no limit; a lower limit trims the current text.
    void SetCharacterLimit(int limit);

    std::string placeholder;  // shown while the text is empty
    Vec4 textColor{0.0f, 0.0f, 0.0f, 1.0f};
    Vec4 placeholderColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fontSize = 24.0f;

    bool isFocused() const { return focused_; }
    void Focus();
    // Ends the edit (raising onEndEdit with the text) if the field is focused.
    void EndEdit();

    // Typing: returns how many code points were taken (the rest hit the limit or were
    // control characters). Works only while focused and interactable.
    std::size_t Type(std::string_view utf8);
    void Backspace();

protected:
    void OnClick() override { Focus(); }
    void OnDisable() override;

private:
    void Set(std::string_view text, bool notify);

    std::string text_;
    int characterLimit_ = 0;
    bool focused_ = false;
};

}  // namespace wk
