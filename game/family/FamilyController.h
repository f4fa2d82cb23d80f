// FamilyController: the game scene's keeper of the family's templates — the member and the
// cub of the player's species — and of the cub's arrival: shown at the birth, stored as a
// family friend, and built as a following member (or a sitting cub) in later scenes.
// One per game scene; others find it with Find().
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Cub;
class FamilyMember;
class GameObject;

class FamilyController : public Behaviour {
public:
    int maxFamilyMembers = 4;
    std::string familyPrefab;  // template path of a FamilyMember of the player's species
    std::string cubPrefab;     // template path of an object carrying a Cub
    std::vector<Ref<GameObject>> nonFriendsStartingPoints;
    // Scene data: once the cub is born, each scene starts with it following.
    bool createFollowingCubWhenBorn = false;

    static FamilyController* Find();

    GameObject* ShowCub();
    static void CubBorned();
    Cub* CreateSittingCub();
    FamilyMember* CreateFollowingCub();

protected:
    void Start() override;

private:
    FamilyMember* InstantiateMember(int familyNumber, const std::string& name);
};

}  // namespace wk
