// Meals: what the animal can eat, the HUD buttons that follow the candidate, the 2 s hold
// and the hunger refill, and carrying food in the mouth.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "FamilyTestScene.h"
#include "game/content/FamilyTuning.h"
#include "game/core/Controller.h"
#include "game/creatures/EnemyEatTransform.h"
#include "game/player/Food.h"
#include "game/world/Mushroom.h"
#include "game/world/Respawner.h"

namespace wk::test {
namespace {

// Exercises eating from the offer to the empty place left behind. Each test builds a
// FamilyTestScene, puts food or a killed creature near the animal, steps until the HUD buttons
// appear and then holds, picks up or drops through the HUD, counting meals by the player's
// onMealEaten event. The player's candidate pointers and the visible buttons are checked together,
// because they have to change in step. Later groups apply the same flow to creature bodies, which
// are locked while in use, and to a Respawner that puts eaten or hidden food back.
struct MealCase {
    const char* name;
    const char* path;
    MealKind kind;
    int points;
    // GoogleTest finds this friend through the argument's type and prints the case's name in
    // failures; without it the struct would be shown as raw bytes.
    friend void PrintTo(const MealCase& c, std::ostream* os) { *os << c.name; }
};

class MealKinds : public ::testing::TestWithParam<MealCase> {};

// Runs once for each row of the table below; the rows differ only in the template, the reported
// kind and the points earned.
TEST_P(MealKinds, EachMealRefillsHungerOnceAndLeavesNothingToEatAgain) {
    const MealCase& c = GetParam();
    FamilyTestScene s;
    std::vector<MealKind> meals;
    // The ScopedConnection keeps the subscription for as long as it lives. It is declared after
    // the scene and the vector, so it is released before either of them goes.
    ScopedConnection counting = s.player->onMealEaten.Subscribe([&](MealKind k) { meals.push_back(k); });
    // Taking away the current value less 0.3 leaves 0.3 whatever the bar started at: from 1.0 it
    // removes 0.7. The check above 0.99 can then only pass through a refill.
    s.hunger->DecrementSliderValue(s.hunger->CurrentValue() - 0.3f);
    const int before = Controller::GetCurrency();

    s.Place(c.path, s.Ahead(1.5f));
    s.Steps(2);
    ASSERT_TRUE(FamilyTestScene::Shown(s.eat)) << "standing at the food offers it";
    // 0.2 s more than the 2 s hold, so rounding to whole frames can't leave the meal unfinished.
    s.HoldEat(2.2f);

    ASSERT_EQ(meals.size(), 1u);
    EXPECT_EQ(meals[0], c.kind);
    EXPECT_GT(s.hunger->CurrentValue(), 0.99f) << "the meal refills the hunger bar";
    // The difference is compared, so currency that was there before the meal doesn't matter. Plain
    // food earns 0, a bonus mushroom the tuned points.
    EXPECT_EQ(Controller::GetCurrency() - before, c.points);
    EXPECT_FALSE(FamilyTestScene::Shown(s.eat));
    EXPECT_FALSE(FamilyTestScene::Shown(s.pickUp));

    // Nothing is left where the meal was: holding again eats nothing more.
    s.Steps(5);
    EXPECT_FALSE(FamilyTestScene::Shown(s.eat));
    EXPECT_FALSE(s.player->eatingObject);
    EXPECT_FALSE(s.player->eatingMushroom);
}

// The table is evaluated when GoogleTest registers the tests, so mushroomPoints is read before any
// scene exists. The lambda turns each row's name into part of the test's name, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Meals, MealKinds,
                         ::testing::Values(MealCase{"food", FamilyTemplates::kMushroom, MealKind::kFood, 0},
                                           MealCase{"bonus", FamilyTemplates::kBonusMushroom, MealKind::kMushroom,
                                                    FamilyTuning::Get().mushroomPoints}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Meals, TheEatButtonFollowsTheCandidateAndAShortHoldEatsNothing) {
    FamilyTestScene s;
    int meals = 0;
    ScopedConnection counting = s.player->onMealEaten.Subscribe([&](MealKind) { ++meals; });
    EXPECT_FALSE(FamilyTestScene::Shown(s.eat)) << "nothing to eat, no button";

    GameObject* food = s.Place(FamilyTemplates::kMushroom, s.Ahead(1.5f));
    s.Steps(2);
    EXPECT_TRUE(FamilyTestScene::Shown(s.eat));
    EXPECT_TRUE(FamilyTestScene::Shown(s.pickUp));
    EXPECT_FALSE(FamilyTestScene::Shown(s.drop));
    // The candidate has to be this very object, not just something edible nearby.
    EXPECT_EQ(s.player->eatingObject.get(), food);

    // 1.9 s and let go: no meal, and the next hold starts from zero.
    s.HoldEat(1.9f);
    EXPECT_EQ(meals, 0);
    EXPECT_FLOAT_EQ(s.eatBar->value(), 0.0f);
    // If holds added up, 1.9 s and 1.0 s would make 2.9 s and pass the 2 s mark; started from
    // zero, 1.0 s falls short.
    s.HoldEat(1.0f);
    EXPECT_EQ(meals, 0) << "holds do not add up";

    // Walking away takes the offer back.
    s.MovePlayerTo(s.Ahead(-20.0f));
    EXPECT_FALSE(FamilyTestScene::Shown(s.eat));
    EXPECT_FALSE(FamilyTestScene::Shown(s.pickUp));
    EXPECT_FALSE(s.player->eatingObject);
}

// A bonus mushroom is held in eatingMushroom while plain food is held in eatingObject, so each
// kind needs its own check that walking away clears it.
TEST(Meals, ABonusMushroomShowsOnlyTheEatButton) {
    FamilyTestScene s;
    s.Place(FamilyTemplates::kBonusMushroom, s.Ahead(1.5f));
    s.Steps(2);
    EXPECT_TRUE(FamilyTestScene::Shown(s.eat));
    EXPECT_FALSE(FamilyTestScene::Shown(s.pickUp)) << "a bonus mushroom is eaten where it grows";
    s.MovePlayerTo(s.Ahead(-20.0f));
    EXPECT_FALSE(FamilyTestScene::Shown(s.eat));
    EXPECT_FALSE(s.player->eatingMushroom);
}

TEST(Meals, CarriedFoodDroppedElsewhereStaysEatable) {
    FamilyTestScene s;
    int meals = 0;
    ScopedConnection counting = s.player->onMealEaten.Subscribe([&](MealKind) { ++meals; });
    GameObject* food = s.Place(FamilyTemplates::kMushroom, s.Ahead(1.5f));
    s.Steps(2);
    s.hud->OnPickUpPressed();
    EXPECT_TRUE(s.player->isPickingUpFood);
    EXPECT_TRUE(FamilyTestScene::Shown(s.drop));
    EXPECT_FALSE(FamilyTestScene::Shown(s.eat)) << "carried food has to be dropped before it is eaten";
    // While carried, the food is a child of the player's transform, which is why it travels along
    // with MovePlayerTo below.
    EXPECT_TRUE(food->transform().IsChildOf(s.player->transform()));

    // Carry it 30 m away and set it down there.
    s.MovePlayerTo(s.Ahead(30.0f));
    EXPECT_TRUE(s.player->isPickingUpFood) << "carrying survives leaving the place it grew";
    s.hud->OnDropDownPressed();
    s.Seconds(1.0f);
    EXPECT_FALSE(s.player->isPickingUpFood);
    EXPECT_FALSE(food->transform().IsChildOf(s.player->transform()));
    // Measured on the ground plane from the world's origin. The bound of 25 for a 30 m walk leaves
    // slack for where the food lies relative to the animal.
    EXPECT_GT(math::Distance(math::Flat(food->transform().position()), Vec3{0.0f}), 25.0f);
    EXPECT_NEAR(food->transform().position().y, 0.0f, 0.3f) << "dropped food rests on the ground";

    EXPECT_TRUE(FamilyTestScene::Shown(s.eat)) << "the dropped food is offered again at once";
    EXPECT_EQ(s.player->eatingObject.get(), food);
    s.HoldEat(2.2f);
    EXPECT_EQ(meals, 1);
}

// The buttons are switched on by hand and no frame runs before the checks, so hiding them must be
// the work of DroppedFood and PickedUpFood themselves, even with no candidate.
TEST(Meals, DroppingOrPickingUpWithNothingOnlyHidesTheButtons) {
    FamilyTestScene s;
    s.drop->gameObject().SetActive(true);
    s.player->DroppedFood();
    EXPECT_FALSE(FamilyTestScene::Shown(s.drop));
    s.eat->gameObject().SetActive(true);
    s.player->PickedUpFood();
    EXPECT_FALSE(FamilyTestScene::Shown(s.eat));
    EXPECT_FALSE(s.player->isPickingUpFood);
}

TEST(Meals, FoodDestroyedWhileOfferedClearsTheButtons) {
    FamilyTestScene s;
    GameObject* food = s.Place(FamilyTemplates::kMushroom, s.Ahead(1.5f));
    s.Steps(2);
    ASSERT_TRUE(FamilyTestScene::Shown(s.eat));
    // The two steps that follow give the destruction and the player's own update time to take
    // effect before the offer is checked.
    Object::Destroy(food);
    s.Steps(2);
    EXPECT_FALSE(FamilyTestScene::Shown(s.eat));
    EXPECT_FALSE(FamilyTestScene::Shown(s.pickUp));
    EXPECT_FALSE(s.player->eatingObject);
}

}  // namespace
}  // namespace wk::test

