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

Vec3 Colour(const DataTable& t, const char* key, const Vec3& fallback) {
    const Vec3 c = t.GetVec3(key, fallback);
    if (glm::any(glm::lessThan(c, Vec3(0.0f))) || glm::any(glm::greaterThan(c, Vec3(1.0f)))) {
        t.Error(key, "a colour's parts go from 0 to 1");
        return fallback;
    }
    return c;
}

float Positive(const DataTable& t, const char* key, float fallback) {
    const float v = t.GetFloat(key, fallback);
    if (v < 0.0f) {
        t.Error(key, "must not be negative");
        return fallback;
    }
    return v;
}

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

WorldLook WorldLook::Read(const DataTable& t) {
    WorldLook w;
    w.skyTop = Colour(t, "sky_top", w.skyTop);
    w.skyHorizon = Colour(t, "sky_horizon", w.skyHorizon);
    w.skyBottom = Colour(t, "sky_bottom", w.skyBottom);
    w.fog = Colour(t, "fog", w.fog);
    w.fogStart = Positive(t, "fog_start", w.fogStart);
    w.fogEnd = Positive(t, "fog_end", w.fogEnd);
    if (w.fogEnd <= w.fogStart) {
        t.Error("fog_end", "must be beyond fog_start");
        w.fogEnd = w.fogStart + 100.0f;
    }
    w.ambient = Colour(t, "ambient", w.ambient);
    w.sun = Colour(t, "sun", w.sun);
    w.sunIntensity = Positive(t, "sun_intensity", w.sunIntensity);
    w.sunElevation = t.GetFloat("sun_elevation", w.sunElevation);
    if (w.sunElevation < 5.0f || w.sunElevation > 90.0f) {
        t.Error("sun_elevation", "must be from 5 to 90 degrees");
        w.sunElevation = 50.0f;
    }
    w.sunAzimuth = t.GetFloat("sun_azimuth", w.sunAzimuth);

    w.sand = Colour(t, "sand", w.sand);
    w.grass = Colour(t, "grass", w.grass);
    w.grassHigh = Colour(t, "grass_high", w.grassHigh);
    w.rock = Colour(t, "rock", w.rock);
    w.snow = Colour(t, "snow", w.snow);
    w.seabed = Colour(t, "seabed", w.seabed);
    w.snowHeight = t.GetFloat("snow_height", w.snowHeight);

    if (t.Has("tree_kinds")) {
        std::vector<TreeKind> kinds;
        for (const std::string& name : t.GetStrings("tree_kinds")) {
            TreeKind k{};
            if (TreeKindNamed(name, k))
                kinds.push_back(k);
            else
                t.Error("tree_kinds", "\"" + name + "\" is not a tree kind (pine, broadleaf, birch, dead, snowpine, bush)");
        }
        if (!kinds.empty()) w.treeKinds = kinds;
    }
    w.foliage = Colour(t, "foliage", w.foliage);
    w.trunk = Colour(t, "trunk", w.trunk);
    w.treeDensity = Positive(t, "tree_density", w.treeDensity);
    w.treeHeight = Positive(t, "tree_height", w.treeHeight);
    w.grassTint = Colour(t, "grass_tint", w.grassTint);
    w.grassDensity = Positive(t, "grass_density", w.grassDensity);
    w.flowers = Colour(t, "flowers", w.flowers);
    w.flowerDensity = Positive(t, "flower_density", w.flowerDensity);
    w.stone = Colour(t, "stone", w.stone);
    w.rockDensity = Positive(t, "rock_density", w.rockDensity);

    w.waterShallow = Colour(t, "water_shallow", w.waterShallow);
    w.waterDeep = Colour(t, "water_deep", w.waterDeep);
    w.iceEdge = t.GetBool("ice_edge", w.iceEdge);
    w.clouds = t.GetInt("clouds", w.clouds);
    if (w.clouds < 0 || w.clouds > 64) {
        t.Error("clouds", "must be from 0 to 64");
        w.clouds = 10;
    }
    w.cloudColor = Colour(t, "cloud_color", w.cloudColor);
    w.cloudHeight = t.GetFloat("cloud_height", w.cloudHeight);
    const std::string weather = t.GetString("weather", "none");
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
    if (!known) t.Error("weather", "\"" + weather + "\" is not one of none, embers, snow, fireflies, pollen");
    w.lavaGlow = Positive(t, "lava_glow", w.lavaGlow);
    return w;
}

WorldLook::PerSkin WorldLook::ReadAll(const DataTable& root) {
    PerSkin out{};
    for (ReskinGameType s : AllValues<ReskinGameType>()) {
        const DataTable t = root.GetTable(NameOf(s));
        if (!t.IsPresent()) root.Error(NameOf(s), "has no world look; the skin plays in the default meadow");
        out[static_cast<std::size_t>(s)] = Read(t);
    }
    return out;
}

const WorldLook& WorldLook::For(ReskinGameType skin) {
    const PerSkin& looks = GameData::Get().worldLooks;
    const auto i = static_cast<std::size_t>(skin);
    return looks[i < looks.size() ? i : 0];
}

}  // namespace wk
