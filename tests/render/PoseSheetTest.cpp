// A contact sheet of the animals' poses seen from the side, for judging the animation by
// eye: one row per player species, one column per pose. Runs only when asked for with
// WK_POSE_SHEET=<file.png> (under a virtual display), e.g.
//   WK_POSE_SHEET=/tmp/poses.png xvfb-run -a -s '-screen 0 1600x900x24' build/tests/render_tests --gtest_filter=PoseSheet.*
// WK_POSE_SHEET_SLOPES=<file.png> draws them standing and walking on slopes, a ridge and a
// hollow instead (WK_POSE_SHEET_FLAT_FEET=1: feet left on the plane under each body, to compare).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/procgen/CreatureBuilder.h"
#include "engine/procgen/CreatureGait.h"
#include "engine/procgen/CreatureRig.h"
#include "engine/procgen/MeshBuilder.h"
#include "engine/render/App.h"
#include "engine/scene/Engine.h"
#include "game/core/EnumNames.h"
#include "game/content/GameData.h"
#include "game/family/FamilyAnimator.h"
#include "game/content/SpeciesCatalog.h"

namespace wk {
namespace {

// Two tests each build a still scene inside the callback given to App::Run, which renders it to
// the picture named by an environment variable, and skip themselves when that variable is unset.
// Both lay species out from the top down and a table's entries along +Z, with an orthographic
// camera sized to frame the grid. The pose sheet evaluates a pose per cell and applies it
// directly. The slope sheet sets state and speed on the rig, and installs a ground function that
// must match the slabs drawn and must be removed before the test's locals go away.
struct Column {
    const char* state;
    float t;       // normalized time in the state
    float froude;  // ground speed as v^2 / (g h)
    float cycle;   // stride cycle
    bool swimming = false;
    bool flying = false;
};

// Table order is picture order. The pose sheet divides an entry's index by the poses per row for
// its line and takes the remainder for its place along it, so inserting an entry shifts those
// after it.
const Column kColumns[] = {
    {"Idle", 0.0f, 0.0f, 0.0f},
    {"Walk", 0.0f, 0.05f, 0.1f},
    {"Walk", 0.0f, 0.05f, 0.35f},
    {"Run", 0.0f, 1.0f, 0.2f},
    {"Run", 0.0f, 8.0f, 0.15f},
    {"Run", 0.0f, 8.0f, 0.65f},
    {"Bite", 0.45f, 0.0f, 0.0f},
    {"Jump", 0.3f, 0.0f, 0.0f},
    {"Jump", 0.55f, 0.0f, 0.0f},
    {"Swim", 0.0f, 0.5f, 0.0f, true},
    {"Fly", 0.0f, 2.0f, 0.0f, false, true},
    {"Death", 0.3f, 0.0f, 0.0f},
    {"Death", 1.0f, 0.0f, 0.0f},
    {"Eat", 0.5f, 0.0f, 0.0f},
    {"Howl", 0.5f, 0.0f, 0.0f},
    {"Sit", 0.5f, 0.0f, 0.0f},
};

TEST(PoseSheet, WritesTheSheet) {
    const char* out = std::getenv("WK_POSE_SHEET");
    if (!out) GTEST_SKIP() << "runs only when WK_POSE_SHEET names the picture to write";
    ASSERT_TRUE(GameData::Load());
    RegisterFamilyPoses();
    AppOptions o;
    o.screenshot = out;
    o.seconds = 0.3f;
    // The 16:9 shape of this size is repeated as 9/16 in the camera's orthographic size below, so
    // the two have to change together.
    o.width = 1600;
    o.height = 900;
    Engine engine(1);
    App app(o);
    ASSERT_EQ(
        app.Run(engine,
                [](Engine& e) {
                    // RenderSettings is static state shared by the tests of this process, so it is
                    // reset before this scene sets its own light and sun.
                    RenderSettings::Reset();
                    RenderSettings::ambientLight = {0.55f, 0.55f, 0.6f, 1};
                    GameObject* sunObject = e.CreateObject("Sun");
                    sunObject->transform().SetEulerAngles({40, 60, 0});
                    RenderSettings::sun = sunObject->AddComponent<Light>(LightType::Directional);
                    // WK_POSE_SHEET_SKIN=Mossgrove: that species alone, larger, five poses a row.
                    const char* only = std::getenv("WK_POSE_SHEET_SKIN");
                    const int poses = static_cast<int>(std::size(kColumns));
                    const int perRow = only ? 5 : poses;
                    // Division rounded up: 16 poses at five a row take (16 + 4) / 5 = 4 lines, the
                    // last holding a single pose. Without a chosen species the 16 poses fill one
                    // line.
                    const int rowsEach = (poses + perRow - 1) / perRow;
                    // The six is a fixed number of species blocks, not read from the catalogue;
                    // the height of the layout and the camera's framing both follow from it.
                    const int rows = only ? rowsEach : 6 * rowsEach;
                    const float dx = 3.6f, dy = 3.0f;
                    GameObject* camObject = e.CreateObject("Main Camera");
                    camObject->SetTag("MainCamera");
                    auto* cam = camObject->AddComponent<Camera>();
                    cam->SetOrthographic(true);
                    cam->SetOrthographicSize(
                        std::max(dx * static_cast<float>(perRow) * 0.5f * 9.0f / 16.0f, dy * rows * 0.5f));
                    cam->SetFarClipPlane(200.0f);
                    // From the animals' right side: they face +Z, drawn left to right.
                    const Vec3 centre(0.0f, dy * (rows - 1) * 0.5f + 0.8f, dx * static_cast<float>(perRow - 1) * 0.5f);
                    camObject->transform().SetPosition(centre + Vec3(60.0f, 0.0f, 0.0f));
                    camObject->transform().LookAt(centre);
                    MeshBuilder ground("Ground");
                    ground.SetColor({0.55f, 0.6f, 0.5f, 1});
                    auto mat = std::make_shared<Material>();
                    // Counts only the species drawn. A species filtered out does not advance it,
                    // so the chosen one takes the top block wherever it stands in the catalogue.
                    int block = 0;
                    for (const SpeciesInfo& s : SpeciesCatalog::All()) {
                        if (only && std::string(NameOf(s.skin)) != only) continue;
                        const CreatureModel model = CreatureBuilder::Build(s.shape);
                        const float h = CreatureGait::LegHeight(model);
                        for (int k = 0; k < poses; ++k) {
                            const Column& col = kColumns[k];
                            const float y = (rows - 1 - (block * rowsEach + k / perRow)) * dy;
                            const float z = static_cast<float>(k % perRow) * dx;
                            // One strip serves the whole line, so it is added at the line's first
                            // pose only. Its centre lies 0.03 below y with a half height of 0.03,
                            // which puts its top exactly at the animals' origin.
                            if (k % perRow == 0)
                                ground.Box({0, y - 0.03f, dx * (perRow - 1) * 0.5f}, {0.2f, 0.03f, dx * perRow * 0.5f});
                            GameObject* go = e.CreateObject("Animal");
                            go->transform().SetPosition({0.0f, y, z});
                            CreatureRig* rig = CreatureRig::Attach(*go, model, mat);
                            // The pose is supplied through ApplyPose below, unlike on the slope
                            // sheet, which leaves autoPose as it is and sets the rig's state.
                            rig->autoPose = false;
                            rig->farDistance = 0.0f;
                            PoseInput in;
                            in.state = col.state;
                            in.normalizedTime = col.t;
                            // The Froude number solved for speed: v = sqrt(froude * g * h). One
                            // table entry thus gives long-legged species a higher speed than
                            // short-legged ones, and a froude of 0 gives 0. The leg height is
                            // unscaled because these objects keep their default scale.
                            in.speed = std::sqrt(col.froude * CreatureGait::kGravity * h);
                            in.gaitCycle = col.cycle;
                            in.time = 0.4f;
                            in.swimming = col.swimming;
                            // A species that cannot fly still gets the "Fly" state in that column,
                            // but with flying false and therefore grounded true.
                            in.flying = col.flying && s.canFly;
                            in.grounded = !in.flying;
                            rig->ApplyPose(CreaturePoser::Shared().Evaluate(model, in));
                        }
                        ++block;
                    }
                    GameObject* g = e.CreateObject("Ground");
                    g->AddComponent<MeshRenderer>(ground.Build(), mat);
                }),
        0);
}

// Ground profiles of the slope sheet's columns: height over the distance along the animal.
struct SlopeColumn {
    const char* state;
    float froude;
    float degrees;  // the incline; with `ridge` the fall to each side
    bool ridge = false, hollow = false;
    bool pitched = true;  // the body tilted with the incline, as the game's animals are
    // All three profiles give 0 at dz = 0, so the ground meets the animal's origin at its row's
    // height. At 14 degrees k is about 0.249: two units to either side, a ridge lies about 0.5
    // lower and a hollow about 0.5 higher. A plain incline rises towards +Z, or falls if degrees
    // is negative. If both flags were set, ridge would win.
    float Height(float dz) const {
        const float k = std::tan(degrees * math::kDeg2Rad);
        return ridge ? -std::abs(dz) * k : hollow ? std::abs(dz) * k : dz * k;
    }
};

// The ground function and the scene loop both index this table by column, which keeps the surface
// under the feet and the slabs in the picture the same. The last entry keeps the body level on a
// 12 degree incline.
const SlopeColumn kSlopes[] = {
    {"Idle", 0.0f, 20.0f},
    {"Walk", 0.05f, 20.0f},
    {"Idle", 0.0f, -20.0f},
    {"Idle", 0.0f, 14.0f, true},
    {"Idle", 0.0f, 14.0f, false, true},
    {"Idle", 0.0f, 12.0f, false, false, false},
};

TEST(PoseSheet, WritesTheSlopesSheet) {
    const char* out = std::getenv("WK_POSE_SHEET_SLOPES");
    if (!out) GTEST_SKIP() << "runs only when WK_POSE_SHEET_SLOPES names the picture to write";
    ASSERT_TRUE(GameData::Load());
    // Presence alone counts: even WK_POSE_SHEET_FLAT_FEET=0 turns the comparison on.
    const bool flatFeet = std::getenv("WK_POSE_SHEET_FLAT_FEET") != nullptr;
    const char* only = std::getenv("WK_POSE_SHEET_SKIN");  // that species alone
    // Holds pointers to the catalogue's entries, not copies, so those entries must stay in place
    // until the scene is built. The list is filtered first because the row count, and with it
    // every row's height, comes from its size.
    std::vector<const SpeciesInfo*> species;
    for (const SpeciesInfo& s : SpeciesCatalog::All())
        if (!only || std::string(NameOf(s.skin)) == only) species.push_back(&s);
    constexpr float dx = 4.4f, dy = 3.0f;
    const int cols = static_cast<int>(std::size(kSlopes)), rows = static_cast<int>(species.size());
    // Rows are stacked up the picture and set back one behind the other (the camera looks
    // along -x and does not see depth), so the ground knows a row by its x.
    constexpr float kRowDepth = 4.0f;
    auto rowY = [&](int row) { return static_cast<float>(rows - 1 - row) * dy; };
    // Finds the nearest row and column, then the height within that column. At x = -4, z = 6.2 the
    // row is floor(1 + 0.5) = 1 and the column floor(1.41 + 0.5) = 1; dz is 6.2 - 4.4 = 1.8, so
    // the 20 degree incline adds about 0.66 to rowY(1). Clamping gives points past the ends the
    // outermost row or column. The lambda captures locals by reference.
    CreatureRig::SetGround([&](float x, float z, float& y) {
        const int row = std::clamp(static_cast<int>(std::floor(-x / kRowDepth + 0.5f)), 0, rows - 1);
        const int col = std::clamp(static_cast<int>(std::floor(z / dx + 0.5f)), 0, cols - 1);
        y = rowY(row) + kSlopes[col].Height(z - static_cast<float>(col) * dx);
        return true;
    });
    AppOptions o;
    o.screenshot = out;
    o.seconds = 0.5f;
    o.width = 1600;
    o.height = 900;
    Engine engine(1);
    App app(o);
    // The result is kept rather than asserted at once, so that the ground function is removed
    // first.
    const int code = app.Run(engine, [&](Engine& e) {
        RenderSettings::Reset();
        RenderSettings::ambientLight = {0.55f, 0.55f, 0.6f, 1};
        GameObject* sunObject = e.CreateObject("Sun");
        sunObject->transform().SetEulerAngles({40, 60, 0});
        RenderSettings::sun = sunObject->AddComponent<Light>(LightType::Directional);
        GameObject* camObject = e.CreateObject("Main Camera");
        camObject->SetTag("MainCamera");
        auto* cam = camObject->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(std::max(dx * static_cast<float>(cols) * 0.5f * 9.0f / 16.0f, dy * rows * 0.5f));
        cam->SetFarClipPlane(200.0f);
        const Vec3 centre(0.0f, dy * (rows - 1) * 0.5f + 0.5f, dx * static_cast<float>(cols - 1) * 0.5f);
        camObject->transform().SetPosition(centre + Vec3(60.0f, 0.0f, 0.0f));
        camObject->transform().LookAt(centre);
        MeshBuilder ground("Ground");
        ground.SetColor({0.55f, 0.6f, 0.5f, 1});
        auto mat = std::make_shared<Material>();
        int row = 0;
        for (const SpeciesInfo* info : species) {
            const SpeciesInfo& s = *info;
            const CreatureModel model = CreatureBuilder::Build(s.shape);
            // Includes modelScale because the object itself is scaled by it below; the speed then
            // suits the leg length as drawn.
            const float h = CreatureGait::LegHeight(model) * s.modelScale;
            for (int k = 0; k < cols; ++k) {
                const SlopeColumn& col = kSlopes[k];
                const float z0 = static_cast<float>(k) * dx;
                // The ground's profile in short tilted slabs.
                for (float a = -2.0f; a < 2.0f; a += 0.1f) {
                    // Each profile spans 4 of the 4.4 units between columns, leaving a gap between
                    // neighbours.
                    const float ya = col.Height(a), yb = col.Height(a + 0.1f);
                    const float tilt = std::atan2(yb - ya, 0.1f) * math::kRad2Deg;
                    // The slab is centred midway between its two end heights. A positive turn
                    // about +X would lower the +Z end, hence the minus sign: a rising profile has
                    // a positive tilt and needs a negative angle.
                    ground.SetTransform(
                        glm::translate(Mat4(1.0f), {-kRowDepth * row, rowY(row) + 0.5f * (ya + yb), z0 + a + 0.05f}) *
                        glm::mat4_cast(math::AngleAxis(-tilt, Vec3(1, 0, 0))));
                    ground.Box({0, -0.03f, 0}, {0.2f, 0.03f, 0.052f});
                }
                GameObject* go = e.CreateObject("Animal");
                go->transform().SetLocalScale(Vec3(s.modelScale));
                // Must stay the inverse of the row lookup in the ground function: row 2 stands at
                // x = -8, which maps back to floor(2 + 0.5) = 2.
                go->transform().SetPosition({-kRowDepth * row, rowY(row), z0});
                // A ridge or hollow slopes both ways from the animal's middle, so there is no
                // single incline to tilt the body to and it stays level. The sign is negative for
                // the same reason as the slabs' tilt.
                if (col.pitched && !col.ridge && !col.hollow)
                    go->transform().SetRotation(math::AngleAxis(-col.degrees, Vec3(1, 0, 0)));
                CreatureRig* rig = CreatureRig::Attach(*go, model, mat);
                rig->farDistance = 0.0f;
                rig->feetOnGround = !flatFeet;
                rig->state = col.state;
                rig->speedOverride = std::sqrt(col.froude * CreatureGait::kGravity * h);
            }
            ++row;
        }
        ground.SetTransform(Mat4(1.0f));
        GameObject* g = e.CreateObject("Ground");
        g->AddComponent<MeshRenderer>(ground.Build(), mat);
    });
    // Has to come before the assertion, since a failed ASSERT_EQ returns from the test at once and
    // would leave the static hook holding references to dead locals.
    CreatureRig::SetGround(nullptr);
    ASSERT_EQ(code, 0);
}

}  // namespace
}  // namespace wk
