// FadeInFadeOut: a full-screen image that covers the screen and uncovers it again. One
// FadeIn() darkens over fadeInterval, raises OnFadeInComplete (the moment listeners
// change what is behind it), holds for a second and clears over fadeInterval.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace wk {

class Image;

class FadeInFadeOut : public Behaviour {
public:
    Event<> OnFadeInComplete;
    Event<> OnFadeOutComplete;
    float fadeInterval = 0.5f;  // seconds per fade
    static constexpr float kHoldSeconds = 1.0f;

    void FadeIn();
    void FadeOut();

private:
    Image* FaderImage();
    void SetAlpha(float a);
};

}  // namespace wk
