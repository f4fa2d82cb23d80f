// TaskPlan: the task markers of each world as data/world/tasks.toml gives them — one
// table per skin, each a list of markers: the task (and mini task) it stands for, the
// landmark it stands at, its points, its text, its glow colour and the boss whose fall
// reveals it. Read once into GameData; the scene's task placer builds what it lists.
//
// Task numbers key the progress store, which is shared by every skin, so a number is
// used by one world only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/core/GameEnums.h"

namespace wk {

struct BossLadderData;
class DataTable;
class StringTable;

struct TaskMarkerEntry {
    int task = 0;
    int mini = -1;                       // -1: the marker is the whole task; 1..n: one of its mini tasks
    int maxMiniTasks = 0;                // mini tasks of the task (worked out from the file); 0 for -1
    std::string site;                    // one of TaskPlan::kSites
    Vec2 offset{0.0f};                   // metres east (x) and north (z) of the site
    int reward = 0;                      // points when this marker completes the task
    std::string text;                    // key of the strings table shown when it does
    Vec3 color{1.0f};                    // the pillar's and the map dot's colour
    std::optional<BossType> revealedBy;  // hidden until this boss falls
};

struct TaskPlan {
    static constexpr const char* kFile = "world/tasks.toml";
    // Landmarks the world works out: the first spawn clearing, the lake shore nearest it,
    // the family's den, the two family members' waiting spots, the quest items' landmarks
    // and "boss" — the spawn point of the boss that reveals the marker.
    static constexpr const char* kSites[] = {"spawn",     "drinkShore", "den",    "lakeMember", "riverMember", "ridge",
                                             "riverBend", "cave",       "island", "lavaEdge",   "lakeShore",   "boss"};
    // An offset longer than this leaves its landmark's ground (the world may end there).
    static constexpr float kMaxOffset = 30.0f;
    // Mini-task numbers are one digit: the store writes the task and mini numbers side by side.
    static constexpr int kMaxMiniTasks = 9;

    std::array<std::vector<TaskMarkerEntry>, 6> perSkin{};

    const std::vector<TaskMarkerEntry>& For(ReskinGameType skin) const;

    // Unknown sites, text keys and bosses, a boss that is not on the ladder, duplicate task
    // or mini-task numbers (in any world), mini tasks that do not run 1..n, a negative
    // reward and an offset off the landmark's ground are errors; the marker is left out.
    // Without `strings` or `ladder` the text keys or bosses are not checked.
    static TaskPlan Read(const DataTable& root, const StringTable* strings = nullptr,
                         const BossLadderData* ladder = nullptr);
};

}  // namespace wk
