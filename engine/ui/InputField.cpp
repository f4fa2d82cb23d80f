// InputField: filtering, limits and focus.
#include "engine/ui/InputField.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"

namespace wk {
namespace {
// Holds a text box's UTF-8 text, filtered and cut to its limit. Set handles text from code and
// Type handles text from the keyboard; both filter through Printable and count decoded code
// points, so a cut never splits an encoded character. Type and Backspace do nothing until Focus
// has run, and EndEdit closes what Focus opened.
std::vector<char32_t> Printable(std::string_view text) {
    std::vector<char32_t> cps = Utf8::Decode(text);
    std::erase_if(cps, [](char32_t c) { return Utf8::IsControlOrInvalid(c); });
    return cps;
}
}  // namespace

std::size_t InputField::length() const { return Utf8::Length(text_); }

void InputField::Set(std::string_view text, bool notify) {
    std::vector<char32_t> cps = Printable(text);
    if (characterLimit_ > 0 && cps.size() > static_cast<std::size_t>(characterLimit_))
        cps.resize(static_cast<std::size_t>(characterLimit_));
    std::string clean = Utf8::Encode(cps);
    // Compared after filtering and trimming: with a limit of 3 and text "abc", setting "abcd"
    // raises no event.
    if (clean == text_) return;
    text_ = std::move(clean);
    if (notify) onValueChanged.Raise(text_);
}

void InputField::SetCharacterLimit(int limit) {
    if (limit < 0) {
        Log::Warning(Str() << "InputField '" << gameObject().name() << "': character limit " << limit
                           << " is negative; use 0 for no limit");
        return;
    }
    characterLimit_ = limit;
    Set(text_, true);
}

void InputField::Focus() {
    if (!IsInteractable()) return;
    if (focused_) return;
    focused_ = true;
    if (auto* ui = engine().GetSystem<UISystem>()) ui->SetFocus(this);
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before anything is notified, so a nested EndEdit stops at the check above and
    // onEndEdit is raised once.
    focused_ = false;
    if (auto* ui = engine().GetSystem<UISystem>(); ui && ui->focusedField() == this) ui->SetFocus(nullptr);
    onEndEdit.Raise(text_);
}

std::size_t InputField::Type(std::string_view utf8) {
    if (!focused_ || !IsInteractable()) return 0;
    std::vector<char32_t> add = Printable(utf8);
    std::vector<char32_t> cps = Utf8::Decode(text_);
    if (characterLimit_ > 0) {
        // The comparison comes first because the unsigned subtraction would wrap on a full field.
        // A limit of 8 with 6 present leaves room for 2.
        const std::size_t room =
            cps.size() >= static_cast<std::size_t>(characterLimit_) ? 0 : characterLimit_ - cps.size();
        if (add.size() > room) add.resize(room);
    }
    if (add.empty()) return 0;
    cps.insert(cps.end(), add.begin(), add.end());
    text_ = Utf8::Encode(cps);
    onValueChanged.Raise(text_);
    return add.size();
}

void InputField::Backspace() {
    if (!focused_ || !IsInteractable() || text_.empty()) return;
    text_ = Utf8::DropLast(text_);
    onValueChanged.Raise(text_);
}

void InputField::OnDisable() {
    EndEdit();
    Selectable::OnDisable();
}

}  // namespace wk
