// Gem: its words, its start-up and what it stores.
#include "game/world/Gem.h"

#include "engine/scene/GameObject.h"
#include "game/core/Controller.h"

namespace wk {

std::string Gem::ColorWord(GemType type) {
    switch (type) {
        case GemType::kRed: return "红色";
        case GemType::kBlue: return "蓝色";
        case GemType::kPink: return "紫色";
        case GemType::kGreen: return "绿色";
    }
    return {};
}

std::string Gem::CollectedText(GemType type) { return ColorWord(type) + " 宝石" + " 收集!"; }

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
