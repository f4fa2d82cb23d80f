/*
 * Turns a data table into a creature's body and its pattern number. ReadShape first picks the
 * preset for the plan, then lets the table override it field by field, with the preset's own value
 * as the default. The small checkers report a bad value through the table's Error and hand back
 * the fallback, so reading carries on and one faulty entry does not spoil the rest.
 */
#include "game/core/ShapeData.h"

#include <string>

#include "engine/data/DataFile.h"

namespace wk::data {

Vec4 Colour(const DataTable& t, std::string_view key, Vec4 fallback) {
    // Three parts are read, so the fallback's alpha is dropped here; an accepted colour is made
    // opaque below.
    const Vec3 c = t.GetVec3(key, Vec3(fallback));
    for (int i = 0; i < 3; ++i)
        if (c[i] < 0.0f || c[i] > 1.0f) {
            t.Error(key, "colour parts are 0..1");
            // One bad part discards the whole colour: [0.2, 1.5, 0.3] gives the fallback, not a
            // clamped 1.0.
            return fallback;
        }
    return Vec4(c, 1.0f);
}

float Positive(const DataTable& t, std::string_view key, float fallback) {
    const float v = t.GetFloat(key, fallback);
    if (v <= 0.0f) {
        t.Error(key, "must be above 0");
        return fallback;
    }
    return v;
}

float NotNegative(const DataTable& t, std::string_view key, float fallback) {
    const float v = t.GetFloat(key, fallback);
    if (v < 0.0f) {
        t.Error(key, "must not be negative");
        return fallback;
    }
    return v;
}

CreatureShape ReadShape(const DataTable& t) {
    const std::string plan = t.GetString("plan", "Quadruped");
    CreatureShape s;
    if (plan == "Quadruped") {
        s = CreatureShape::Quadruped();
    } else if (plan == "Flier") {
        s = CreatureShape::Flier();
    } else if (plan == "Swimmer") {
        s = CreatureShape::Swimmer();
    } else if (plan == "Crawler") {
        // legCount is needed before the preset exists, so it is read here with a default of 8 and
        // read again below, where the count is checked.
        s = CreatureShape::Crawler(t.GetInt("legCount", 8));
    } else {
        // s stays a default CreatureShape, and the fields below are still read on top of it.
        t.Error("plan", "unknown body plan \"" + plan + "\" (Quadruped, Flier, Swimmer or Crawler)");
    }
    // Must follow the choice of plan, because s supplies the fallback; a preset assigned later
    // would wipe out the table's sizes.
    s.bodyLength = Positive(t, "bodyLength", s.bodyLength);
    s.bodyHeight = Positive(t, "bodyHeight", s.bodyHeight);
    s.bodyWidth = Positive(t, "bodyWidth", s.bodyWidth);
    s.neckLength = NotNegative(t, "neckLength", s.neckLength);
    s.neckAngle = t.GetFloat("neckAngle", s.neckAngle);
    s.headSize = Positive(t, "headSize", s.headSize);
    s.snoutLength = NotNegative(t, "snoutLength", s.snoutLength);
    s.jawSize = NotNegative(t, "jawSize", s.jawSize);
    s.legCount = t.GetInt("legCount", s.legCount);
    if (s.legCount != 0 && s.legCount != 2 && s.legCount != 4 && s.legCount != 6 && s.legCount != 8) {
        t.Error("legCount", "must be 0, 2, 4, 6 or 8");
        // Four whatever the plan: a Crawler with legCount 5 is reported and ends up with 4, not 8.
        s.legCount = 4;
    }
    s.legLength = NotNegative(t, "legLength", s.legLength);
    s.legThickness = NotNegative(t, "legThickness", s.legThickness);
    s.tailLength = NotNegative(t, "tailLength", s.tailLength);
    s.tailThickness = NotNegative(t, "tailThickness", s.tailThickness);
    s.earSize = NotNegative(t, "earSize", s.earSize);
    s.hornLength = NotNegative(t, "hornLength", s.hornLength);
    s.wingSpan = NotNegative(t, "wingSpan", s.wingSpan);
    s.stingerLength = NotNegative(t, "stingerLength", s.stingerLength);
    s.antennaLength = NotNegative(t, "antennaLength", s.antennaLength);
    s.finSize = NotNegative(t, "finSize", s.finSize);
    s.hooves = t.GetBool("hooves", s.hooves);
    s.hump = NotNegative(t, "hump", s.hump);
    s.ruff = NotNegative(t, "ruff", s.ruff);
    s.noseHorn = t.GetBool("noseHorn", s.noseHorn);
    s.bushyTail = NotNegative(t, "bushyTail", s.bushyTail);
    s.flatTail = t.GetBool("flatTail", s.flatTail);
    s.tailDroop = t.GetFloat("tailDroop", s.tailDroop);
    if (s.tailDroop < -90.0f || s.tailDroop > 90.0f) {
        t.Error("tailDroop", "degrees below level, -90..90");
        // Falls back to the plain CreatureShape default, not to the preset's droop, because
        // s.tailDroop has already been overwritten.
        s.tailDroop = CreatureShape{}.tailDroop;
    }
    s.tailCurl = t.GetFloat("tailCurl", s.tailCurl);
    if (s.tailCurl < -180.0f || s.tailCurl > 180.0f) {
        t.Error("tailCurl", "degrees of bend, -180..180");
        s.tailCurl = CreatureShape{}.tailCurl;
    }
    s.bodyColor = Colour(t, "bodyColor", s.bodyColor);
    s.bellyColor = Colour(t, "bellyColor", s.bellyColor);
    s.accentColor = Colour(t, "accentColor", s.accentColor);
    s.hornColor = Colour(t, "hornColor", s.hornColor);
    s.eyeColor = Colour(t, "eyeColor", s.eyeColor);
    return s;
}

// Matching is exact and case-sensitive: "Stripes" is reported and reads as plain, while an absent
// entry is plain without a report.
int ReadPattern(const DataTable& t) {
    const std::string p = t.GetString("pattern", "plain");
    if (p == "plain") return pattern::kPlain;
    if (p == "stripes") return pattern::kStripes;
    if (p == "spots") return pattern::kSpots;
    if (p == "marks") return pattern::kMarks;
    if (p == "patches") return pattern::kPatches;
    t.Error("pattern", "unknown pattern \"" + p + "\" (plain, stripes, spots, marks or patches)");
    return pattern::kPlain;
}

}  // namespace wk::data
