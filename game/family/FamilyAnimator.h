// FamilyAnimator: the animator controller every family member, parent and cub plays: the
// triggers the family code fires and the states (named after the procedural poses that
// draw them) they lead to. Also gives the poser the family's own poses (sitting, lying
// tired, playing) when it has none of that name.
#pragma once

#include <memory>

namespace wk {

class AnimatorController;

std::shared_ptr<AnimatorController> BuildFamilyAnimatorController();
void RegisterFamilyPoses();

}  // namespace wk
