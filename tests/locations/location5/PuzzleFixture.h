#pragma once
// The animals puzzle in small: a top map with the three start places, the lower map (the core's
// walk graph) with three baskets, the levers (partition k closed by lever BasketToLever = {0, 2}),
// the holder of saved positions and the animals, started from the states a test restores.

#include <array>

#include "locations/location5/Basket.h"
#include "locations/location5/Carrot.h"
#include "locations/location5/ElevatorWithPal.h"
#include "locations/location5/Goat.h"
#include "locations/location5/Levers.h"
#include "locations/location5/SaveHelper52.h"
#include "locations/location5/Wolf.h"
#include "tests/locations/location5/Location5Fixture.h"

namespace location5_tests
{

namespace L5 = InteractableObjects::Location5;

class PuzzleFixture : public Location5Fixture
{
protected:
    void SetUp() override;

    // Lever positions (true: up) and animal states restored before everything starts.
    void Build(std::array<bool, 3> leversUp, int goat, int carrot, int wolf = 0, bool wolfFreed = true);

    template <class T>
    T* Animal(const char* key, HandObjectPlaceLightup* start)
    {
        engine::GameObject* o = Held(key);
        T* a = o->AddComponent<T>();
        a->InventoryObject = std::make_shared<InventoryObject>();
        a->InventoryObject->Key = key;
        a->InventoryObject->HandObject = true;
        a->Animator = Skeleton(std::string(key) + "Skeleton", AnimalAnimations());
        a->TopMap = top;
        a->InitialPlace = start;
        a->ConnectedToPlace = start;
        a->Levers = levers;
        a->SaveHelper = helper;
        a->Elevator = elevator;
        a->soundHelper = Sounds(std::string(key) + "Sounds");
        return a;
    }
    static std::vector<Anim> AnimalAnimations();

    VerticeMovementMap* top = nullptr;
    std::array<HandObjectPlaceLightup*, 3> starts{};
    std::array<L5::Basket*, 3> baskets{};
    L5::Levers* levers = nullptr;
    L5::SaveHelper52* helper = nullptr;
    L5::ElevatorWithPal* elevator = nullptr;
    L5::Goat* goat = nullptr;
    L5::Carrot* carrot = nullptr;
    L5::Wolf* wolf = nullptr;
};

} // namespace location5_tests
