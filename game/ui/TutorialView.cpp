// TutorialView: filling in, laying out and closing the hint panel.
#include "game/ui/TutorialView.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace wk {

void TutorialView::Init(const std::string& tutorialMessage, const std::string& btnMessage) {
    if (Text* t = tutorialText.get()) t->SetText(tutorialMessage);
    if (Text* t = buttonText.get()) t->SetText(btnMessage);
    if (Button* b = button.get()) {
        b->onClick.Subscribe([self = Ref<TutorialView>(this)] {
            if (TutorialView* v = self.get()) v->OnButtonPressed();
        });
    }
    // Fills the parent less the margin, in front of what the parent already shows.
    if (auto* rect = gameObject().GetComponent<RectTransform>()) rect->Stretch(kMargin);
    Transform& t = gameObject().transform();
    const Vec3 at = t.localPosition();
    t.SetLocalPosition(Vec3{at.x, at.y, kDepth});
    t.SetLocalScale(Vec3{1.0f});
}

void TutorialView::Update() {
    if (Input::GetKeyDown(Key::Enter)) OnButtonPressed();
}

void TutorialView::OnButtonPressed() {
    if (pressed_) return;
    pressed_ = true;
    if (onButtonAction) onButtonAction();
    Object::Destroy(&gameObject());
}

}  // namespace wk
