// ShapeData: reading a procedurally built body from a data table, shared by every file
// that describes animals (the creatures' species and the player's): the body plan's preset,
// then each size and colour the table names, with the checks that keep an impossible body
// out of the world. Also the small range checks those readers use.
#pragma once

#include <string_view>

#include "engine/math/Math.h"
#include "engine/procgen/CreatureShape.h"

namespace wk {

class DataTable;

namespace data {

// A body: plan (Quadruped, Flier, Swimmer, Crawler), sizes in metres, colours [r, g, b].
CreatureShape ReadShape(const DataTable& t);
// pattern = "plain" | "stripes" | "spots" | "marks" | "patches".
int ReadPattern(const DataTable& t);

// [r, g, b] in 0..1.
Vec4 Colour(const DataTable& t, std::string_view key, Vec4 fallback);
float Positive(const DataTable& t, std::string_view key, float fallback);
float NotNegative(const DataTable& t, std::string_view key, float fallback);

}  // namespace data
}  // namespace wk
