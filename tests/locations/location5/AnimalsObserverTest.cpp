#include <gtest/gtest.h>

#include "core/inventory/HandObjectPlaceLightup.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "locations/location5/AnimalsObserver.h"
#include "locations/location5/AnimalsWall.h"
#include "tests/locations/location5/Location5Fixture.h"

namespace
{

using location5_tests::Location5Fixture;
namespace L5 = InteractableObjects::Location5;

// An animal that records where it was sent back to.
class RecordingAnimal : public InventoryOnFloorObject
{
    ENGINE_CLASS(RecordingAnimal, InventoryOnFloorObject)

public:
    void PutOnFloor(HandObjectPlaceLightup* place) override
    {
        // Besides counting, the animal really has to move. Otherwise it would stay in the unsafe
        // position for the observer's next check.
        ++resets;
        ConnectedToPlace = place;
        // The upper places carry an edge of the top map, so taking it over puts the animal back on
        // that map. A null place clears both links.
        ConnectedToEdge = place ? place->ConnectedToEdge : nullptr;
    }
    int resets = 0;
};

ENGINE_DEFINE_CLASS(RecordingAnimal, "Tests.Location5.RecordingAnimal") {}

class AnimalsObserverTest : public Location5Fixture
{
protected:
    void SetUp() override
    {
        Location5Fixture::SetUp();
        top = MakeMap("Top", 10.0f);
        mid = MakeMap("Mid", 20.0f);
        observer = Held("Observer")->AddComponent<L5::AnimalsObserver>();
        observer->TopMap = top;
        observer->MidMap = mid;
        // Animals and upper places share their index: 0 is the wolf, 1 the goat and 2 the carrot.
        // The tests use these numbers directly.
        observer->Animals = engine::Array<engine::Handle<InventoryOnFloorObject>>::New(3);
        observer->UpLightups = engine::Array<engine::Handle<HandObjectPlaceLightup>>::New(3);
        // Four places in a row with room for three walls: wall 1, for example, keeps place 0 apart
        // from place 2.
        observer->MiddleLightups = engine::Array<engine::Handle<HandObjectPlaceLightup>>::New(4);
        const char* keys[] = {"Wolf", "Goat", "Carrot"};
        for (size_t i = 0; i < 3; ++i)
        {
            auto* up = engine::GameObject::Create(std::string("Up") + keys[i])->AddComponent<HandObjectPlaceLightup>();
            up->ConnectedToEdge = top->EdgeAt(0);
            observer->UpLightups[i] = up;
            auto* a = engine::GameObject::Create(keys[i])->AddComponent<RecordingAnimal>();
            a->InventoryObject = std::make_shared<InventoryObject>();
            a->InventoryObject->Key = keys[i];
            a->ConnectedToEdge = top->EdgeAt(0);
            animals[i] = a;
            observer->Animals[i] = a;
        }
        for (size_t m = 0; m < 4; ++m)
        {
            auto* place = engine::GameObject::Create("Middle" + std::to_string(m))->AddComponent<HandObjectPlaceLightup>();
            place->ConnectedToEdge = mid->EdgeAt(0);
            observer->MiddleLightups[m] = place;
        }
        observer->ClosedDoor = engine::GameObject::Create("ClosedDoor");
        observer->GoToWindow3 = Held("Passage");
    }

    // A negative place means the animal is on neither puzzle map but on the fixture's own map,
    // with no place, as if it had been carried off.
    void At(size_t animal, int middle)
    {
        animals[animal]->ConnectedToEdge = middle < 0 ? map->EdgeAt(0) : mid->EdgeAt(0);
        animals[animal]->ConnectedToPlace = middle < 0 ? nullptr : observer->MiddleLightups[static_cast<size_t>(middle)].Get();
    }

    L5::AnimalsWall* Wall(int index, bool savedUp)
    {
        engine::GameObject* o = Held("Wall" + std::to_string(index));
        auto* w = o->AddComponent<L5::AnimalsWall>();
        w->WallIndex = index;
        // Written before activation, as a load would do, so the wall itself has to report its
        // raised state to the observer.
        w->IsOn = savedUp;
        w->AnimalsObserver = observer;
        o->SetActive(true);
        return w;
    }

