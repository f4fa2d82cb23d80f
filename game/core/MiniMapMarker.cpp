// MiniMapMarker: the list of live markers.
#include "game/core/MiniMapMarker.h"

#include <algorithm>

namespace wk {
namespace {
std::vector<MiniMapMarker*>& List() {
    static std::vector<MiniMapMarker*> list;
    return list;
}
}  // namespace

const std::vector<MiniMapMarker*>& MiniMapMarker::All() { return List(); }

void MiniMapMarker::Awake() {
    // The search keeps a marker from being listed, and so drawn, twice.
    if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
}

// Erasing an absent pointer does nothing, so OnDestroy and the destructor can both call this.
void MiniMapMarker::Unlist() { std::erase(List(), this); }
void MiniMapMarker::OnDestroy() { Unlist(); }
MiniMapMarker::~MiniMapMarker() { Unlist(); }

}  // namespace wk
