// CreatureCensus: the process-wide counts.
#include "game/creatures/CreatureCensus.h"

namespace wk {

CreatureCensus& CreatureCensus::S() {
    static CreatureCensus census;
    return census;
}

}  // namespace wk
