// EnemyAttackNotification: on the parent of a group of creatures; the first of them to be
// provoked shows the group's message once.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace wk {

class EnemyAttackNotification : public Behaviour {
public:
    std::string message;
    bool hasShownNotification = false;

    void ShowNotification();
};

}  // namespace wk
