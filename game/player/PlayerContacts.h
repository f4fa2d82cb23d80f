// PlayerContacts: what the player animal does when it touches something, looked up by the
// other object's tag. ZrPlayer's contact callbacks only dispatch here, so a system that
// brings a new kind of object (a cave, a meal, a creature area) registers its own reaction
// from its own code instead of editing the player:
//
//     PlayerContacts::Shared().Set(ContactKind::kTriggerEnter, "Cave",
//                                  [](ZrPlayer& player, GameObject& cave) { ... });
//
// The player's own reactions (ground, water, roof, lava, hurting effects) are in the table
// from the start. One reaction per tag and kind: setting it again replaces it, so a
// component may register in every Awake.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace wk {

class GameObject;
class ZrPlayer;

enum class ContactKind { kCollisionEnter, kCollisionExit, kTriggerEnter, kTriggerExit, kTriggerStay };

using ContactReaction = std::function<void(ZrPlayer& player, GameObject& other)>;

class PlayerContacts {
public:
    // The table every player consults, with the player's own reactions installed.
    static PlayerContacts& Shared();

    void Set(ContactKind kind, std::string tag, ContactReaction reaction);
    void Remove(ContactKind kind, std::string_view tag);
    bool Has(ContactKind kind, std::string_view tag) const;
    // Runs the reaction registered for `other`'s tag; false when there is none.
    bool React(ContactKind kind, ZrPlayer& player, GameObject& other) const;

private:
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Table = std::unordered_map<std::string, ContactReaction, TagHash, std::equal_to<>>;
    std::array<Table, 5> tables_;
};

// Puts the player's own reactions into `contacts` (defined beside ZrPlayer's contacts).
void InstallPlayerOwnContacts(PlayerContacts& contacts);
// The meal triggers "EatEnemy" and "Mushroom" (defined beside ZrPlayer's eating).
void InstallMealContacts(PlayerContacts& contacts);

}  // namespace wk