namespace wk::test {
namespace {

// Creature bodies go through the same hold as food but have their own candidate, eatingEnemy, and
// an end state on the creature.
TEST(CreatureMeals, AKilledCreatureIsOfferedEatenOnceAndGone) {
    FamilyTestScene s;
    int meals = 0;
    ScopedConnection counting = s.player->onMealEaten.Subscribe([&](MealKind k) {
        EXPECT_EQ(k, MealKind::kCreature);
        ++meals;
    });
    Enemy* deer = s.Creature("Deer", s.Ahead(4.0f));
    // A null creature is refused with false, so callers may pass one on.
    EXPECT_FALSE(s.player->PrepareEatEnemy(nullptr));
    s.Kill(deer);
    // Ahead is worked out before the move, so 4.0 and 2.5 count from the same spot and leave 1.5 m
    // to the body, the distance the food tests use.
    s.MovePlayerTo(s.Ahead(2.5f));
    ASSERT_EQ(s.player->eatingEnemy.get(), deer) << "the body's trigger offers it";
    EXPECT_TRUE(FamilyTestScene::Shown(s.eat));
    EXPECT_TRUE(FamilyTestScene::Shown(s.pickUp));
    s.hunger->DecrementSliderValue(0.5f);
    s.HoldEat(2.2f);
    EXPECT_EQ(meals, 1);
    EXPECT_GT(s.hunger->CurrentValue(), 0.99f);
    // The eaten creature is deactivated rather than destroyed, so its state can still be read
    // here.
    EXPECT_EQ(deer->state, Constants::EnemyState::kEnemyEaten);
    EXPECT_FALSE(deer->gameObject().activeSelf());
    EXPECT_FALSE(s.player->eatingEnemy);
    EXPECT_FALSE(FamilyTestScene::Shown(s.eat));
}

// The lock has two causes, a hold in progress and being carried; each is set and lifted in turn
// while CanBeEaten is watched.
TEST(CreatureMeals, AHeldOrCarriedBodyIsLockedAgainstOtherEaters) {
    FamilyTestScene s;
    Enemy* deer = s.Creature("Deer", s.Ahead(4.0f));
    s.Kill(deer);
    s.MovePlayerTo(s.Ahead(2.5f));
    ASSERT_EQ(s.player->eatingEnemy.get(), deer);
    auto* eat = deer->GetComponent<EnemyEatTransform>();
    ASSERT_NE(eat, nullptr);

    // Another animal at the same body while this one holds the eat button or carries it.
    GameObject* otherRoot = BuildPlayerRig(s.engine, FamilyRigSpec());
    // Far from the body, so its trigger never offers the deer to this second animal;
    // PrepareEatEnemy is called on it directly instead.
    otherRoot->transform().SetPosition(Vec3{50.0f, 0.02f, 50.0f});
    s.Step();
    ZrPlayer* other = otherRoot->GetComponent<ZrPlayer>();

    // Press and release are called separately instead of through HoldEat, so the lock can be
    // checked in the middle of a hold, before the meal is finished.
    s.hud->OnEatPressed();
    s.Steps(5);
    EXPECT_FALSE(eat->CanBeEaten());
    EXPECT_FALSE(other->PrepareEatEnemy(deer)) << "held by the eater";
    s.hud->OnEatReleased();
    // Letting go unlocks the body at once; no step runs in between.
    EXPECT_TRUE(eat->CanBeEaten());

    s.hud->OnPickUpPressed();
    EXPECT_TRUE(s.player->isPickingUpFood);
    EXPECT_FALSE(eat->CanBeEaten());
    EXPECT_FALSE(other->PrepareEatEnemy(deer)) << "carried in the mouth";
    EXPECT_FALSE(FamilyTestScene::Shown(s.eat)) << "a carried body must be dropped first";

    s.MovePlayerTo(s.Ahead(20.0f));
    s.hud->OnDropDownPressed();
    s.Steps(3);
    EXPECT_TRUE(eat->CanBeEaten()) << "set down, it is food for anyone again";
    // Allows heights from -0.05 to 0.25.
    EXPECT_NEAR(deer->transform().position().y, 0.1f, 0.15f) << "a dropped body lies just above the ground";
    EXPECT_EQ(s.player->eatingEnemy.get(), deer) << "and offered again to the one standing at it";
}

}  // namespace
}  // namespace wk::test


