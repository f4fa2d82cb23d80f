// CreatureBuilder: part layout per body plan, then one mesh per part.
#include "engine/procgen/CreatureBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/procgen/MeshBuilder.h"

namespace wk {
namespace {

struct Ctx {
    const CreatureShape& s;
    CreatureModel& m;

    int Add(std::string name, PartRole role, int parent, const Vec3& rest, MeshPtr mesh, int side = 0, int pair = 0,
            float phase = 0.0f) {
        CreaturePart p;
        p.name = std::move(name);
        p.role = role;
        p.parent = parent;
        p.restPosition = rest;
        p.mesh = std::move(mesh);
        p.side = side;
        p.pair = pair;
        p.phase = phase;
        m.parts.push_back(std::move(p));
        return static_cast<int>(m.parts.size()) - 1;
    }
};

const char* SideName(int side) { return side < 0 ? "L" : "R"; }

MeshPtr HeadMesh(const CreatureShape& s, float detail) {
    const float hs = s.headSize;
    MeshBuilder b("Head");
    b.SetDetail(detail);
    b.SetColor(s.bodyColor);
    const bool swimmer = s.plan == BodyPlan::Swimmer;
    if (swimmer) {
        b.Ellipsoid({0, 0, hs * 0.45f}, Vec3(s.bodyWidth * 0.42f, s.bodyHeight * 0.38f, hs * 0.8f), 4, 8);
    } else {
        b.Ellipsoid({0, 0, hs * 0.15f}, Vec3(hs * 0.5f, hs * 0.48f, hs * 0.58f), 4, 8);
    }
    if (s.snoutLength > 0.0f && !swimmer) {
        if (s.plan == BodyPlan::Flier) {
            b.SetColor(s.hornColor);
            b.Limb({0, -hs * 0.02f, hs * 0.55f}, {0, -hs * 0.12f, hs * (0.6f + s.snoutLength)}, hs * 0.2f, 0.0f, 5);
        } else {
            b.SetColor(MeshBuilder::Shade(s.bodyColor, 0.92f));
            b.Limb({0, -hs * 0.08f, hs * 0.5f}, {0, -hs * 0.14f, hs * (0.55f + s.snoutLength)}, hs * 0.3f, hs * 0.2f,
                   6);
            if (detail >= 1.0f) {
                b.SetColor(s.eyeColor);
                b.Box({0, -hs * 0.06f, hs * (0.56f + s.snoutLength)},
                      Vec3(hs * 0.09f, hs * 0.07f, hs * 0.05f));  // nose
            }
        }
    }
    // Eyes.
    b.SetColor(s.eyeColor);
    for (int side : {-1, 1}) {
        if (detail < 1.0f) break;
        const float ex = swimmer ? s.bodyWidth * 0.36f : hs * 0.36f;
        b.Box({side * ex, hs * 0.14f, hs * (swimmer ? 0.9f : 0.45f)}, Vec3(hs * 0.07f));
    }
    if (s.earSize > 0.0f) {
        b.SetColor(MeshBuilder::Shade(s.bodyColor, 0.85f));
        for (int side : {-1, 1})
            b.Prism({side * hs * 0.28f, hs * 0.3f, -hs * 0.05f}, s.earSize * 0.45f, 0.0f, s.earSize, 4);
    }
    if (s.hornLength > 0.0f && s.noseHorn) {
        // A rhino's: one thick horn on the end of the snout and a smaller one behind it.
        b.SetColor(s.hornColor);
        const float tip = hs * (0.5f + s.snoutLength);
        b.Limb({0, hs * 0.02f, tip - hs * 0.12f}, {0, hs * 0.02f + s.hornLength, tip + s.hornLength * 0.2f}, hs * 0.24f,
               0.0f, 6);
        b.Limb({0, hs * 0.12f, tip - hs * 0.55f}, {0, hs * 0.12f + s.hornLength * 0.45f, tip - hs * 0.45f}, hs * 0.15f,
               0.0f, 5);
    } else if (s.hornLength > 0.0f) {
        b.SetColor(s.hornColor);
        for (int side : {-1, 1}) {
            b.Limb({side * hs * 0.22f, hs * 0.32f, hs * 0.1f},
                   {side * (hs * 0.35f + s.hornLength * 0.4f), hs * 0.35f + s.hornLength, -s.hornLength * 0.35f},
                   hs * 0.1f, 0.0f, 5);
        }
    }
    return b.Build();
}

MeshPtr JawMesh(const CreatureShape& s, float detail) {
    const float hs = s.headSize;
    MeshBuilder b("Jaw");
    b.SetDetail(detail);
    if (s.plan == BodyPlan::Crawler) {
        // Mandibles or pincers: two hooked prongs.
        b.SetColor(s.hornColor);
        const float reach = hs * (0.6f + s.jawSize) * (s.stingerLength > 0.0f ? 2.2f : 1.0f);
        for (int side : {-1, 1}) {
            const Vec3 mid(side * hs * 0.45f, 0, reach * 0.6f);
            b.Limb({side * hs * 0.2f, 0, 0}, mid, hs * 0.12f, hs * 0.1f, 5);
            b.Limb(mid, {side * hs * 0.12f, 0, reach}, hs * 0.1f, 0.0f, 5);
        }
        return b.Build();
    }
    b.SetColor(s.plan == BodyPlan::Flier ? s.hornColor : s.bellyColor);
    const float len = hs * (0.35f + s.snoutLength * 0.9f);
    b.Limb({0, 0, 0}, {0, -hs * 0.04f, len}, hs * 0.22f * std::max(s.jawSize, 0.3f), hs * 0.08f, 5);
    return b.Build();
}

// A walker's leg in two tapering segments about the joint between them, both joints set
// back as an animal stands: the upper leg from the hip (or shoulder) to the knee (or hock),
// and the lower leg from there to a rounded paw or a hoof. `height` is the hip's height
// above the ground; the segments together are a little longer, so the standing leg is
// bent and can reach forward and back with its foot on the ground.
struct LegGeometry {
    Vec3 joint;  // in the hip's frame
    Vec3 ankle;  // in the hip's frame
    Vec3 sole;   // in the hip's frame, on the ground
    float footHeight;
};

LegGeometry JointedLegGeometry(const CreatureShape& s, float height, bool front) {
    LegGeometry g;
    g.footHeight = std::min(s.legThickness * 0.7f, height * 0.12f);
    g.joint = front ? Vec3(0, -height * 0.5f, height * 0.2f) : Vec3(0, -height * 0.46f, -height * 0.26f);
    g.ankle = Vec3(0, -height + g.footHeight, front ? height * 0.02f : 0.0f);
    g.sole = Vec3(0, -height, g.ankle.z);
    return g;
}

MeshPtr UpperLeg(const CreatureShape& s, const LegGeometry& g, bool front, float detail) {
    MeshBuilder b("Leg");
    b.SetDetail(detail);
    const float t = s.legThickness;
    b.SetColor(s.plan == BodyPlan::Flier ? s.hornColor : MeshBuilder::Shade(s.bodyColor, 0.9f));
    b.Limb({0, t * 0.3f, 0}, g.joint, t * (front ? 1.25f : 1.5f), t * 0.8f, 6);  // a thick thigh or shoulder
    return b.Build();
}

MeshPtr LowerLeg(const CreatureShape& s, const LegGeometry& g, float detail) {
    MeshBuilder b("LowerLeg");
    b.SetDetail(detail);
    const float t = s.legThickness;
    const Vec4 coat = s.plan == BodyPlan::Flier ? s.hornColor : MeshBuilder::Shade(s.bodyColor, 0.9f);
    const Vec3 ankle = g.ankle - g.joint, sole = g.sole - g.joint;
    b.SetColor(coat);
    b.Ellipsoid({0, 0, 0}, Vec3(t * 0.82f), 2, 6);  // the knee, round so it turns cleanly
    b.SetColor(MeshBuilder::Shade(coat, 0.95f));
    b.Limb({0, 0, 0}, ankle, t * 0.78f, t * 0.55f, 6);
    if (s.hooves) {
        b.SetColor(MeshBuilder::Shade(s.accentColor, 0.7f));
        b.Prism(sole, t * 0.78f, t * 0.6f, g.footHeight + t * 0.1f, 6);
    } else {
        b.SetColor(s.accentColor);
        b.Ellipsoid(sole + Vec3(0, g.footHeight * 0.55f, t * 0.3f), Vec3(t * 0.72f, g.footHeight * 0.6f, t * 1.0f), 2,
                    6);
    }
    return b.Build();
}

MeshPtr StraightLeg(const CreatureShape& s, float length, float detail) {
    MeshBuilder b("Leg");
    b.SetDetail(detail);
    const float t = s.legThickness;
    b.SetColor(s.plan == BodyPlan::Flier ? s.hornColor : MeshBuilder::Shade(s.bodyColor, 0.9f));
    b.Limb({0, 0, 0}, {0, -length + t * 0.6f, 0}, t, t * 0.7f, 6);
    b.SetColor(s.accentColor);
    // Talons: three hooked toes forward, one back.
    for (float a : {-0.5f, 0.0f, 0.5f})
        b.Limb({0, -length + t * 0.5f, 0}, {std::sin(a) * t * 1.6f, -length, std::cos(a) * t * 1.6f}, t * 0.3f,
               t * 0.1f, 4);
    b.Limb({0, -length + t * 0.5f, 0}, {0, -length, -t * 1.0f}, t * 0.28f, t * 0.1f, 4);
    return b.Build();
}

// A wing of feathers: a covert arm along the leading edge and long primaries fanning out
// from it, darker toward the tips.
MeshPtr FeatheredWing(const CreatureShape& s, int side, float detail) {
    MeshBuilder b("Wing");
    b.SetDetail(detail);
    const float half = s.wingSpan * 0.5f, L = s.bodyLength;
    const float sd = static_cast<float>(side);
    b.SetColor(MeshBuilder::Shade(s.bodyColor, 0.95f));
    b.Limb({0, 0, L * 0.05f}, {sd * half * 0.55f, L * 0.04f, L * 0.02f}, L * 0.09f, L * 0.05f, 5);
    b.Ellipsoid({sd * half * 0.28f, -0.01f, -L * 0.08f}, Vec3(half * 0.3f, 0.035f, L * 0.2f), 2, 6);
    const int feathers = 6;
    for (int i = 0; i < feathers; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(feathers - 1);
        const Vec3 root(sd * half * (0.25f + 0.35f * f), 0.0f, L * 0.02f - f * L * 0.02f);
        const float len = half * (0.45f + 0.25f * f) * (i == feathers - 1 ? 0.9f : 1.0f);
        const float a = (0.25f + 1.1f * (1.0f - f)) * 0.5f;  // inner feathers sweep back, outer ones out
        const Vec3 tip = root + Vec3(sd * std::sin(1.5708f - a) * len * f, -0.02f,
                                     -std::cos(1.5708f - a) * len * (1.0f - f * 0.6f) - L * 0.1f);
        b.SetColor(glm::mix(MeshBuilder::Shade(s.bodyColor, 0.85f), s.accentColor, f * 0.8f));
        b.Ellipsoid((root + tip) * 0.5f,
                    Vec3(std::max(std::abs(tip.x - root.x) * 0.5f, L * 0.06f), 0.018f,
                         std::max(std::abs(tip.z - root.z) * 0.5f, L * 0.07f)),
                    2, 5);
    }
    return b.Build();
}

MeshPtr CrawlerLeg(const CreatureShape& s, int side, float hip, float detail) {
    MeshBuilder b("Leg");
    b.SetDetail(detail);
    const float l = s.legLength, t = s.legThickness;
    const Vec3 knee(side * l * 0.45f, l * 0.25f, 0), foot(side * l * 0.75f, -hip, 0);
    b.SetColor(s.accentColor);
    b.Limb({0, 0, 0}, knee, t, t * 0.85f, 5);
    b.Ellipsoid(knee, Vec3(t * 0.9f), 2, 5);
    b.Limb(knee, foot, t * 0.85f, t * 0.3f, 5);
    return b.Build();
}

// The centre line of a walker's tail in the tail's frame (it leaves the body along -Z):
// u runs from the root (0) to the tip (1).
class TailCurve {
public:
    explicit TailCurve(const CreatureShape& s) : droop_(s.tailDroop), curl_(s.tailCurl) {
        const float step = s.tailLength / kSteps;
        points_[0] = Vec3(0.0f);
        for (int i = 0; i < kSteps; ++i) {
            const float e = Elevation((static_cast<float>(i) + 0.5f) / kSteps) * math::kDeg2Rad;
            points_[i + 1] = points_[i] + Vec3(0.0f, std::sin(e), -std::cos(e)) * step;
        }
    }
    // Degrees above level of the curve at u.
    float Elevation(float u) const { return -droop_ + curl_ * u * std::sqrt(u); }
    Vec3 At(float u) const {
        const float x = std::clamp(u, 0.0f, 1.0f) * kSteps;
        const int i = std::min(static_cast<int>(x), kSteps - 1);
        return glm::mix(points_[i], points_[i + 1], x - static_cast<float>(i));
    }
    // A frame at u whose -Z runs along the curve.
    Mat4 Frame(float u) const {
        return glm::translate(Mat4(1.0f), At(u)) *
               glm::mat4_cast(glm::angleAxis(Elevation(u) * math::kDeg2Rad, Vec3(1, 0, 0)));
    }

private:
    static constexpr int kSteps = 16;
    float droop_, curl_;
    Vec3 points_[kSteps + 1];
};

float Smooth01(float x) {
    const float t = math::Clamp01(x);
    return t * t * (3.0f - 2.0f * t);
}

// A closed tube along the tail's curve: rings across it (half-widths across and up, from
// `radius(u)`), a cap at the root and a short point past the tip. Rings from `tipFrom` on
// take the tip colour.
void SweepTail(MeshBuilder& b, const TailCurve& curve, int rings, int sides, float length,
               const std::function<Vec2(float)>& radius, const Vec4& color, const Vec4& tipColor, float tipFrom) {
    std::vector<Vec3> grid;  // rings + 1 rings of `sides` points
    grid.reserve(static_cast<std::size_t>(rings + 1) * static_cast<std::size_t>(sides));
    std::vector<Vec3> tangents;
    for (int i = 0; i <= rings; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(rings);
        const float e = curve.Elevation(u) * math::kDeg2Rad;
        const Vec3 t(0.0f, std::sin(e), -std::cos(e)), across(1.0f, 0.0f, 0.0f), up(0.0f, std::cos(e), std::sin(e));
        tangents.push_back(t);
        const Vec2 r = radius(u);
        for (int j = 0; j < sides; ++j) {
            const float a = 2.0f * math::kPi * static_cast<float>(j) / static_cast<float>(sides);
            grid.push_back(curve.At(u) + across * (std::cos(a) * r.x) + up * (std::sin(a) * r.y));
        }
    }
    auto at = [&](int i, int j) { return grid[static_cast<std::size_t>(i * sides + (j % sides))]; };
    for (int i = 0; i < rings; ++i) {
        const bool tip = static_cast<float>(i) / static_cast<float>(rings) >= tipFrom - 1e-4f;
        const Vec4& c = tip ? tipColor : color;
        for (int j = 0; j < sides; ++j) {
            b.Triangle(at(i, j), at(i + 1, j), at(i + 1, j + 1), c);
            b.Triangle(at(i, j), at(i + 1, j + 1), at(i, j + 1), c);
        }
    }
    const Vec3 root = curve.At(0.0f), end = curve.At(1.0f) + tangents.back() * (0.05f * length);
    for (int j = 0; j < sides; ++j) {
        b.Triangle(root, at(0, j), at(0, j + 1), color);
        b.Triangle(end, at(rings, j + 1), at(rings, j), tipFrom < 1.0f ? tipColor : color);
    }
}

// The tail's tip in its own frame, as TailMesh draws it.
Vec3 TailTip(const CreatureShape& s) {
    if (s.stingerLength > 0.0f) return Vec3(0, 1.05f, 0.3f) * s.stingerLength;
    if (s.plan == BodyPlan::Flier || s.plan == BodyPlan::Swimmer) return {0, 0, -s.tailLength};
    return TailCurve(s).At(1.0f);
}

MeshPtr TailMesh(const CreatureShape& s, float detail) {
    MeshBuilder b("Tail");
    b.SetDetail(detail);
    b.SetColor(s.bodyColor);
    if (s.stingerLength > 0.0f) {
        // Segments curling up over the back, ending in the sting.
        const float k = s.stingerLength;
        const Vec3 pts[] = {{0, 0, 0}, {0, k * 0.45f, -k * 0.25f}, {0, k * 0.9f, -k * 0.05f}, {0, k * 1.05f, k * 0.3f}};
        float r = s.bodyWidth * 0.16f;
        for (int i = 0; i < 3; ++i) {
            b.Limb(pts[i], pts[i + 1], r, r * 0.8f, 5);  // narrower than the next segment: no shared cap
            b.Ellipsoid(pts[i + 1], Vec3(r * 0.95f), 2, 5);
            r *= 0.85f;
        }
        b.SetColor(s.hornColor);
        b.Limb(pts[3], pts[3] + Vec3(0, -k * 0.15f, k * 0.25f), r * 0.9f, 0.0f, 5);
        return b.Build();
    }
    if (s.plan == BodyPlan::Flier) {
        b.Box({0, 0, -s.tailLength * 0.5f}, Vec3(s.bodyWidth * 0.3f, 0.02f, s.tailLength * 0.5f));
        return b.Build();
    }
    if (s.plan == BodyPlan::Swimmer) {
        const Vec3 end(0, 0, -s.tailLength);
        b.Limb({0, 0, 0}, end, s.tailThickness, s.tailThickness * 0.4f, 6);
        if (s.finSize > 0.0f) {
            b.SetColor(s.accentColor);
            b.Box(end + Vec3(0, 0, -s.finSize * 0.25f), Vec3(0.025f, s.finSize * 0.7f, s.finSize * 0.3f));
        }
        return b.Build();
    }
    // A walker's tail follows an arc: it leaves the body `tailDroop` below level and bends
    // up by `tailCurl` along its length, most of it toward the tip, so a tail can hang low
    // and still turn its tip up. It is one smooth tube swept along the arc, so it shows
    // no bands where pieces would meet.
    const TailCurve curve(s);
    const float tt = s.tailThickness;
    const int rings = detail < 1.0f ? 6 : 10, sides = detail < 1.0f ? 6 : 8;
    if (s.flatTail) {
        // Round and thick at the root, widening into a broad flat rudder for swimming.
        SweepTail(
            b, curve, rings, sides, s.tailLength,
            [&](float u) {
                const float blade = Smooth01(u / 0.45f), end = 1.0f - 0.55f * Smooth01((u - 0.6f) / 0.4f);
                return Vec2(tt * math::LerpUnclamped(1.1f, 1.6f, blade) * end,
                            tt * math::LerpUnclamped(1.05f, 0.45f, blade) * end);
            },
            s.bodyColor, s.bodyColor, 1.0f);
    } else if (s.bushyTail > 0.0f) {
        // A brush of fur, slim at the root, fullest a little past the middle, narrowing to a
        // pale tip.
        const float r = tt * (1.0f + 1.4f * s.bushyTail);
        SweepTail(
            b, curve, rings, sides, s.tailLength,
            [&](float u) {
                const float bump =
                    std::pow(std::max(std::sin(math::kPi * std::pow(u, 1.36f)), 0.0f), 0.9f);  // 1 at u = 0.6
                return Vec2(tt * (1.0f - 0.7f * u) + (r - 0.8f * tt) * bump);
            },
            s.bodyColor, s.bellyColor, 0.8f);
        // The coat's pattern runs in bands round a brush this full: it keeps the coat's
        // colour at the root along its whole length instead (a plain brush, the tip pale).
        for (Vec2& uv : b.mesh().uvs) uv = Vec2(0.0f);
    } else {
        SweepTail(
            b, curve, rings, sides, s.tailLength, [&](float u) { return Vec2(tt * (1.0f - 0.6f * u)); }, s.bodyColor,
            s.bodyColor, 1.0f);
    }
    return b.Build();
}

}  // namespace

CreatureModel CreatureBuilder::Build(const CreatureShape& s, float detail) {
    CreatureModel m;
    m.shape = s;
    Ctx c{s, m};
    const float L = s.bodyLength, H = s.bodyHeight, W = s.bodyWidth, hs = s.headSize;
    const int legs = std::clamp(s.legCount / 2 * 2, 0, 8);

    float hip = H * 0.5f;
    if (s.plan == BodyPlan::Crawler)
        hip = s.legLength * 0.35f + H * 0.2f;
    else if (s.plan == BodyPlan::Swimmer)
        hip = H * 0.5f;
    else if (legs > 0)
        hip = s.legLength + H * (s.plan == BodyPlan::Flier ? 0.3f : 0.2f);
    m.standHeight = hip;

    // Body.
    MeshBuilder body("Body");
    body.SetDetail(detail);
    body.SetColor(s.bodyColor);
    body.Ellipsoid({0, 0, 0}, Vec3(W * 0.5f, H * 0.5f, L * 0.5f), 5, 8);
    if (s.plan == BodyPlan::Crawler) {
        body.SetColor(s.bellyColor);
        body.Ellipsoid({0, H * 0.12f, -L * 0.85f}, Vec3(W * 0.62f, H * 0.62f, L * 0.5f), 4, 8);
    } else if (s.plan == BodyPlan::Swimmer && s.finSize > 0.0f) {
        body.SetColor(s.accentColor);
        body.Prism({0, H * 0.4f, -L * 0.05f}, s.finSize * 0.5f, 0.0f, s.finSize, 3);  // dorsal fin
    } else if (s.plan == BodyPlan::Quadruped) {
        body.SetColor(s.bellyColor);
        body.Ellipsoid({0, -H * 0.12f, 0}, Vec3(W * 0.42f, H * 0.4f, L * 0.42f), 4, 8);
        // Shoulders and haunches give the barrel its shape.
        body.SetColor(s.bodyColor);
        body.Ellipsoid({0, H * 0.05f, L * 0.3f}, Vec3(W * 0.52f, H * 0.5f, L * 0.2f), 3, 8);
        body.Ellipsoid({0, H * 0.02f, -L * 0.32f}, Vec3(W * 0.5f, H * 0.46f, L * 0.18f), 3, 8);
        if (s.hump > 0.0f) body.Ellipsoid({0, H * 0.4f, L * 0.22f}, Vec3(W * 0.4f, s.hump + H * 0.12f, L * 0.2f), 3, 8);
        if (s.ruff > 0.0f) {
            body.SetColor(glm::mix(s.bodyColor, s.bellyColor, 0.45f));
            body.Ellipsoid({0, H * 0.2f, L * 0.42f},
                           Vec3(W * 0.5f + s.ruff * 0.6f, H * 0.45f + s.ruff * 0.5f, s.ruff + L * 0.06f), 3, 8);
        }
    }
    const int bodyIdx = c.Add("Body", PartRole::Body, -1, {0, hip, 0}, body.Build());

    // Neck and head.
    int headParent = bodyIdx;
    Vec3 headRest(0, H * 0.05f, L * 0.46f);
    if (s.plan == BodyPlan::Crawler) headRest = {0, 0, L * 0.48f};
    if (s.neckLength > 0.0f && s.plan != BodyPlan::Swimmer && s.plan != BodyPlan::Crawler) {
        const float a = s.neckAngle * math::kDeg2Rad;
        const Vec3 d(0, std::sin(a), std::cos(a));
        MeshBuilder neck("Neck");
        neck.SetDetail(detail);
        neck.SetColor(s.bodyColor);
        neck.Limb({0, 0, 0}, d * s.neckLength, W * 0.24f, W * 0.19f, 6);
        headParent = c.Add("Neck", PartRole::Neck, bodyIdx, {0, H * 0.18f, L * 0.38f}, neck.Build());
        headRest = d * s.neckLength;
    }
    const int head = c.Add("Head", PartRole::Head, headParent, headRest, HeadMesh(s, detail));
    if (s.jawSize > 0.0f) {
        const Vec3 jawRest = s.plan == BodyPlan::Crawler   ? Vec3(0, -hs * 0.15f, hs * 0.4f)
                             : s.plan == BodyPlan::Swimmer ? Vec3(0, -H * 0.15f, hs * 0.5f)
                                                           : Vec3(0, -hs * 0.22f, hs * 0.3f);
        c.Add("Jaw", PartRole::Jaw, head, jawRest, JawMesh(s, detail));
    }
    if (s.antennaLength > 0.0f) {
        for (int side : {-1, 1}) {
            MeshBuilder a("Antenna");
            a.SetDetail(detail);
            a.SetColor(s.accentColor);
            a.Limb({0, 0, 0}, Vec3(side * 0.35f, 0.45f, 0.82f) * s.antennaLength, s.legThickness * 0.4f, 0.0f, 4);
            c.Add(std::string("Antenna") + SideName(side), PartRole::Antenna, head,
                  {side * hs * 0.25f, hs * 0.3f, hs * 0.3f}, a.Build(), side);
        }
    }

    // Legs, front pair first.
    const int pairs = legs / 2;
    for (int p = 0; p < pairs; ++p) {
        for (int side : {-1, 1}) {
            Vec3 rest;
            MeshPtr mesh;
            float phase;
            if (s.plan == BodyPlan::Crawler) {
                const float z = pairs > 1 ? L * (0.3f - 0.6f * p / static_cast<float>(pairs - 1)) : 0.0f;
                rest = {side * W * 0.4f, 0, z};
                mesh = CrawlerLeg(s, side, hip, detail);
                phase = ((p + (side > 0 ? 1 : 0)) % 2) * 0.5f;  // alternating tripods
            } else if (pairs == 1) {
                rest = {side * W * 0.2f, -H * 0.3f, 0};
                mesh = StraightLeg(s, s.legLength, detail);
                phase = side > 0 ? 0.5f : 0.0f;
            } else {
                const float z = L * (0.32f - 0.64f * p / static_cast<float>(pairs - 1));
                rest = {side * W * 0.3f, -H * 0.2f, z};
                phase = ((p + (side > 0 ? 1 : 0)) % 2) * 0.5f;  // diagonal pairs move together
                // The hip's height decides the leg's length, so every foot stands on the ground.
                const LegGeometry g = JointedLegGeometry(s, hip + rest.y, p == 0);
                const std::string id = std::to_string(p) + SideName(side);
                const int upper =
                    c.Add("Leg" + id, PartRole::Leg, bodyIdx, rest, UpperLeg(s, g, p == 0, detail), side, p, phase);
                const int lower =
                    c.Add("LowerLeg" + id, PartRole::LowerLeg, upper, g.joint, LowerLeg(s, g, detail), side, p, phase);
                m.parts[static_cast<std::size_t>(lower)].sole = g.sole - g.joint;
                if (m.legHeight <= 0.0f) {
                    m.legHeight = -g.sole.y;
                    m.legSpan = glm::length(g.joint) + glm::length(g.sole - g.joint);
                }
                continue;
            }
            c.Add("Leg" + std::to_string(p) + SideName(side), PartRole::Leg, bodyIdx, rest, mesh, side, p, phase);
        }
    }

    // Wings and fins.
    if (s.wingSpan > 0.0f) {
        for (int side : {-1, 1}) {
            c.Add(std::string("Wing") + SideName(side), PartRole::Wing, bodyIdx,
                  {side * W * 0.42f, H * 0.18f, L * 0.05f}, FeatheredWing(s, side, detail), side);
        }
    }
    if (s.plan == BodyPlan::Swimmer && s.finSize > 0.0f) {
        for (int side : {-1, 1}) {
            MeshBuilder f("Fin");
            f.SetDetail(detail);
            f.SetColor(s.accentColor);
            f.Box({side * s.finSize * 0.45f, 0, -s.finSize * 0.15f}, Vec3(s.finSize * 0.45f, 0.02f, s.finSize * 0.25f));
            c.Add(std::string("Fin") + SideName(side), PartRole::Fin, bodyIdx,
                  {side * W * 0.42f, -H * 0.15f, L * 0.18f}, f.Build(), side);
        }
    }

    // Tail (or the sting).
    if (s.tailLength > 0.0f || s.stingerLength > 0.0f) {
        const Vec3 rest = s.plan == BodyPlan::Crawler   ? Vec3(0, H * 0.3f, -L * 1.3f)
                          : s.plan == BodyPlan::Swimmer ? Vec3(0, 0, -L * 0.47f)
                                                        : Vec3(0, H * 0.15f, -L * 0.46f);
        const int tail = c.Add("Tail", PartRole::Tail, bodyIdx, rest, TailMesh(s, detail));
        m.parts[static_cast<std::size_t>(tail)].tip = TailTip(s);
    }
    // Bodies are organic: the renderer may shade them smooth (terrain and props stay faceted).
    for (CreaturePart& part : m.parts)
        if (part.mesh) MeshBuilder::SmoothNormals(*part.mesh);
    return m;
}

}  // namespace wk
