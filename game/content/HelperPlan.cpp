// HelperPlan: reading and checking where the helpers stand.
#include "game/content/HelperPlan.h"

#include <cmath>
#include <optional>

#include "engine/data/DataFile.h"
#include "game/content/CreatureTemplate.h"
#include "game/content/Strings.h"

namespace wk {
namespace {

// Every key of an entry is required: a missing one is an error, and false.
bool Require(const DataTable& e, const char* key) {
    // Reporting here and returning false lets the readers below drop the entry without adding a
    // second message.
    if (e.Has(key)) return true;
    e.Error(key, "missing (every key of a helper is required)");
    return false;
}

// The position `at` = [east, north]; false when missing, malformed or off the terrain.
bool ReadAt(const DataTable& e, Vec2& out) {
    // The presence test comes first so that a missing position is reported as missing, not as a
    // list of the wrong length.
    if (!Require(e, "at")) return false;
    const std::vector<float> at = e.GetFloats("at");
    if (at.size() != 2) {
        e.Error("at", "two numbers are needed: metres east and north of the world's centre");
        return false;
    }
    // 512 - 16 = 496, so 496 and -496 are accepted and 496.5 is refused. The check is per axis,
    // which makes the allowed ground a square.
    const float limit = HelperPlans::kWorldHalfExtent - HelperPlans::kRim;
    if (std::abs(at[0]) > limit || std::abs(at[1]) > limit) {
        e.Error("at", "off the terrain: both numbers must lie within -" + std::to_string(static_cast<int>(limit)) +
                          " .. " + std::to_string(static_cast<int>(limit)));
        return false;
    }
    out = {at[0], at[1]};
    return true;
}

// The angle has no range check. The 0 fallback does not stand in for a missing key, since Require
// has already returned by then.
bool ReadFacing(const DataTable& e, float& out) {
    if (!Require(e, "facing")) return false;
    out = e.GetFloat("facing", 0.0f);
    return true;
}

// On a refused value `out` has already been overwritten, so a caller must drop the record when
// this returns false.
bool ReadPositive(const DataTable& e, const char* key, float& out) {
    if (!Require(e, key)) return false;
    out = e.GetFloat(key, 0.0f);
    if (out <= 0.0f) {
        e.Error(key, "must be above 0");
        return false;
    }
    return true;
}

// Stores the enum as a plain int because NymphPlacement::type holds a potion or a key depending on
// `gives`. The enum E chosen by the caller must therefore match the `gives` it has just set.
template <NamedEnum E>
bool ReadType(const DataTable& e, int& out, const char* what) {
    if (!Require(e, "type")) return false;
    const std::string name = e.GetString("type");
    if (auto v = TryParse<E>(name)) {
        out = static_cast<int>(*v);
        return true;
    }
    e.Error("type", "'" + name + "' is not a " + what);
    return false;
}

// Collects failures in `ok` and goes on reading, so one load reports as many of an entry's
// mistakes as possible. Nothing is returned unless each check passed.
std::optional<NymphPlacement> ReadNymph(const DataTable& e, const CreatureRoster* roster) {
    NymphPlacement n;
    // The single & is deliberate: && would skip the facing after a bad position and hide its error
    // until the next run.
    bool ok = ReadAt(e, n.at) & ReadFacing(e, n.facing);
    // Without `gives` it is unknown whether a type or points should follow, so reading stops here.
    if (!Require(e, "gives")) return std::nullopt;
    const std::string gives = e.GetString("gives");
    if (gives == "potion") {
        n.gives = PickUpType::kPotion;
        ok &= ReadType<PotionType>(e, n.type, "potion (kRed, kBlack, kBlue, kGreen)");
    } else if (gives == "key") {
        n.gives = PickUpType::kKey;
        ok &= ReadType<KeyType>(e, n.type, "key (kGold, kSilver, kBlue, kGreen)");
    } else if (gives == "points") {
        n.gives = PickUpType::kPoints;
        // A points nymph leaves `type` at 0; a `type` key in its entry is never asked for.
        if (Require(e, "points")) {
            n.points = e.GetInt("points", 0);
            if (n.points <= 0) {
                e.Error("points", "must be above 0");
                ok = false;
            }
        } else {
            ok = false;
        }
    } else {
        e.Error("gives", "'" + gives + "' is not one of potion, key, points");
        return std::nullopt;
    }
    // The key must be there, but an empty list passes and means a nymph without guards. With a
    // null roster the names are taken unchecked.
    if (Require(e, "guards")) {
        n.guards = e.GetStrings("guards");
        for (const std::string& g : n.guards) {
            if (roster && !roster->Find(g)) {
                e.Error("guards", "'" + g + "' is no species of the creature roster");
                ok = false;
            }
        }
    } else {
        ok = false;
    }
    if (!ok) return std::nullopt;
    return n;
}

// Times must be above 0, and at least one tip is needed because an empty list would leave nothing
// to show. Tips are kept as string keys, not texts, and are checked against the table when one is
// given.
std::optional<WiseObjectPlacement> ReadWiseObject(const DataTable& e, const StringTable* strings) {
    WiseObjectPlacement w;
    bool ok = ReadAt(e, w.at);
    ok &= ReadPositive(e, "disappearSeconds", w.disappearSeconds);
    ok &= ReadPositive(e, "reappearSeconds", w.reappearSeconds);
    if (Require(e, "tips")) {
        w.tips = e.GetStrings("tips");
        if (w.tips.empty()) {
            e.Error("tips", "a wise object needs at least one tip");
            ok = false;
        }
        for (const std::string& key : w.tips) {
            if (strings && !strings->Find(key)) {
                e.Error("tips", "'" + key + "' is no text of " + Strings::kFile);
                ok = false;
            }
        }
    } else {
        ok = false;
    }
    if (!ok) return std::nullopt;
    return w;
}

}  // namespace

// A skin value outside the array gets an empty plan. That plan is static, so the returned
// reference outlives the call.
const HelperPlan& HelperPlans::For(ReskinGameType skin) const {
    const auto i = static_cast<std::size_t>(skin);
    static const HelperPlan none;
    return i < perSkin.size() ? perSkin[i] : none;
}

// Bad entries are left out while the good ones around them are kept in file order. The pointers
// are used during the call and not stored.
HelperPlans HelperPlans::Read(const DataTable& root, const CreatureRoster* roster, const StringTable* strings) {
    HelperPlans plans;
    for (const std::string& name : root.Keys()) {
        const std::optional<ReskinGameType> skin = TryParse<ReskinGameType>(name);
        if (!skin) {
            root.Error(name, "is no skin (Mossgrove, Emberfall, Duskhollow, Stonewake, Skyreach, Frostvale)");
            continue;
        }
        const DataTable table = root.GetTable(name);
        // The enum value is the array index and is not checked here, so each ReskinGameType value
        // must stay below the size of perSkin; a seventh skin means enlarging the array.
        HelperPlan& plan = plans.perSkin[static_cast<std::size_t>(*skin)];
        for (const DataTable& e : table.GetTables("nymph"))
            if (auto n = ReadNymph(e, roster)) plan.nymphs.push_back(std::move(*n));
        // Here too & runs both reads, so a wizard with a bad position and no facing reports both.
        for (const DataTable& e : table.GetTables("wizard")) {
            WizardPlacement w;
            if (ReadAt(e, w.at) & ReadFacing(e, w.facing)) plan.wizards.push_back(w);
        }
        for (const DataTable& e : table.GetTables("wiseObject"))
            if (auto w = ReadWiseObject(e, strings)) plan.wiseObjects.push_back(std::move(*w));
    }
    // The loop above sees just the tables that exist, so this second pass finds the skins that
    // have none. Their plans stay empty.
    for (ReskinGameType skin : AllValues<ReskinGameType>())
        if (!root.Has(NameOf(skin))) root.Error(NameOf(skin), "missing: every world lists its helpers");
    return plans;
}

}  // namespace wk
