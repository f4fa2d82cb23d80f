// FadeInFadeOut: alpha tweens on the fader's image.
#include "game/session/FadeInFadeOut.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace wk {

Image* FadeInFadeOut::FaderImage() { return GetComponent<Image>(); }

void FadeInFadeOut::SetAlpha(float a) {
    if (Image* img = FaderImage()) img->color.w = a;
}

void FadeInFadeOut::FadeIn() {
    gameObject().SetActive(true);
    Image* img = FaderImage();
    if (!img) return;
    // A fade still running on this image would go on writing its alpha against the new one, so it
    // is stopped first.
    Tween::KillTarget(img);
    SetAlpha(0.0f);
    Tween::Alpha(0.0f, 1.0f, fadeInterval, [this](float a) { SetAlpha(a); })
        .SetEase(Ease::Linear)
        .SetTarget(img)
        .OnComplete([this] {
            // The hold begins here: the new tween waits kHoldSeconds with the image opaque, while
            // the listeners raised next change what lies behind.
            FadeOut();
            OnFadeInComplete.Raise();
        });
}

void FadeInFadeOut::FadeOut() {
    gameObject().SetActive(true);
    Image* img = FaderImage();
    if (!img) return;
    // Starting from the present alpha keeps a direct call on a half-clear image from jumping to
    // opaque.
    const float from = img->color.w;
    Tween::Alpha(from, 0.0f, fadeInterval, [this](float a) { SetAlpha(a); })
        .SetEase(Ease::Linear)
        .SetDelay(kHoldSeconds)
        .SetTarget(img)
        .OnComplete([this] {
            OnFadeOutComplete.Raise();
            gameObject().SetActive(false);
        });
}

}  // namespace wk
