// Gem: its words, its start-up and what it stores.
#include "game/world/Gem.h"

#include "engine/scene/GameObject.h"
#include "game/core/Controller.h"
#include "game/content/Strings.h"

namespace wk {

std::string Gem::ColorWord(GemType type) {
    switch (type) {
        case GemType::kRed: return Strings::Get("collectibles.GemRed");
        case GemType::kBlue: return Strings::Get("collectibles.GemBlue");
        case GemType::kPink: return Strings::Get("collectibles.GemPink");
        case GemType::kGreen: return Strings::Get("collectibles.GemGreen");
    }
    return {};
}

std::string Gem::CollectedText(GemType type) {
    return ColorWord(type) + Strings::Get("collectibles.GemWord") + Strings::Get("collectibles.GemCollected");
}

void Gem::Show() {
    gameObject().SetActive(true);
    CreateMarker();
}

// A gem with no placer would otherwise come back after a reload; its placer keeps a
// collected one switched off as well.
void Gem::Start() {
    if (IsStored()) {
        RemoveMarker();
        Object::Destroy(&gameObject());
    }
}

void Gem::OnPickedUp() { Notify(CollectedText(type)); }

void Gem::Store() { Controller::UnlockGem(type); }

bool Gem::IsStored() const { return Controller::IsGemUnlocked(type); }

}  // namespace wk
