// Respawner: keeps a world object in its place — when the watched object is gone (and,
// with replaceHidden, when it was hidden, as eaten food is), a fresh copy of `replace`
// grows at the remembered spot after `delay` seconds and is watched in its turn.
#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Respawner : public Behaviour {
public:
    Ref<GameObject> target;
    std::string replace;  // template path; empty: nothing comes back
    Vec3 posBuffer{0.0f};
    Quat rotBuffer{1.0f, 0.0f, 0.0f, 0.0f};
    float delay = 0.0f;
    bool replaceHidden = false;

    int replaced() const { return replaced_; }

protected:
    void Start() override;
    void Update() override;

private:
    float waited_ = 0.0f;
    int replaced_ = 0;
};

}  // namespace wk
