// SceneSwitcher: picture cycling and the timed hand-over to the next scene.
#include "game/session/SceneSwitcher.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"

namespace wk {

void SceneSwitcher::Start() {
    spriteRenderer = GetComponent<Image>();
    timer = 0.0f;
    currentSpriteIndex = 0;
    if (!sprites.empty()) ShowPicture(0);
    // The hand-over has its own timer and happens even without pictures. With the defaults,
    // pictures change at about 0.75, 1.5 and 2.25 seconds and the scene loads at 3.
    Invoke("SwitchScene", totalTime, [this] { SceneManager::LoadScene(targetSceneName); });
}

void SceneSwitcher::Update() {
    if (sprites.empty()) return;
    timer += Time::deltaTime();
    if (timer >= switchInterval) {
        // Starting again from zero drops any overshoot, so a long frame advances one picture at
        // most and none is skipped.
        timer = 0.0f;
        currentSpriteIndex = (currentSpriteIndex + 1) % static_cast<int>(sprites.size());
        ShowPicture(currentSpriteIndex);
    }
}

// The index must lie within sprites, as it is used unchecked below; both callers rule out an empty
// list first. An empty slot gives the image an empty sprite name.
void SceneSwitcher::ShowPicture(int index) {
    for (int i = 0; i < static_cast<int>(sprites.size()); ++i) {
        if (GameObject* picture = sprites[static_cast<std::size_t>(i)].get()) picture->SetActive(i == index);
    }
    if (Image* img = spriteRenderer.get()) {
        GameObject* picture = sprites[static_cast<std::size_t>(index)].get();
        img->SetSprite(picture ? picture->name() : std::string());
    }
}

}  // namespace wk
