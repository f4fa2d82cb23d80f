/*
 * Keeps one table per contact kind, indexed by the enum's value, and finds a reaction by the
 * touched object's tag.
 */
#include "game/player/PlayerContacts.h"

#include "engine/scene/GameObject.h"

namespace wk {

PlayerContacts& PlayerContacts::Shared() {
    // Built on the first call and never deleted. The installers get the table as an argument,
    // since calling Shared() from them would re-enter this initializer.
    static PlayerContacts* shared = [] {
        auto* contacts = new PlayerContacts();
        InstallPlayerOwnContacts(*contacts);
        InstallMealContacts(*contacts);
        return contacts;
    }();
    return *shared;
}

void PlayerContacts::Set(ContactKind kind, std::string tag, ContactReaction reaction) {
    Table& table = tables_[static_cast<std::size_t>(kind)];
    // An empty function means removal, so React never finds an entry it cannot call.
    if (!reaction) {
        Remove(kind, tag);
        return;
    }
    table.insert_or_assign(std::move(tag), std::move(reaction));
}

void PlayerContacts::Remove(ContactKind kind, std::string_view tag) {
    Table& table = tables_[static_cast<std::size_t>(kind)];
    if (auto it = table.find(tag); it != table.end()) table.erase(it);
}

bool PlayerContacts::Has(ContactKind kind, std::string_view tag) const {
    const Table& table = tables_[static_cast<std::size_t>(kind)];
    return table.find(tag) != table.end();
}

bool PlayerContacts::React(ContactKind kind, ZrPlayer& player, GameObject& other) const {
    const Table& table = tables_[static_cast<std::size_t>(kind)];
    // The transparent hash lets a string_view search the table without building a std::string for
    // each contact.
    auto it = table.find(std::string_view(other.tag()));
    if (it == table.end()) return false;
    // A copy: the reaction may replace itself or destroy the object it belongs to.
    const ContactReaction reaction = it->second;
    reaction(player, other);
    return true;
}

}  // namespace wk
