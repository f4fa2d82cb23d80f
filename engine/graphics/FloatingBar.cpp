/*
 * Keeps the list of enabled bars for drawing: OnEnable adds a bar once, and OnDisable or the
 * destructor takes it out.
 */
#include "engine/graphics/FloatingBar.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace wk {
namespace {
std::vector<FloatingBar*>& Enabled() {
    static std::vector<FloatingBar*> list;
    return list;
}
}  // namespace

FloatingBar::~FloatingBar() { std::erase(Enabled(), this); }

// The live list: enabling or disabling a bar inside a loop over it invalidates the iterators.
const std::vector<FloatingBar*>& FloatingBar::allBars() { return Enabled(); }

Vec3 FloatingBar::worldAnchor() const { return transform().position() + offset; }

void FloatingBar::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}
void FloatingBar::OnDisable() { std::erase(Enabled(), this); }

}  // namespace wk
