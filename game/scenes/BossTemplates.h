// BossTemplates: the ladder's giants, "Bosses/<Name>", one per creature table of the boss
// ladder's file. A giant is a creature like any other, built the same way, and a boss
// among them (a table with a [boss] look) is dressed so a player knows it from afar: its
// body glows in its colour, a spiked crown of light turns above it, sparks rise around
// it, and it carries the boss role with its own attack roar.
#pragma once

namespace wk {

class Engine;
class GameObject;
struct BossLook;
struct CreatureTemplate;

class BossTemplates {
public:
    // Registers every giant of the ladder (once per path; read from GameData).
    static void Register();
    static GameObject* Build(Engine& engine, const CreatureTemplate& giant, const BossLook* look);
};

}  // namespace wk
