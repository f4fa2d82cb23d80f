// OfflineBossItem: the boss ladder's own kill records, and the menu item that marks a
// defeated boss. A record is a plain integer in the preference store (not encoded):
// "offlineBossItemKey" + the boss's name + "_" + "True" for a super boss or "False",
// 1212 once killed, saved at once. Normal and super records are separate: a type beaten
// as a normal boss still has to be beaten as a super boss.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/GameEnums.h"

namespace wk {

class GameObject;

class OfflineBossItem : public Behaviour {
public:
    static constexpr const char* offlineBossItemKey = "offlineBossItemKey";
    static constexpr int kKilledMarker = 1212;

    Ref<GameObject> lockObj;  // shown once the boss is beaten
    BossType bossType = BossType::Carnotaurus;
    bool isSuper = false;

    static std::string Key(BossType bossType, bool isSuper);
    static bool IsBossKilled(BossType bossType, bool isSuper);
    static void KillBoss(BossType bossType, bool isSuper);

protected:
    void OnEnable() override;
};

}  // namespace wk
