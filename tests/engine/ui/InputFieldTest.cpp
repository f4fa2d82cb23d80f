// Input fields: focus, typing through the input system, limits in code points, end edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Utf8.h"

namespace wk {
namespace {

// Tests text entry by two routes: device events fed to the static Input and delivered by an engine
// step, and direct calls such as Focus, Type and SetText. The fixture adds the input system and
// one field, and records its change and end-edit events in two vectors. After feeding an event a
// test must step the engine before it looks at the field, while direct calls act at once.
class InputFieldTest : public ::testing::Test {
public:
    void SetUp() override {
        s.engine.AddSystem(std::make_unique<InputSystem>());
        field = s.Add<InputField>("Name", {100, 100}, {300, 50});
        field->onValueChanged.Subscribe([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.Subscribe([this](const std::string& t) { ends.push_back(t); });
    }
    // The move comes first so that the press lands at p; press and release are fed together and
    // one step delivers both.
    void Tap(Vec2 p) {
        Input::FeedMouseMove(p);
        Input::FeedMouseButton(0, true);
        Input::FeedMouseButton(0, false);
        s.engine.Step(0.02f);
    }
    // Declared before the scene: tearing it down ends a focused edit, which reports here.
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    test::UiScene s;
    InputField* field = nullptr;
};

TEST_F(InputFieldTest, TypedTextReachesOnlyAFocusedField) {
    Input::FeedText("ab");
    s.engine.Step(0.02f);
    EXPECT_EQ(field->text(), "");
    Tap({200, 120});
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(s.ui->focusedField(), field);
    Input::FeedText("狼王");
    s.engine.Step(0.02f);
    Input::FeedKey(Key::Backspace, true);
    s.engine.Step(0.02f);
    // One backspace removes a whole character, here three bytes. The early "ab" is lost, not kept
    // until the field gains focus.
    EXPECT_EQ(field->text(), "狼");
    EXPECT_EQ(changes, (std::vector<std::string>{"狼王", "狼"}));
}

TEST_F(InputFieldTest, CharacterLimitCountsCodePointsNotBytes) {
    field->SetCharacterLimit(4);
    field->Focus();
    EXPECT_EQ(field->Type("森林之王者"), 4u);  // 15 bytes offered, 4 characters taken
    EXPECT_EQ(field->text(), "森林之王");
    EXPECT_EQ(field->length(), 4u);
    EXPECT_EQ(field->Type("x"), 0u);
    field->Backspace();
    // Three characters are left under a limit of four, so "a" fits and "b" is refused.
    EXPECT_EQ(field->Type("ab"), 1u);
    EXPECT_EQ(field->text(), "森林之a");

    field->SetText("一二三四五六");  // programmatic text is trimmed too
    EXPECT_EQ(field->text(), "一二三四");
    // Lowering the limit trims the text already there, without waiting for the next edit.
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->text(), "一二");
}

TEST_F(InputFieldTest, ControlCharactersAndBrokenUtf8AreDropped) {
    field->Focus();
    // Tab, newline, 0x7F and U+0085 (bytes C2 85) are control characters. The "c" sits in its own
    // literal because it is a hex digit and would otherwise be read as part of the \x8B escape.
    const std::string typed = std::string("a\tb\n\x7f") + "\xE7\x8B" /* cut short */ + "c\xC2\x85";
    field->Type(typed);
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(field->Type("\r\n"), 0u);
    // The whole mixed string raised one change event, and the refused line break raised none.
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(InputFieldTest, EndEditOnEnterOrPressElsewhereOncePerEdit) {
    struct Case {
        const char* how;
        // The table's lambdas reach s and field through a fixture reference, which C++ would
        // refuse if those members were protected; hence the public section.
        void (*end)(InputFieldTest&);
    };
    const Case cases[] = {
        {"enter",
         [](InputFieldTest& t) {
             Input::FeedKey(Key::Enter, true);
             Input::FeedKey(Key::Enter, false);
             t.s.engine.Step(0.02f);
         }},
        {"press outside",
         [](InputFieldTest& t) {
             t.Tap({900, 600});
         }},
        {"deactivated", [](InputFieldTest& t) { t.field->gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        field->gameObject().SetActive(true);
        ends.clear();
        // Clears the previous row's text without a change event; otherwise "小狼" would be appended
        // to it.
        field->SetTextWithoutNotify("");
        Tap({200, 120});
        Input::FeedText("小狼");
        s.engine.Step(0.02f);
        c.end(*this);
        EXPECT_FALSE(field->isFocused()) << c.how;
        EXPECT_EQ(ends, (std::vector<std::string>{"小狼"})) << c.how;
        field->EndEdit();  // already ended: no second event
        EXPECT_EQ(ends.size(), 1u) << c.how;
    }
}

TEST_F(InputFieldTest, FocusMovesBetweenFields) {
    auto* other = s.Add<InputField>("Other", {100, 300}, {300, 50});
    field->Focus();
    other->Focus();
    EXPECT_FALSE(field->isFocused());
    // Losing focus to another field ends the edit and reports it even though nothing was typed.
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(s.ui->focusedField(), other);
    other->SetInteractable(false);
    Input::FeedText("z");
    s.engine.Step(0.02f);
    EXPECT_EQ(other->text(), "");
}

TEST(Utf8Test, LengthAndDropLastWorkOnWholeCodePoints) {
    // One, three and four bytes: eight in all, but three code points.
    EXPECT_EQ(Utf8::Length("a狼🐺"), 3u);
    EXPECT_EQ(Utf8::DropLast("a狼🐺"), "a狼");
    EXPECT_EQ(Utf8::Length("\xC0\xAF"), 0u);      // overlong '/'
    EXPECT_EQ(Utf8::Length("\xED\xA0\x80"), 0u);  // a lone surrogate
    // Decoding and encoding again must give back the same bytes for one-byte and three-byte
    // characters alike.
    EXPECT_EQ(Utf8::Encode(Utf8::Decode("森林 ok")), "森林 ok");
}

}  // namespace
}  // namespace wk
