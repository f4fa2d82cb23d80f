// SpeciesCatalog: the tuning of the six player species.
//
// Everything moves at the controller's speeds (12 m/s running, 24 with double run), so the
// bodies are big animals of two to four metres: at that size a run reads as a run. The
// jump impulse is fixed at 200, so mass sets the jump (lighter jumps higher); a flier's
// glide pushes up with 300 each step, so it must weigh more than 300 / 9.81 = 31 kg or it
// would never come down.
#include "game/scenes/SpeciesCatalog.h"

#include <string>

namespace wk {
namespace {

// Starts from the four-legged preset and overrides parts of it. Fields left unset keep the
// SpeciesInfo defaults, here an attackRadius of 5 and a sphereRadius of 20, so changing a default
// reaches this animal too.
SpeciesInfo Wolf() {
    SpeciesInfo s;
    s.skin = ReskinGameType::Mossgrove;
    s.musicSeed = 3;
    s.musicTempo = 92.0f;
    s.mainCharacterName = "森林狼";
    s.appName = "Wildkin: Mossgrove Wolf";
    s.gameTitleMenu = "苔林狼 · 荒野生存";
    s.sharingMessage = "我在苔林里当了一只狼！来和我的狼群一起狩猎吧。";
    s.shape = CreatureShape::Quadruped();
    s.shape.bodyLength = 1.5f;
    s.shape.bodyHeight = 0.55f;
    s.shape.bodyWidth = 0.45f;
    s.shape.neckLength = 0.4f;
    s.shape.headSize = 0.32f;
    s.shape.snoutLength = 0.7f;
    s.shape.legLength = 0.75f;
    s.shape.legThickness = 0.09f;
    s.shape.tailLength = 0.75f;
    s.shape.tailThickness = 0.1f;
    s.shape.earSize = 0.16f;
    s.shape.bodyColor = {0.52f, 0.53f, 0.55f, 1.0f};
    s.shape.bellyColor = {0.85f, 0.84f, 0.80f, 1.0f};
    s.shape.accentColor = {0.30f, 0.30f, 0.32f, 1.0f};
    // The shape is given at scale 1, so the body length of 1.5 comes out as 2.25.
    s.modelScale = 1.5f;
    s.bodyPattern = pattern::kPatches;
    // The jump impulse of 200 gives 200 / 38 = 5.3 m/s, which lifts the wolf about 1.4 m.
    s.mass = 38.0f;
    s.colliderRadius = 0.55f;
    // In all six entries this is equal to or a little over bodyLength times modelScale, here 2.4
    // against 2.25. Change it along with either of them so the capsule still covers the body.
    s.colliderHeight = 2.4f;
    s.canChangeModelPosOnDeath = true;
    // A negative height lowers the model towards the ground; it belongs with the flag above, so
    // set the two together.
    s.deathModelYPos = -0.35f;
    return s;
}

// At 34 kg the take-off speed is 200 / 34 = 5.9 m/s, a jump of nearly 1.8 m.
SpeciesInfo GreatCat() {
    SpeciesInfo s;
    s.skin = ReskinGameType::Emberfall;
    s.musicSeed = 11;
    s.musicTempo = 118.0f;
    s.mainCharacterName = "烈焰豹";
    s.appName = "Wildkin: Emberfall Leopard";
    s.gameTitleMenu = "烬落豹 · 火山猎手";
    s.sharingMessage = "我是烬落山谷里最快的豹子，你追得上吗？";
    s.shape = CreatureShape::Quadruped();
    s.shape.bodyLength = 1.7f;
    s.shape.bodyHeight = 0.5f;
    s.shape.bodyWidth = 0.42f;
    s.shape.neckLength = 0.3f;
    s.shape.neckAngle = 25.0f;
    s.shape.headSize = 0.3f;
    s.shape.snoutLength = 0.35f;
    s.shape.legLength = 0.7f;
    s.shape.legThickness = 0.1f;
    s.shape.tailLength = 1.1f;
    s.shape.tailThickness = 0.07f;
    s.shape.earSize = 0.1f;
    s.shape.bodyColor = {0.86f, 0.55f, 0.22f, 1.0f};
    s.shape.bellyColor = {0.95f, 0.86f, 0.70f, 1.0f};
    s.shape.accentColor = {0.45f, 0.25f, 0.10f, 1.0f};
    s.modelScale = 1.5f;
    s.bodyPattern = pattern::kSpots;
    s.mass = 34.0f;  // the lightest runner: the highest jump
    s.colliderRadius = 0.5f;
    s.colliderHeight = 2.6f;
    s.canChangeModelPosOnDeath = true;
    s.deathModelYPos = -0.3f;
    // Half a metre more than the default of 5, the same as the bear's.
    s.attackRadius = 5.5f;
    return s;
}

// Sets no bodyPattern, so it keeps the plain default, and no tailThickness, so that stays as the
// preset has it.
SpeciesInfo Bear() {
    SpeciesInfo s;
    s.skin = ReskinGameType::Duskhollow;
    s.musicSeed = 5;
    s.musicTempo = 76.0f;
    s.mainCharacterName = "暮色熊";
    s.appName = "Wildkin: Duskhollow Bear";
    s.gameTitleMenu = "暮谷熊 · 林地之王";
    s.sharingMessage = "暮谷的大熊醒来了！快来看看我的地盘。";
    s.shape = CreatureShape::Quadruped();
    s.shape.bodyLength = 1.9f;
    s.shape.bodyHeight = 1.0f;
    s.shape.bodyWidth = 0.9f;
    s.shape.neckLength = 0.2f;
    s.shape.neckAngle = 20.0f;
    s.shape.headSize = 0.5f;
    s.shape.snoutLength = 0.45f;
    s.shape.legLength = 0.6f;
    s.shape.legThickness = 0.2f;
    s.shape.tailLength = 0.1f;
    s.shape.earSize = 0.12f;
    s.shape.bodyColor = {0.36f, 0.25f, 0.17f, 1.0f};
    s.shape.bellyColor = {0.46f, 0.34f, 0.24f, 1.0f};
    s.shape.accentColor = {0.22f, 0.15f, 0.10f, 1.0f};
    s.modelScale = 1.4f;
    // 200 / 48 = 4.2 m/s, a jump of about 0.9 m.
    s.mass = 48.0f;
    s.colliderRadius = 0.8f;
    s.colliderHeight = 2.8f;
    s.canSwim = true;  // bears wade and paddle: the same surface, a shallower swim than the otter
    s.canChangeModelPosForSwim = true;
    // minYPos is left at its default of -0.5, the same value the otter sets for itself, so a new
    // default would part the two swimming surfaces.
    s.swimmingYPos = -0.6f;
    s.canChangeModelPosOnDeath = true;
    s.deathModelYPos = -0.5f;
    s.attackRadius = 5.5f;
    return s;
}

// The largest capsule of the six, 3.4 long and 0.9 in radius, round a body of 2.2 * 1.5 = 3.3.
SpeciesInfo Rhino() {
    SpeciesInfo s;
    s.skin = ReskinGameType::Stonewake;
    s.musicSeed = 17;
    s.musicTempo = 84.0f;
    s.mainCharacterName = "岩角犀";
    s.appName = "Wildkin: Stonewake Rhino";
    s.gameTitleMenu = "岩醒犀 · 大地冲锋";
    s.sharingMessage = "岩角犀冲过来了！谁也挡不住我。";
    s.shape = CreatureShape::Quadruped();
    s.shape.bodyLength = 2.2f;
    s.shape.bodyHeight = 1.05f;
    s.shape.bodyWidth = 0.95f;
    s.shape.neckLength = 0.15f;
    s.shape.neckAngle = 5.0f;
    s.shape.headSize = 0.55f;
    s.shape.snoutLength = 0.6f;
    s.shape.jawSize = 0.35f;
    s.shape.legLength = 0.55f;
    s.shape.legThickness = 0.24f;
    s.shape.tailLength = 0.25f;
    s.shape.tailThickness = 0.05f;
    s.shape.earSize = 0.1f;
    s.shape.hornLength = 0.7f;
    s.shape.bodyColor = {0.50f, 0.48f, 0.46f, 1.0f};
    s.shape.bellyColor = {0.58f, 0.55f, 0.52f, 1.0f};
    s.shape.accentColor = {0.32f, 0.30f, 0.29f, 1.0f};
    s.shape.hornColor = {0.86f, 0.82f, 0.70f, 1.0f};
    s.modelScale = 1.5f;
    s.bodyPattern = pattern::kPlain;
    // The heavy runner: hard to stop, a short hop of a jump.
    s.mass = 60.0f;
    // At 60 kg the jump starts at 3.3 m/s and rises less than 0.6 m.
    s.colliderRadius = 0.9f;
    s.colliderHeight = 3.4f;
    s.canChangeModelPosOnDeath = true;
    s.deathModelYPos = -0.55f;
    s.attackRadius = 6.0f;
    // Wider than the default of 20; no other species changes it.
    s.sphereRadius = 24.0f;
    return s;
}

// The only entry built on the flier preset. legCount is set to 4 on top of it, so the body has
// both wings and four legs.
SpeciesInfo Griffin() {
    SpeciesInfo s;
    s.skin = ReskinGameType::Skyreach;
    s.musicSeed = 23;
    s.musicTempo = 132.0f;
    s.mainCharacterName = "天空狮鹫";
    s.appName = "Wildkin: Skyreach Griffin";
    s.gameTitleMenu = "天际狮鹫 · 翱翔群山";
    s.sharingMessage = "我在天际之上翱翔！快来和狮鹫一起飞。";
    s.shape = CreatureShape::Flier();
    s.shape.bodyLength = 1.3f;
    s.shape.bodyHeight = 0.6f;
    s.shape.bodyWidth = 0.55f;
    s.shape.legCount = 4;
    s.shape.legLength = 0.55f;
    s.shape.legThickness = 0.1f;
    s.shape.headSize = 0.34f;
    s.shape.snoutLength = 0.45f;
    s.shape.wingSpan = 3.6f;
    s.shape.tailLength = 0.7f;
    s.shape.earSize = 0.1f;
    s.shape.bodyColor = {0.76f, 0.62f, 0.38f, 1.0f};
    s.shape.bellyColor = {0.95f, 0.92f, 0.84f, 1.0f};
    s.shape.accentColor = {0.55f, 0.42f, 0.20f, 1.0f};
    s.shape.hornColor = {0.95f, 0.78f, 0.25f, 1.0f};
    s.modelScale = 1.5f;
    s.bodyPattern = pattern::kMarks;
    // The weight is 40 * 9.81 = 392 N against a glide push of 300, which leaves 92 N downward, a
    // sink of about 2.3 m/s². A lighter griffin glides longer, and near 31 kg it stops coming
    // down.
    s.mass = 40.0f;
    s.colliderRadius = 0.6f;
    s.colliderHeight = 2.2f;
    // Runs into the air and can climb high; the model lifts while running and walking.
    s.canFly = true;
    s.canHighFly = true;
    s.canFlyOnWalk = true;
    s.flyingModelYPos = 2.5f;
    s.attackModelYPos = 0.5f;
    // The same as the default, but written out, so a change of the default in SpeciesInfo leaves
    // the griffin's climb alone.
    s.highFlyingYAddPos = 45.0f;
    s.canChangeModelPosOnDeath = true;
    s.deathModelYPos = -0.2f;
    // canSwim stays false for this animal, so it has no swimming height of its own.
    s.swimmingYPos = 0.0f;
    s.newMagicYAddValue = 1.5f;
    return s;
}

// The longest body after the rhino's: 2.0 * 1.5 = 3.0, which is also the length of its capsule.
SpeciesInfo Otter() {
    SpeciesInfo s;
    s.skin = ReskinGameType::Frostvale;
    s.musicSeed = 29;
    s.musicTempo = 100.0f;
    s.mainCharacterName = "霜河水獭";
    s.appName = "Wildkin: Frostvale Otter";
    s.gameTitleMenu = "霜谷水獭 · 冰河游侠";
    s.sharingMessage = "霜河里的大水獭在游泳！快来一起玩水。";
    s.shape = CreatureShape::Quadruped();
    s.shape.bodyLength = 2.0f;
    s.shape.bodyHeight = 0.45f;
    s.shape.bodyWidth = 0.5f;
    s.shape.neckLength = 0.3f;
    s.shape.neckAngle = 20.0f;
    s.shape.headSize = 0.3f;
    s.shape.snoutLength = 0.3f;
    s.shape.legLength = 0.35f;
    s.shape.legThickness = 0.11f;
    s.shape.tailLength = 1.1f;
    s.shape.tailThickness = 0.14f;
    s.shape.earSize = 0.06f;
    s.shape.finSize = 0.2f;
    s.shape.bodyColor = {0.40f, 0.30f, 0.22f, 1.0f};
    s.shape.bellyColor = {0.78f, 0.70f, 0.58f, 1.0f};
    s.shape.accentColor = {0.26f, 0.19f, 0.14f, 1.0f};
    s.modelScale = 1.5f;
    s.bodyPattern = pattern::kStripes;
    // 200 / 36 = 5.6 m/s, a jump of about 1.6 m.
    s.mass = 36.0f;
    s.colliderRadius = 0.5f;
    s.colliderHeight = 3.0f;
    // The swimmer: low in the water with only the head and back above the surface.
    s.canSwim = true;
    s.canChangeModelPosForSwim = true;
    // Of the six species only the otter sets this flag.
    s.changeSwimPosForCub = true;
    s.swimmingYPos = -0.25f;
    s.minYPos = -0.5f;
    s.canChangeModelPosOnDeath = true;
    s.deathModelYPos = -0.25f;
    return s;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so references into it may
// be kept. Callers share it and cannot change it.
const std::array<SpeciesInfo, 6>& SpeciesCatalog::All() {
    // The wolf must stay first, because Get falls back to the front entry. The size is part of the
    // type: with fewer than six entries the rest would be default ones, which carry the Mossgrove
    // skin.
    static const std::array<SpeciesInfo, 6> all = {Wolf(), GreatCat(), Bear(), Rhino(), Griffin(), Otter()};
    return all;
}

// Returns the first entry whose skin matches, so each skin may appear only once in the list.
const SpeciesInfo& SpeciesCatalog::Get(ReskinGameType skin) {
    for (const SpeciesInfo& s : All())
        if (s.skin == skin) return s;
    // A skin without an entry gets the wolf, so the reference is valid for whatever value comes
    // in.
    return All().front();
}

// Unlike Get this has no fallback: the caller decides what an unknown name means.
std::optional<ReskinGameType> SpeciesCatalog::SkinNamed(std::string_view name) { return TryParse<ReskinGameType>(name); }

// The path follows the enumerator's name, so renaming a skin renames its template too. Build the
// path here wherever it is needed, so that both sides agree.
std::string SpeciesCatalog::TemplatePath(ReskinGameType skin) { return std::string(NameOf(skin)) + "/Player"; }

}  // namespace wk
