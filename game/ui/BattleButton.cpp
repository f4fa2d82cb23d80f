// BattleButton: the level label, its stars and the click.
#include "game/ui/BattleButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace wk {

void BattleButton::Init(int levelNumber, std::function<void(int)> onClick) {
    levelNumber_ = levelNumber;
    if (Text* t = levelText.get()) t->SetText(std::to_string(levelNumber));
    if (Button* button = GetComponent<Button>()) {
        // Init may run again on the same button; without the clear, each earlier handler would
        // fire as well on a click.
        button->onClick.Clear();
        // The level is copied into the handler, and an empty onClick is accepted: the press then
        // does nothing.
        button->onClick.Subscribe([level = levelNumber, call = std::move(onClick)] {
            if (call) call(level);
        });
    }
    UpdateStars();
}

void BattleButton::ShowLocked(bool locked) {
    if (Image* image = GetComponent<Image>()) image->color = locked ? lockedColor : openColor;
}

void BattleButton::UpdateStars() {
    const int stored = GetStars(levelNumber_);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Star i stands for a rating of i + 1. A stored 2 fills indexes 0 and 1, while index 2
        // fails 2 >= 3 and shows its empty star.
        const bool filled = stored >= static_cast<int>(i) + 1;
        if (GameObject* f = stars[i].filledStar.get()) f->SetActive(filled);
        if (GameObject* e = stars[i].emptyStar.get()) e->SetActive(!filled);
    }
}

}  // namespace wk
