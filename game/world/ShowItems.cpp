// ShowItems: switching the group's items on.
#include "game/world/ShowItems.h"

#include <vector>

#include "engine/scene/GameObject.h"

namespace wk {

void ShowItems::Show() {
    // A copy: an item's OnEnable may add or remove children.
    const std::vector<Transform*> children = transform().children();
    for (Transform* child : children)
        if (!child->gameObject().activeSelf()) child->gameObject().SetActive(true);
}

}  // namespace wk
