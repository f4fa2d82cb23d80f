// TaskPlan: reading and checking the task markers of every world.
#include "game/content/TaskPlan.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "engine/data/DataFile.h"
#include "game/content/BossLadderData.h"
#include "game/content/Strings.h"
#include "game/core/EnumNames.h"

namespace wk {
namespace {

// ReadMarker demands each of these keys even though its getters have fallbacks: a whole task still
// writes mini = -1.
constexpr const char* kKeys[] = {"task", "mini", "site", "offset", "reward", "text", "color", "revealedBy"};

bool IsSite(std::string_view name) {
    return std::any_of(std::begin(TaskPlan::kSites), std::end(TaskPlan::kSites),
                       [&](std::string_view s) { return s == name; });
}

bool OnLadder(const BossLadderData& ladder, BossType boss) {
    for (const auto* level : {&ladder.normal, &ladder.clans, &ladder.super})
        for (const BossLadderEntry& e : *level)
            if (e.bossType == boss) return true;
    return false;
}

// One marker; false when it is left out (its errors are recorded).
bool ReadMarker(const DataTable& e, const StringTable* strings, const BossLadderData* ladder, TaskMarkerEntry& m) {
    // A failed check clears ok and reading goes on, so one pass can record several mistakes. On
    // false, m may be half filled and the caller must drop it.
    bool ok = true;
    for (const char* key : kKeys) {
        if (!e.Has(key)) {
            e.Error(key,
                    "is missing; every marker names all of task, mini, site, offset, reward, text, color, revealedBy");
            ok = false;
        }
    }
    m.task = e.GetInt("task", 0);
    if (m.task < 1) {
        e.Error("task", "task numbers start at 1");
        ok = false;
    }
    m.mini = e.GetInt("mini", -1);
    // 0 is refused as well: only -1 means the whole task, and 10 would need a second digit in the
    // store's number.
    if (m.mini != -1 && (m.mini < 1 || m.mini > TaskPlan::kMaxMiniTasks)) {
        e.Error("mini", "-1 for a marker that is the whole task, else a mini task from 1 to 9");
        ok = false;
    }
    m.site = e.GetString("site");
    if (!IsSite(m.site)) {
        e.Error("site", "'" + m.site +
                            "' is no landmark: spawn, drinkShore, den, lakeMember, riverMember, ridge, riverBend, "
                            "cave, island, lavaEdge, lakeShore or boss");
        ok = false;
    }
    const std::vector<float> offset = e.GetFloats("offset");
    // The limit is on the straight-line distance, not on each axis: {18, 24} is exactly 30 m and
    // passes, while {25, 20} is about 32 m and fails.
    if (offset.size() == 2) {
        m.offset = {offset[0], offset[1]};
        if (glm::length(m.offset) > TaskPlan::kMaxOffset) {
            e.Error("offset", "the marker would stand off its landmark's ground; keep it within 30 m");
            ok = false;
        }
    } else if (e.Has("offset")) {
        e.Error("offset", "two numbers are needed: metres east and north");
        ok = false;
    }
    m.reward = e.GetInt("reward", 0);
    if (m.reward < 0) {
        e.Error("reward", "points cannot be below 0");
        ok = false;
    }
    m.text = e.GetString("text");
    if (strings && !strings->Find(m.text)) {
        e.Error("text", "'" + m.text + "' is no key of the strings table");
        ok = false;
    }
    m.color = e.GetVec3("color", Vec3{1.0f});
    const std::string boss = e.GetString("revealedBy");
    if (!boss.empty()) {
        if (auto b = TryParse<BossType>(boss)) {
            m.revealedBy = *b;
            if (ladder && !OnLadder(*ladder, *b)) {
                e.Error("revealedBy", "'" + boss + "' is not on the boss ladder, so it never falls");
                ok = false;
            }
        } else {
            e.Error("revealedBy", "'" + boss + "' is no boss; \"\" for a marker shown from the start");
            ok = false;
        }
    }
    // Also reached when revealedBy held an unknown name, since m.revealedBy is then still unset;
    // such a marker gets both errors.
    if (m.site == "boss" && !m.revealedBy) {
        e.Error("site", "a marker at the boss stands where its revealedBy boss does; name the boss");
        ok = false;
    }
    return ok;
}

}  // namespace

// An out-of-range skin gets the first list instead of reading past the array.
const std::vector<TaskMarkerEntry>& TaskPlan::For(ReskinGameType skin) const {
    const auto i = static_cast<std::size_t>(skin);
    return perSkin[i < perSkin.size() ? i : 0];
}

// Works in two stages: the first accepts markers world by world, the second needs all of them to
// find each task's highest mini number. ReadMarker's checks come first, so a marker it refuses
// claims no task number.
TaskPlan TaskPlan::Read(const DataTable& root, const StringTable* strings, const BossLadderData* ladder) {
    TaskPlan plan;
    // The store is shared by the worlds: a task number belongs to one world only.
    std::map<int, std::string> taskWorld;
    std::set<int> wholeTasks;
    std::set<std::pair<int, int>> minis;
    std::map<int, std::pair<DataTable, int>> highestMini;  // task -> (its table, highest mini)
    for (ReskinGameType skin : AllValues<ReskinGameType>()) {
        const std::string world(NameOf(skin));
        const DataTable t = root.GetTable(world);
        if (!t.IsPresent()) {
            root.Error(world, "has no task markers; the world would have no tasks");
            continue;
        }
        // The enumeration value is the index, so it must stay below perSkin's size of 6; For reads
        // by the same index.
        std::vector<TaskMarkerEntry>& out = plan.perSkin[static_cast<std::size_t>(skin)];
        for (const DataTable& e : t.GetTables("marker")) {
            TaskMarkerEntry m;
            if (!ReadMarker(e, strings, ladder, m)) continue;
            // emplace keeps the first owner. Once a world has claimed task 4, fresh is false for
            // the next marker of task 4, and only a different world name is an error, so further
            // mini tasks of the same world pass.
            auto [owner, fresh] = taskWorld.emplace(m.task, world);
            if (!fresh && owner->second != world) {
                e.Error("task", "task " + std::to_string(m.task) + " belongs to " + owner->second +
                                    " already; the store keeps one record per number");
                continue;
            }
            const bool whole = m.mini == -1;
            const bool hasMinis =
                std::any_of(minis.begin(), minis.end(), [&](const auto& p) { return p.first == m.task; });
            // A whole marker is refused if the task has a whole marker or any mini; a mini only if
            // a whole marker exists. With minis 1 and 2 of task 5 read, a whole marker for 5 fails
            // while mini 3 passes.
            if (whole ? (wholeTasks.count(m.task) || hasMinis) : wholeTasks.count(m.task) > 0) {
                e.Error("task", "task " + std::to_string(m.task) +
                                    " has a marker already; a task is one whole marker "
                                    "or a set of mini tasks");
                continue;
            }
            // The insertion is itself the duplicate test, and the short circuit keeps -1 out of
            // minis.
            if (!whole && !minis.insert({m.task, m.mini}).second) {
                e.Error("mini", "mini task " + std::to_string(m.mini) + " of task " + std::to_string(m.task) +
                                    " has a marker already");
                continue;
            }
            if (whole) {
                wholeTasks.insert(m.task);
            } else {
                // The table is kept beside the number so that a gap found later is reported at the
                // marker with the highest mini.
                auto [it, added] = highestMini.try_emplace(m.task, e, m.mini);
                if (!added && m.mini > it->second.second) it->second = {e, m.mini};
            }
            out.push_back(std::move(m));
        }
    }
    // A task's mini tasks run 1..n; each marker learns n.
    for (const auto& [task, top] : highestMini) {
        // Minis 1 and 3 give n = 3, and the missing 2 clears complete. A mini refused earlier can
        // leave such a gap too, so one bad marker may bring a second error here.
        const int n = top.second;
        bool complete = true;
        for (int i = 1; i <= n; ++i) complete = complete && minis.count({task, i}) > 0;
        if (!complete) {
            top.first.Error("mini", "task " + std::to_string(task) + " skips a mini task below " + std::to_string(n) +
                                        "; number them 1 to n, or it can never be completed");
        }
        // Whole markers keep maxMiniTasks at 0, because their tasks never enter highestMini.
        for (auto& world : plan.perSkin)
            for (TaskMarkerEntry& m : world)
                if (m.task == task) m.maxMiniTasks = n;
    }
    return plan;
}

}  // namespace wk
