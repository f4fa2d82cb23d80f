// LavaBurn: the sizzle of a lava field, among the children of an object tagged "Lava".
// The player starts it when its feet touch the lava and stops it when they leave.
#pragma once

#include "engine/scene/Behaviour.h"

namespace wk {

class LavaBurn : public Behaviour {
public:
    // Plays the object's own sound source at the stored effects volume.
    void PlayBurnSound();
    void StopBurnSound();
};

}  // namespace wk
