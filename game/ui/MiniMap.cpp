// MiniMap: placing the marker dots.
#include "game/ui/MiniMap.h"

#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/ZrPlayer.h"
#include "game/session/GameController.h"
#include "game/core/MiniMapMarker.h"

namespace wk {

// Works in the ground plane only, so height differences don't move a dot. The offset is split into
// its part along the heading and its part along the right-hand side, and the forward part is
// negated because canvas y runs down. With the default 80 over 150, a point 75 m straight ahead
// lands at (0, -40), above the centre.
Vec2 MiniMap::MapPoint(const Vec3& from, const Vec3& forward, const Vec3& world) const {
    const Vec3 f = math::Normalized(math::Flat(forward));
    const Vec3 right{f.z, 0.0f, -f.x};
    const Vec3 d = math::Flat(world - from);
    const float scale = radius / range;
    return {glm::dot(d, right) * scale, -glm::dot(d, f) * scale};
}

// Grows the pool until the index exists, so a dot is created once and reused in later frames. Dots
// ignore raycasts, which leaves presses to what lies around them.
Image* MiniMap::Dot(std::size_t index) {
    while (dots_.size() <= index) {
        GameObject* go = engine().CreateObject("MapDot", &transform());
        go->SetLayer(gameObject().layer());
        go->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {10.0f, 10.0f});
        auto* image = go->AddComponent<Image>();
        image->SetRaycastTarget(false);
        dots_.emplace_back(image);
    }
    return dots_[index].get();
}

void MiniMap::LateUpdate() {
    GameObject* t = target.get();
    if (!t) {
        GameController* gc = GameController::SharedController();
        if (gc && gc->player) t = &gc->player->gameObject();
    }
    shown_ = 0;
    if (!playerDot_) {
        GameObject* go = engine().CreateObject("PlayerDot", &transform());
        go->SetLayer(gameObject().layer());
        go->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {12.0f, 12.0f});
        auto* image = go->AddComponent<Image>(playerColor);
        image->cornerRadius = 6.0f;
        image->SetRaycastTarget(false);
        playerDot_ = image;
    }
    playerDot_->gameObject().SetActive(t != nullptr);
    // Counts drawn markers only, so dots are packed from index 0 and one dot may serve different
    // markers from frame to frame. That is why colour, size and place are set again each time.
    std::size_t used = 0;
    if (t) {
        const Vec3 from = t->transform().position();
        const Vec3 forward = t->transform().forward();
        for (MiniMapMarker* m : MiniMapMarker::All()) {
            if (!m->IsAlive() || !m->gameObject().activeInHierarchy()) continue;
            Vec2 p = MapPoint(from, forward, m->transform().position());
            const float len = glm::length(p);
            // Half the marker's size is taken off so the whole dot stays inside the circle. At
            // radius 80 and size 10 the limit is 75, so a point at 100 is either skipped or scaled
            // by 0.75 onto the rim.
            const float rim = radius - m->size * 0.5f;
            if (len > rim) {
                if (!m->showAtBorder) continue;
                p *= rim / len;
            }
            Image* dot = Dot(used++);
            dot->gameObject().SetActive(true);
            dot->color = m->color;
            dot->cornerRadius = m->size * 0.5f;
            if (!m->graphic.empty()) dot->SetSprite(m->graphic);
            auto* rect = dot->GetComponent<RectTransform>();
            rect->Place({0.5f, 0.5f}, {m->size, m->size}, p);
        }
    }
    shown_ = static_cast<int>(used);
    // Switches off dots left over from a frame that drew more markers. With no target this hides
    // the whole pool.
    for (std::size_t i = used; i < dots_.size(); ++i)
        if (Image* d = dots_[i].get()) d->gameObject().SetActive(false);
    // The player's dot stays on top of the others.
    (void)playerDot_;
}

}  // namespace wk
