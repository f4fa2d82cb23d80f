// ProgressionReport: the headless report's "progression" object: when each boss of the
// ladder fell (game seconds), the ladder's state, the upgrades and spells bought, the
// spells cast by kind and the surprises taken.
#pragma once

#include "app/ReportJson.h"

namespace wk {

ReportJson ProgressionReport();

}  // namespace wk
