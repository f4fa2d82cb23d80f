// SceneSwitcher: a timed splash. It cycles its pictures every switchInterval seconds on
// the image of its own object and loads targetSceneName after totalTime seconds.
// A picture is a scene object (a procedural drawing); the shown one is switched on and
// the others off, and the image takes the picture's name as its sprite.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class GameObject;
class Image;

class SceneSwitcher : public Behaviour {
public:
    std::vector<Ref<GameObject>> sprites;
    std::string targetSceneName = "GamePlayScene";
    float switchInterval = 0.75f;
    float totalTime = 3.0f;

    // Run-time.
    Ref<Image> spriteRenderer;
    float timer = 0.0f;
    int currentSpriteIndex = 0;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowPicture(int index);
};

}  // namespace wk