namespace wk::test {
namespace {

// The respawner watches one target object. When that is gone it waits out its delay, creates the
// replacement where the old one stood and makes it the new target.
TEST(FoodSpots, AnEatenMushroomGrowsBackAtItsSpotAfterItsTime) {
    FamilyTestScene s;
    GameObject* spot = s.engine.CreateObject("Spot");
    auto* respawner = spot->AddComponent<Respawner>();
    respawner->replace = FamilyTemplates::kBonusMushroom;
    respawner->delay = 10.0f;
    respawner->replaceHidden = true;
    const Vec3 at = s.Ahead(1.5f);
    respawner->target = Resources::Instantiate(FamilyTemplates::kBonusMushroom, at, math::kIdentity);
    s.Steps(3);
    ASSERT_TRUE(FamilyTestScene::Shown(s.eat));
    s.HoldEat(2.2f);
    EXPECT_FALSE(respawner->target) << "eaten";
    // The meal is done about 2.0 s into the 2.2 s hold, so some 9.2 s have passed here, under the
    // 10 s delay. The 1.5 s further down bring it to about 10.7 s, just past it.
    s.Seconds(9.0f);
    EXPECT_EQ(respawner->replaced(), 0) << "not under the animal's nose at once";
    EXPECT_FALSE(FamilyTestScene::Shown(s.eat));
    s.Seconds(1.5f);
    ASSERT_EQ(respawner->replaced(), 1);
    ASSERT_TRUE(respawner->target);
    EXPECT_LT(math::Distance(respawner->target->transform().position(), at), 0.01f) << "at the same spot";
    s.Steps(3);
    EXPECT_TRUE(FamilyTestScene::Shown(s.eat)) << "and it is food again";
}

// The food lies 30 m off, out of the animal's reach, so hiding it is the only thing that happens
// to it. The same hidden object is ignored until replaceHidden is turned on, and then replaced
// once.
TEST(FoodSpots, HiddenFoodIsReplacedOnlyWhenAskedTo) {
    FamilyTestScene s;
    GameObject* food = s.Place(FamilyTemplates::kMushroom, s.Ahead(30.0f));
    auto* respawner = s.engine.CreateObject("Spot")->AddComponent<Respawner>();
    respawner->replace = FamilyTemplates::kMushroom;
    respawner->target = food;
    s.Steps(2);
    food->SetActive(false);
    s.Steps(3);
    EXPECT_EQ(respawner->replaced(), 0) << "a hidden object still exists";
    respawner->replaceHidden = true;
    s.Steps(3);
    EXPECT_EQ(respawner->replaced(), 1);
}

}  // namespace
}  // namespace wk::test
