// ServiceMessageReceiver: ticks the local services with the frame's real time.
#include "game/services/ServiceMessageReceiver.h"

#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/services/RewardedVideoService.h"
#include "game/services/StoreService.h"

namespace wk {

// Keeps one object in the current engine that passes frame time to the video and store services.
// Both services call EnsureInstalled for each request awaiting an answer, so it first looks for an
// existing receiver.
void ServiceMessageReceiver::EnsureInstalled() {
    Engine* engine = Engine::Current();
    if (!engine || engine->FindObjectOfType<ServiceMessageReceiver>(true)) return;
    GameObject* go = engine->CreateObject("ServiceMessageReceiver");
    go->AddComponent<ServiceMessageReceiver>();
    engine->DontDestroyOnLoad(go);
}

void ServiceMessageReceiver::Update() {
    if (RewardedVideoService::PendingCount() == 0 && StoreService::PendingCount() == 0) return;
    // Unscaled time keeps the waits running when the time scale is 0.
    const float dt = Time::unscaledDeltaTime();
    RewardedVideoService::Tick(dt);
    StoreService::Tick(dt);
}

}  // namespace wk
