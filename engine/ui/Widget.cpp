// Widget: the shared RectTransform look-up.
#include "engine/ui/Widget.h"

#include "engine/scene/GameObject.h"

namespace wk {

RectTransform& Widget::rectTransform() {
    // A cached reference that no longer yields an object falls through to a fresh look-up, then to
    // an add.
    if (RectTransform* rt = rectTransform_.get()) return *rt;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    rectTransform_ = rt;
    return *rt;
}

}  // namespace wk
