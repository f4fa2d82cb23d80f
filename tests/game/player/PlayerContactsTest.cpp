// The player's contact table: a system registers its own reaction to a tag and the player
// runs it on touch, without the player knowing the tag.
#include <gtest/gtest.h>

#include "game/player/PlayerContacts.h"
#include "tests/game/player/PlayerTestScene.h"

namespace wk {
namespace {

using test::PlayerTestScene;

// Removes the test's reactions from the shared table whatever the test's outcome.
struct ScopedReaction {
    // The key of the entry, kept so that the destructor can remove it. Removal goes by kind and
    // tag, not by the reaction itself.
    ContactKind kind;
    std::string tag;
    ScopedReaction(ContactKind k, std::string t, ContactReaction r) : kind(k), tag(std::move(t)) {
        // Uses the member tag, because the parameter t has already been moved from.
        PlayerContacts::Shared().Set(kind, tag, std::move(r));
    }
    ~ScopedReaction() { PlayerContacts::Shared().Remove(kind, tag); }
};

// Both guards share one key, so the second Set() replaces the first reaction. On leaving, b
// removes the entry and a then calls Remove() for a key already gone, which the table has to
// accept.
TEST(PlayerContacts, ARegisteredReactionRunsWhenThePlayerTouchesItsTagAndTheLatestReplacesAnEarlier) {
    int first = 0;
    int latest = 0;
    GameObject* touched = nullptr;
    ScopedReaction a(ContactKind::kCollisionEnter, "MossyRock", [&](ZrPlayer&, GameObject&) { ++first; });
    ScopedReaction b(ContactKind::kCollisionEnter, "MossyRock", [&](ZrPlayer&, GameObject& other) {
        ++latest;
        touched = &other;
    });
    // The reactions must be registered before this line: the ground carries the tag, and the
    // player lands on it during the frames run by the scene's constructor.
    PlayerTestScene s(PlayerRigSpec{}, "MossyRock");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(latest, 1);
    EXPECT_EQ(touched, s.ground);
}

// The trigger handlers are called directly, so no overlap or physics step is needed. The stone's
// tag has no reaction, and touching it must leave both counters alone.
TEST(PlayerContacts, TriggersDispatchByTagAndUnknownTagsAreIgnored) {
    int entered = 0;
    int left = 0;
    ScopedReaction in(ContactKind::kTriggerEnter, "BerryBush", [&](ZrPlayer&, GameObject&) { ++entered; });
    ScopedReaction out(ContactKind::kTriggerExit, "BerryBush", [&](ZrPlayer&, GameObject&) { ++left; });
    PlayerTestScene s;
    GameObject* bush = s.engine.CreateObject("Bush");
    bush->SetTag("BerryBush");
    auto* box = bush->AddComponent<BoxCollider>(Vec3{1.0f});
    GameObject* stone = s.engine.CreateObject("Stone");
    stone->SetTag("Pebble");
    auto* other = stone->AddComponent<BoxCollider>(Vec3{1.0f});
    s.player->OnTriggerEnter(*other);
    s.player->OnTriggerEnter(*box);
    s.player->OnTriggerExit(*box);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
}

// No player is built here, so the shared table must already hold these entries when it is first
// fetched. The tests above use other tags, so their clean-up cannot remove them.
TEST(PlayerContacts, ThePlayersOwnReactionsAreInstalled) {
    const PlayerContacts& c = PlayerContacts::Shared();
    for (const char* tag : {"Terrain", "Water", "Roof", "Lava", "SpecialEffect"})
        EXPECT_TRUE(c.Has(ContactKind::kCollisionEnter, tag)) << tag;
    for (const char* tag : {"Water", "Roof", "Lava"}) EXPECT_TRUE(c.Has(ContactKind::kCollisionExit, tag)) << tag;
}

}  // namespace
}  // namespace wk
