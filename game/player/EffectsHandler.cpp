// EffectsHandler: replaying effects and the lightning's propeller.
#include "game/player/EffectsHandler.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/player/Propeller.h"
#include "game/player/ZrPlayer.h"

namespace wk {

void EffectsHandler::Restart(GameObject* effect) {
    if (!effect) return;
    // Activation is what replays the effect, so an active one has to go off first; one that is
    // already off is just switched on.
    if (effect->activeSelf()) effect->SetActive(false);
    effect->SetActive(true);
}

void EffectsHandler::ShowThunderEffect(ZrPlayer* player) {
    if (!player) return;
    GameObject* face = player->faceTransform.get();
    // Without a face transform the bolt starts at the centre of the player's collider.
    const Vec3 at = face ? face->transform().position() : player->ColliderCenter();
    GameObject* bolt = Resources::Instantiate(electricityPropellerPrefab, at, Quat{1.0f, 0.0f, 0.0f, 0.0f});
    if (!bolt) return;
    // Init hands the propeller the player's transform; a prefab without one still appears, with a
    // warning.
    if (auto* propeller = bolt->GetComponent<Propeller>())
        propeller->Init(&player->transform());
    else
        Log::Warning(Str() << "EffectsHandler: '" << electricityPropellerPrefab << "' has no Propeller; it stays put");
}

}  // namespace wk
