// WorldTerrain: seeded layout and height shaping of the open world.
#include "game/scenes/WorldTerrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace wk {
namespace {

// Ramps from 0 at `a` to 1 at `b` and holds those values outside, with zero slope at both ends so
// blended ground shows no crease. `a` and `b` must differ, since their difference is the divisor.
float Smoothstep(float a, float b, float x) {
    const float t = math::Clamp01((x - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}

// Each call advances `r`, so adding, removing or reordering calls changes every later feature for
// the same seed.
float Between(Pcg32& r, float a, float b) { return a + (b - a) * static_cast<float>(r.Below(1000001)) / 1000000.0f; }

// Projects the point onto the line through `a` and `b` in the ground plane, then clamps to the
// segment's ends. A zero-length segment falls back to the distance from `a`.
float SegmentDistance(float px, float pz, const Vec3& a, const Vec3& b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float len2 = dx * dx + dz * dz;
    float t = len2 > 0.0f ? ((px - a.x) * dx + (pz - a.z) * dz) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float cx = a.x + dx * t - px, cz = a.z + dz * t - pz;
    return std::sqrt(cx * cx + cz * cz);
}

}  // namespace

// `field_` is built before the body runs because the layout reads HalfSize(). Features come before
// shaping, which carves the ground around them.
WorldTerrain::WorldTerrain(std::uint64_t seed)
    : seed_(seed), salt_(static_cast<std::uint32_t>(seed * 2654435761ull + 97u)), field_(kResolution, kSpacing) {
    LayOutFeatures();
    Shape();
}

float WorldTerrain::Hash(int x, int z) const {
    // Unsigned arithmetic lets negative lattice coordinates wrap in a defined way.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u + salt_;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits fit a float exactly: 0 maps to -1 and 0xFFFFFF to 1.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF) * 2.0f - 1.0f;
}

float WorldTerrain::Noise(float x, float z) const {
    // Floor, not a plain cast, keeps cells continuous across zero: x = -0.25 lies in cell -1 at
    // 0.75, where a cast would give cell 0.
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const float tx = x - fx, tz = z - fz;
    const float sx = tx * tx * (3.0f - 2.0f * tx), sz = tz * tz * (3.0f - 2.0f * tz);
    const float a = Hash(ix, iz), b = Hash(ix + 1, iz), c = Hash(ix, iz + 1), d = Hash(ix + 1, iz + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sz;
}

float WorldTerrain::BaseHeight(float x, float z) const {
    // Rolling meadows with a few broad hills; a ring of mountains closes the world in.
    float h = 7.0f;
    // The three octaves add at most 13.5 either way, so land inside the mountain ring runs from
    // -6.5 to 20.5 before shaping.
    h += 9.0f * Noise(x / 160.0f, z / 160.0f);
    h += 3.5f * Noise(x / 55.0f + 17.0f, z / 55.0f - 5.0f);
    h += 1.0f * Noise(x / 18.0f - 3.0f, z / 18.0f + 11.0f);
    // The larger axis distance makes the ring square, following the world's edges. It starts at
    // 380 and reaches its full 33 to 55 metres at 500.
    const float r = std::max(std::abs(x), std::abs(z));
    h += 55.0f * Smoothstep(380.0f, 500.0f, r) * (0.8f + 0.2f * Noise(x / 40.0f, z / 40.0f));
    return h;
}

void WorldTerrain::LayOutFeatures() {
    Pcg32 r(seed_ * 7919u + 31u);
    // Braced lists evaluate left to right, so x is drawn before z. A parenthesised constructor
    // call would leave that order open.
    lake_.center = {Between(r, 120.0f, 170.0f), kWaterLevel, Between(r, 90.0f, 140.0f)};
    lake_.radius = Between(r, 60.0f, 75.0f);

    // The river leaves the lake's far side and winds to the south-east edge of the world.
    const Vec3 mouth{lake_.center.x + lake_.radius * 0.6f, kWaterLevel, lake_.center.z - lake_.radius * 0.6f};
    const Vec3 end{HalfSize() + 8.0f, kWaterLevel, Between(r, -330.0f, -250.0f)};
    river_.clear();
    // Starting at the lake's centre joins river and lake without a gap; the mouth, about 0.85
    // radii out, is still inside the lake.
    river_.push_back({lake_.center.x, kWaterLevel, lake_.center.z});
    const int bends = 6;
    for (int i = 0; i <= bends; ++i) {
        const float t = static_cast<float>(i) / bends;
        Vec3 p = mouth + (end - mouth) * t;
        // Only inner points are shifted, so the mouth stays in the lake and the last point stays
        // beyond the world's edge.
        if (i > 0 && i < bends) {
            p.x += Between(r, -30.0f, 30.0f);
            p.z += Between(r, -30.0f, 30.0f);
        }
        river_.push_back(p);
    }

    // The zero height is provisional; Shape() fills it in once the ground is final.
    lava_.center = {Between(r, -230.0f, -180.0f), 0.0f, Between(r, -190.0f, -140.0f)};
    lava_.radius = Between(r, 24.0f, 30.0f);
    shelter_.center = {Between(r, -150.0f, -110.0f), 0.0f, Between(r, 130.0f, 170.0f)};
    shelter_.radius = 30.0f;

    // Spawn clearings: the centre, one by the lake shore, three more spread around.
    const Vec3 toLake = math::Normalized(Vec3(lake_.center.x, 0.0f, lake_.center.z));
    // Order matters: the centre comes first and the lake shore second. The shore site sits 22
    // metres outside the lake on the side facing the origin.
    spawnSites_ = {
        {0.0f, 0.0f, 0.0f},
        Vec3(lake_.center.x, 0.0f, lake_.center.z) - toLake * (lake_.radius + 22.0f),
        {Between(r, -110.0f, -80.0f), 0.0f, Between(r, 20.0f, 50.0f)},
        {Between(r, 20.0f, 60.0f), 0.0f, Between(r, -140.0f, -110.0f)},
        {Between(r, -170.0f, -140.0f), 0.0f, Between(r, -70.0f, -40.0f)},
    };
}

float WorldTerrain::RiverDistance(float x, float z) const {
    float best = 1e9f;
    for (std::size_t i = 1; i < river_.size(); ++i)
        best = std::min(best, SegmentDistance(x, z, river_[i - 1], river_[i]));
    return best;
}

// Each step blends the height left by the one before, so a later feature wins where two overlap.
void WorldTerrain::Shape() {
    const float half = riverWidth_ * 0.5f;
    for (int iz = 0; iz < field_.Resolution(); ++iz) {
        for (int ix = 0; ix < field_.Resolution(); ++ix) {
            const float x = field_.XOf(ix), z = field_.ZOf(iz);
            float h = BaseHeight(x, z);
            // Dry land keeps clear of the water line, so the only water is the lake and river.
            h = std::max(h, kWaterLevel + 1.8f);

            // Flat clearings and plateaus first; water cuts through everything after them.
            for (const Vec3& s : spawnSites_) {
                const float d = std::hypot(x - s.x, z - s.z);
                const float target = std::max(BaseHeight(s.x, s.z), kWaterLevel + 2.0f);
                // Fully flat within 14 metres, untouched beyond 30. At 22 metres the ground is
                // halfway between its old height and the target.
                h = h + (target - h) * (1.0f - Smoothstep(14.0f, 30.0f, d));
            }
            {
                const float d = std::hypot(x - lava_.center.x, z - lava_.center.z);
                const float target = std::max(BaseHeight(lava_.center.x, lava_.center.z), 4.0f);
                h = h + (target - h) * (1.0f - Smoothstep(lava_.radius + 4.0f, lava_.radius + 24.0f, d));
            }
            {
                const float d = std::hypot(x - shelter_.center.x, z - shelter_.center.z);
                const float target = std::max(BaseHeight(shelter_.center.x, shelter_.center.z), 4.0f);
                h = h + (target - h) * (1.0f - Smoothstep(shelter_.radius, shelter_.radius + 25.0f, d));
            }
            {
                const float d = std::hypot(x - lake_.center.x, z - lake_.center.z);
                // The bed slopes from 6 metres below the surface at the centre to 2 metres at the
                // radius.
                const float bed = kWaterLevel - 2.0f - 4.0f * (1.0f - Smoothstep(0.0f, lake_.radius, d));
                const float k = Smoothstep(lake_.radius - 6.0f, lake_.radius + 14.0f, d);
                h = bed + (h - bed) * k;
            }
            {
                const float d = RiverDistance(x, z);
                const float bed = kWaterLevel - 2.5f;
                // With the 18 metre width, the bed is full out to 6.3 metres and the banks end at
                // 23. Halfway, at 14.65, land at 5.5 drops to 1.5.
                const float k = Smoothstep(half * 0.7f, half + 14.0f, d);
                h = bed + (h - bed) * k;
            }
            field_.Set(ix, iz, h);
        }
    }
    // Heights are read back only now, because they sample the finished field, water cuts included.
    lake_.center.y = kWaterLevel;
    lava_.center.y = Height(lava_.center.x, lava_.center.z);
    shelter_.center.y = Height(shelter_.center.x, shelter_.center.z);
    for (Vec3& s : spawnSites_) s.y = Height(s.x, s.z);
}

float WorldTerrain::Flatness(float x, float z) const {
    float nx = 0.0f, ny = 1.0f, nz = 0.0f;
    field_.Normal(x, z, nx, ny, nz);
    return ny;
}

bool WorldTerrain::InLava(float x, float z) const {
    return std::hypot(x - lava_.center.x, z - lava_.center.z) <= lava_.radius;
}

bool WorldTerrain::IsClearing(float x, float z) const {
    // Uncut land is held at least 1.8 above the water, so this catches only ground lowered by the
    // lake or river.
    if (Height(x, z) < kWaterLevel + 1.2f) return true;
    if (std::hypot(x - lake_.center.x, z - lake_.center.z) < lake_.radius + 10.0f) return true;
    if (RiverDistance(x, z) < riverWidth_ * 0.5f + 8.0f) return true;
    if (std::hypot(x - lava_.center.x, z - lava_.center.z) < lava_.radius + 10.0f) return true;
    if (std::hypot(x - shelter_.center.x, z - shelter_.center.z) < shelter_.radius + 6.0f) return true;
    // Covers the 14 metre flat core plus 4 metres of its slope.
    for (const Vec3& s : spawnSites_)
        if (std::hypot(x - s.x, z - s.z) < 18.0f) return true;
    return std::max(std::abs(x), std::abs(z)) > HalfSize() - 20.0f;
}

}  // namespace wk
