/*
 * Checks when the hole in the floor swallows the player, how the fall proceeds, and how a deck
 * laid over the hole prevents it. Make wires the hole, the deck and the save helper together while
 * the hole and the deck are inactive, then activates both; Stand afterwards puts the player at an
 * edge and parameter of the map, and the hole reacts on the next step. The hold place links the
 * two objects: a deck parented to it covers the hole, and BoardParentIndex in the save helper
 * carries that over a load.
 */
#include "locations/location2/Deck.h"
#include "locations/location2/FloorHole.h"
#include "locations/location2/SaveHelper21.h"
#include "tests/locations/location2/Location2Fixture.h"

#include "core/inventory/HandObjectPlaceLightup.h"
#include "persistence/services/AchievementsBase.h"

using location2::Deck;
using location2::FloorHole;
using location2::SaveHelper21;

namespace location2_tests
{
namespace
{

// Searches the singleton's list by id; an id that is not listed counts as not achieved.
bool Achieved(AchievementsBase::AchievementsEnum id)
{
    for (const auto& a : AchievementsBase::Instance()->Achievements)
        if (a.ID == id)
            return a.Achieved;
    return false;
}

// Both bounds are exclusive: for a hole from 0.3 to 0.7, exactly 0.3 and exactly 0.7 do not fall,
// while 0.30001 and 0.69999 do.
TEST(FloorHoleBounds, OnlyAParameterStrictlyInsideFalls)
{
    const struct
    {
        float t;
        bool falls;
    } cases[] = {{0.3f, false}, {0.30001f, true}, {0.5f, true}, {0.69999f, true}, {0.7f, false}, {0.9f, false}};
    for (const auto& c : cases)
        EXPECT_EQ(FloorHole::OverHole(c.t, 0.3f, 0.7f), c.falls) << c.t;
}

class FloorHoleTest : public Location2Fixture
{
protected:
    // Both parameters play the part of loaded save data, so they are written before the hole and
    // the deck are activated.
    void Make(int boardIndex = 0, bool falling = false)
    {
        engine::GameObject* s = engine::GameObject::Create("Saves");
        save = s->AddComponent<SaveHelper21>();
        save->BoardParentIndex = boardIndex;
        hole = AddInteractable<FloorHole>("Hole", 1, 0.5f);
        hole->GetGameObject()->SetActive(false);
        hole->MapToCheck = map;
        hole->EdgeToCheck = 1;
        hole->MinEdgeT = 0.3f;
        hole->MaxEdgeT = 0.7f;
        hole->DeckHoldPlace = engine::GameObject::Create("HoldPlace")->GetTransform();
        hole->MapToSetOnFall = map;
        hole->EdgeToSetOnFall = 0;
        hole->EdgeTtoSetOnFall = 0.2f;
        hole->FallStartPos = engine::GameObject::Create("FallStart")->GetTransform();
        // The drop runs from y = 10 to y = 0, so the player's height tells which phase of the fall
        // has been reached.
        hole->FallStartPos->SetPosition({5.0f, 10.0f, 0.0f});
        hole->FallEndPos = engine::GameObject::Create("FallEnd")->GetTransform();
        hole->FallEndPos->SetPosition({5.0f, 0.0f, 0.0f});
        hole->FallWait = 0.5f;
        hole->FallTime = 1.0f;
        hole->SoundHelper = sounds = Sounds("HoleSounds");
        SetField(hole, "_falling", falling);

        deck = AddInteractable<Deck>("Deck", 0, 0.25f);
        deck->GetGameObject()->SetActive(false);
        deck->InventoryObject = std::make_shared<InventoryObject>();
        deck->InventoryObject->Key = "Deck";
        deck->InventoryObject->HandObject = true;
        deck->InitialPos = engine::GameObject::Create("DeckStart")->GetTransform();
        deck->Parents = engine::Array<engine::Handle<engine::Transform>>::New(2);
        // Index 1 stands for the hold place over the hole, matching the BoardParentIndex value
        // that is saved while the board lies there.
        deck->Parents[1] = hole->DeckHoldPlace;
        deck->FloorToSet = engine::Array<engine::Handle<FloorHole>>::New(1);
        deck->FloorToSet[0] = hole;
        deck->Saves = save;
        hole->Deck = deck;
        deck->GetGameObject()->SetActive(true);
        hole->GetGameObject()->SetActive(true);
        E().Step();
    }
    void Stand(int edge, float t)
    {
        map->CurrentPlayerEdge = edge;
        map->PlayerCurrentT = t;
    }

