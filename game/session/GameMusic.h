// GameMusic: the game scene's music, a loop synthesized for the skin, heard in the menu and
// in play alike (the menu is an overlay of the same scene). It plays on the music channel,
// so the settings page's music volume reaches it live.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class AudioSource;

class GameMusic : public Behaviour {
public:
    std::string clipPath;  // a registered clip, e.g. "Sounds/Mossgrove-Music"
    float volume = 0.6f;   // the loop's own level under the music volume

    AudioSource* source() const { return source_.get(); }

protected:
    void Start() override;

private:
    Ref<AudioSource> source_;
};

}  // namespace wk
