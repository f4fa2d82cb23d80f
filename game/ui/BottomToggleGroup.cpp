// BottomToggleGroup: the advert request on each page switch.
#include "game/ui/BottomToggleGroup.h"

#include "game/services/AdvertRequestLog.h"

namespace wk {

void BottomToggleGroup::OnToggleTurnedOn() { AdvertRequestLog::Request(AdvertKind::kBlack); }

}  // namespace wk