    SaveHelper21* save = nullptr;
    FloorHole* hole = nullptr;
    Deck* deck = nullptr;
    SoundHelperObject* sounds = nullptr;
};

// The girl's first delay ends between the checks at 0.9 and 1.05 s. FallWait and FallTime then
// take 0.5 + 1.0 = 1.5 s, so the last wait of 1.6 s ends after the landing.
TEST_F(FloorHoleTest, TheGirlFallsWithHerDelaysTheAchievementAndTheBoardBackHome)
{
    Make();
    // 0.3 is MinEdgeT itself and so still solid floor; three frames pass to show that the hole is
    // not merely slow to react.
    Stand(1, 0.3f);
    E().Step(3);
    EXPECT_FALSE(hole->IsFalling());
    Stand(1, 0.5f);
    E().Step();
    EXPECT_TRUE(hole->IsFalling());
    EXPECT_EQ(Count(sounds, "fall_1_girl"), 1);
    StepSeconds(0.9);
    EXPECT_EQ(Count(sounds, "fall_2_girl"), 0);
    StepSeconds(0.15);
    EXPECT_EQ(Count(sounds, "fall_2_girl"), 1);
    // The player is already at FallStartPos but has not begun to drop, because FallWait holds the
    // height for 0.5 s.
    EXPECT_FLOAT_EQ(player->GetTransform()->position().y, 10.0f);
    EXPECT_EQ(map->CurrentPlayerEdge, 0);
    EXPECT_TRUE(Achieved(AchievementsBase::AchievementsEnum::FELL_FROM_TOP_TO_BOTTOM_L2));
    EXPECT_EQ(deck->GetTransform()->parent(), deck->InitialPos.Get());
    EXPECT_EQ(deck->TakeAnimation, Deck::_take_standing);
    StepSeconds(1.6);
    EXPECT_FALSE(hole->IsFalling());
    EXPECT_FLOAT_EQ(player->GetTransform()->position().y, 0.0f);
}

// Follows the same path as the girl's fall, but the second sound is due between 0.45 and 0.55 s.
TEST_F(FloorHoleTest, TheCubesFirstDelayIsHalfASecond)
{
    BecomeCube();
    Make();
    Stand(1, 0.5f);
    E().Step();
    StepSeconds(0.45);
    EXPECT_EQ(Count(sounds, "fall_2_cube"), 0);
    StepSeconds(0.1);
    EXPECT_EQ(Count(sounds, "fall_2_cube"), 1);
    EXPECT_FLOAT_EQ(player->GetTransform()->position().y, 10.0f);
}

TEST_F(FloorHoleTest, ASaveTakenMidFallDoesNotSwitchTheHoleOff)
{
    // The flag is loaded as true, yet the hole has to start idle; the step onto the hole then
    // shows that it can still catch the player.
    Make(0, true);
    EXPECT_FALSE(hole->IsFalling());
    Stand(1, 0.5f);
    E().Step();
    EXPECT_TRUE(hole->IsFalling());
}

TEST_F(FloorHoleTest, ABoardSavedOverTheHoleLiesUnderItsParentAndCoversIt)
{
    // Index 1 selects Parents[1], the hold place. The player then stands at 0.5, a spot that falls
    // in the tests without a board, and must stay up.
    Make(1);
    EXPECT_EQ(deck->GetTransform()->parent(), hole->DeckHoldPlace.Get());
    EXPECT_EQ(deck->TakeAnimation, Deck::_take_lying);
    EXPECT_EQ(deck->ConnectedToEdge.Get(), hole->ConnectedToEdge.Get());
    Stand(1, 0.5f);
    E().Step(2);
    EXPECT_FALSE(hole->IsFalling());
}

TEST_F(FloorHoleTest, OnlyAnObjectPutDownOnTheHolesOwnPlaceCoversIt)
{
    Make();
    auto* elsewhere = AddInteractable<HandObjectPlaceLightup>("Elsewhere", 0, 0.5f);
    hole->HandObjectPlaceLightup = AddInteractable<HandObjectPlaceLightup>("OverHole", 1, 0.5f);
    E().Step();
    player->ObjectInHands = deck;
    // Using the hole with the deck in hand makes it wait for the put-down. The test plays that
    // put-down itself, naming the place and emptying the hands before the next step, so that the
    // hole sees both changes together.
    hole->OnUse();
    E().Step();
    deck->ConnectedToPlace = elsewhere;
    player->ObjectInHands = nullptr;
    E().Step(2);
    EXPECT_NE(deck->GetTransform()->parent(), hole->DeckHoldPlace.Get());

    // The second round differs only in the place, so the covering must depend on ConnectedToPlace
    // being the hole's own.
    player->ObjectInHands = deck;
    hole->OnUse();
    E().Step();
    deck->ConnectedToPlace = hole->HandObjectPlaceLightup;
    player->ObjectInHands = nullptr;
    E().Step(2);
    EXPECT_EQ(deck->GetTransform()->parent(), hole->DeckHoldPlace.Get());
}

TEST_F(FloorHoleTest, TheBoardsPlaceIndexFollowsWhereItIsSetDown)
{
    Make();
    deck->RegularPlace = AddInteractable<HandObjectPlaceLightup>("Home", 0, 0.25f);
    auto* overHole = AddInteractable<HandObjectPlaceLightup>("OverHole", 1, 0.5f);
    auto* elsewhere = AddInteractable<HandObjectPlaceLightup>("Elsewhere", 0, 0.8f);
    deck->ParentsToCheck = engine::Array<engine::Handle<HandObjectPlaceLightup>>::New(1);
    deck->ParentsToCheck[0] = overHole;
    E().Step();
    const struct
    {
        HandObjectPlaceLightup* place;
        int index;
    } steps[] = {{overHole, 1}, {elsewhere, 1}, {deck->RegularPlace.Get(), 0}, {elsewhere, 0}};
    // The listed place, entry 0 of ParentsToCheck, gives index 1 and RegularPlace gives 0. The
    // unlisted place is tried after each of them, to show that it leaves the index as it was.
    for (const auto& s : steps)
    {
        deck->PutOnFloor(s.place);
        EXPECT_EQ(save->BoardParentIndex, s.index) << s.place->GetGameObject()->Name();
    }
}

} // namespace
} // namespace location2_tests
