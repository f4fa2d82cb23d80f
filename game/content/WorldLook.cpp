// WorldLook: reading the per-skin world looks.
#include "game/content/WorldLook.h"

#include "game/content/GameData.h"

#include <array>
#include <memory>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "game/core/EnumNames.h"

namespace wk {
namespace {

// Each component is tested separately, and 0 and 1 themselves pass. A part such as 1.2 is recorded
// as an error but returned unclamped.
Vec3 Colour(const DataTable& t, const char* key) {
    const Vec3 c = t.RequireVec3(key);
    if (glm::any(glm::lessThan(c, Vec3(0.0f))) || glm::any(glm::greaterThan(c, Vec3(1.0f))))
        t.Error(key, "a colour's parts go from 0 to 1");
    return c;
}

float NotNegative(const DataTable& t, const char* key) {
    const float v = t.RequireFloat(key);
    if (v < 0.0f) t.Error(key, "must not be negative");
    return v;
}

// Matches the exact lower-case spelling, so "Pine" is not found. kind is written only on a match.
bool TreeKindNamed(const std::string& name, TreeKind& kind) {
    static const std::pair<const char*, TreeKind> kinds[] = {
        {"pine", TreeKind::Pine}, {"broadleaf", TreeKind::Broadleaf}, {"birch", TreeKind::Birch},
        {"dead", TreeKind::Dead}, {"snowpine", TreeKind::SnowPine},   {"bush", TreeKind::Bush},
    };
    for (const auto& [n, k] : kinds)
        if (name == n) {
            kind = k;
            return true;
        }
    return false;
}

}  // namespace

// Fills a default-constructed look key by key. Errors are recorded through the table and do not
// stop the reading, so the result can hold refused values and the return value alone does not show
// it.
WorldLook WorldLook::Read(const DataTable& t) {
    WorldLook w;
    w.treeKinds.clear();  // the file's own list, never added to the meadow's
    w.skyTop = Colour(t, "sky_top");
    w.skyHorizon = Colour(t, "sky_horizon");
    w.skyBottom = Colour(t, "sky_bottom");
    w.fog = Colour(t, "fog");
    w.fogStart = NotNegative(t, "fog_start");
    w.fogEnd = NotNegative(t, "fog_end");
    // Compared only when both keys are present, since a fallback value would make the comparison
    // meaningless. Equal distances fail too: 80 and 80 leave a range of zero length.
    if (t.Has("fog_end") && t.Has("fog_start") && w.fogEnd <= w.fogStart)
        t.Error("fog_end", "must be beyond fog_start");
    w.ambient = Colour(t, "ambient");
    w.sun = Colour(t, "sun");
    w.sunIntensity = NotNegative(t, "sun_intensity");
    w.sunElevation = t.RequireFloat("sun_elevation");
    // Both limits are inclusive: 5 and 90 pass, 4.9 does not.
    if (t.Has("sun_elevation") && (w.sunElevation < 5.0f || w.sunElevation > 90.0f))
        t.Error("sun_elevation", "must be from 5 to 90 degrees");
    // Stored as read; unlike the elevation, no range is imposed.
    w.sunAzimuth = t.RequireFloat("sun_azimuth");

    w.sand = Colour(t, "sand");
    w.grass = Colour(t, "grass");
    w.grassHigh = Colour(t, "grass_high");
    w.rock = Colour(t, "rock");
    w.snow = Colour(t, "snow");
    w.seabed = Colour(t, "seabed");
    // Any sign is accepted, so the snow height may lie below zero.
    w.snowHeight = t.RequireFloat("snow_height");

    // Order and repeats are kept: pine, pine, birch gives three entries. An unknown name is
    // reported and skipped while the rest are still added.
    for (const std::string& name : t.RequireStrings("tree_kinds")) {
        TreeKind k{};
        if (TreeKindNamed(name, k))
            w.treeKinds.push_back(k);
        else
            t.Error("tree_kinds", "\"" + name + "\" is not a tree kind (pine, broadleaf, birch, dead, snowpine, bush)");
    }
    w.foliage = Colour(t, "foliage");
    w.trunk = Colour(t, "trunk");
    w.treeDensity = NotNegative(t, "tree_density");
    w.treeHeight = NotNegative(t, "tree_height");
    w.grassTint = Colour(t, "grass_tint");
    w.grassDensity = NotNegative(t, "grass_density");
    w.flowers = Colour(t, "flowers");
    w.flowerDensity = NotNegative(t, "flower_density");
    w.stone = Colour(t, "stone");
    w.rockDensity = NotNegative(t, "rock_density");

    w.waterShallow = Colour(t, "water_shallow");
    w.waterDeep = Colour(t, "water_deep");
    w.iceEdge = t.RequireBool("ice_edge");
    w.clouds = t.RequireInt("clouds");
    // Both ends pass; a count of 65 is reported yet stays in w.clouds.
    if (w.clouds < 0 || w.clouds > 64) t.Error("clouds", "must be from 0 to 64");
    w.cloudColor = Colour(t, "cloud_color");
    w.cloudHeight = t.RequireFloat("cloud_height");
    const std::string weather = t.RequireString("weather");
    static const std::pair<const char*, WorldWeather> weathers[] = {
        {"none", WorldWeather::kNone},           {"embers", WorldWeather::kEmbers}, {"snow", WorldWeather::kSnow},
        {"fireflies", WorldWeather::kFireflies}, {"pollen", WorldWeather::kPollen},
    };
    bool known = false;
    for (const auto& [n, k] : weathers)
        if (weather == n) {
            w.weather = k;
            known = true;
        }
    // An unmatched name leaves w.weather at its default. An empty one adds no error at this point.
    if (!known && !weather.empty())
        t.Error("weather", "\"" + weather + "\" is not one of none, embers, snow, fireflies, pollen");
    w.lavaGlow = NotNegative(t, "lava_glow");
    return w;
}

// Starts from default looks, so a skin without a table keeps WorldLook's defaults. The enumeration
// value is the index, and For reads by the same one.
WorldLook::PerSkin WorldLook::ReadAll(const DataTable& root) {
    PerSkin out{};
    for (ReskinGameType s : AllValues<ReskinGameType>()) {
        const DataTable t = root.RequireTable(NameOf(s));
        if (t.IsPresent()) out[static_cast<std::size_t>(s)] = Read(t);
    }
    return out;
}

const WorldLook& WorldLook::For(ReskinGameType skin) {
    const PerSkin& looks = GameData::Get().worldLooks;
    const auto i = static_cast<std::size_t>(skin);
    // A skin value outside the array yields the first look instead of reading past the end.
    return looks[i < looks.size() ? i : 0];
}

}  // namespace wk
