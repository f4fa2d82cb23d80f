// Water: the marker has no behaviour of its own; this unit keeps it in the game library.
#include "game/world/Water.h"