    void Go()
    {
        observer->GetGameObject()->SetActive(true);
        Frames(1);
    }

    int Resets() const { return animals[0]->resets; }

    VerticeMovementMap* top = nullptr;
    VerticeMovementMap* mid = nullptr;
    L5::AnimalsObserver* observer = nullptr;
    std::array<RecordingAnimal*, 3> animals{};
};

TEST_F(AnimalsObserverTest, OnTheTopMapAllThreeAreSafeButAPairWithoutTheThirdIsNot)
{
    Go();
    EXPECT_EQ(Resets(), 0);
    // Taking the carrot away leaves wolf and goat alone on the top map. The carrot's place is
    // checked afterwards to show that the absent animal is brought back too.
    At(2, -1);
    Frames(1);
    EXPECT_GE(Resets(), 1);
    EXPECT_EQ(animals[2]->ConnectedToPlace.Get(), observer->UpLightups[2].Get());
}

TEST_F(AnimalsObserverTest, ARaisedWallShieldsThePlacesBeyondItAlsoAfterALoad)
{
    // The walls start while the observer is still held, so what they report must last until its
    // first check.
    Wall(1, true);
    Wall(2, true);
    Go();
    // Wolf at 0, goat at 2 and carrot at 3: wall 1 parts the first two and wall 2 the last two, so
    // nobody is sent back.
    At(0, 0);
    At(1, 2);
    At(2, 3);
    Frames(1);
    EXPECT_EQ(Resets(), 0) << "the restored raised walls still shield";
    EXPECT_GE(LogCount("breaked 1"), 1);
    EXPECT_TRUE(observer->Completed()) << "all three on the middle map";
    EXPECT_TRUE(observer->GoToWindow3->ActiveSelf());
    EXPECT_FALSE(observer->ClosedDoor->ActiveSelf());
}

TEST_F(AnimalsObserverTest, WithTheWallsDownAPredatorReachesItsPreyAlongTheRow)
{
    // The places of wolf and goat, the one raised wall or -1 for none, and whether the animals
    // should be sent back.
    struct Case
    {
        int wolf;
        int goat;
        int wallUp;
        bool reset;
    };
    // The rows cover the wolf on either side of the goat and both at the same place. For wolf 0
    // and goat 2, raising wall 1 alone turns a reset into none.
    for (const Case& c : {Case{0, 2, -1, true}, Case{0, 2, 1, false}, Case{1, 1, -1, true}, Case{1, 1, 1, false},
                          Case{2, 0, -1, true}})
    {
        SCOPED_TRACE(testing::Message() << "wolf " << c.wolf << " goat " << c.goat << " wall " << c.wallUp);
        // Observer and animals are kept from row to row, so the wolf's counter and all three walls
        // are set again here.
        animals[0]->resets = 0;
        observer->OnWallDown(0);
        observer->OnWallDown(1);
        observer->OnWallDown(2);
        if (c.wallUp >= 0)
            observer->OnWallUp(c.wallUp);
        Go();
        At(0, c.wolf);
        At(1, c.goat);
        // The carrot is taken off both maps, so the outcome depends on wolf and goat alone.
        At(2, -1);
        Frames(1);
        EXPECT_EQ(Resets() > 0, c.reset);
    }
}

TEST_F(AnimalsObserverTest, AWallUseTogglesItAndTellsTheObserver)
{
    L5::AnimalsWall* wall = Wall(2, false);
    wall->WallRepresentation = Held("WallLook");
    Go();
    wall->Active = true;
    wall->OnUse();
    EXPECT_TRUE(wall->IsOn);
    EXPECT_TRUE(wall->WallRepresentation->ActiveSelf());
    // The observer keeps its own record of the walls, so it is asked as well as the wall. The
    // second use must clear that record again.
    EXPECT_TRUE(observer->WallUp(2));
    wall->OnUse();
    EXPECT_FALSE(observer->WallUp(2));
}

} // namespace
