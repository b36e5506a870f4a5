// The puppet theatre: bags and curtains, the picture puzzle, the show and its ticket.

#include <gtest/gtest.h>

#include "core/inventory/InventoryObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "locations/location3/Bag.h"
#include "locations/location3/Decor.h"
#include "locations/location3/PicturePuzzle.h"
#include "locations/location3/PicturePuzzlePart.h"
#include "locations/location3/SceneButton.h"
#include "locations/location3/SceneController.h"
#include "locations/location3/SceneGardins.h"
#include "locations/location3/StagePlace.h"
#include "locations/location3/StagePlayerController.h"
#include "locations/location3/Stage.h"
#include "locations/location3/Ticket34.h"
#include "tests/locations/location3/Location3Fixture.h"

namespace location3_tests
{
namespace
{

using namespace InteractableObjects::Location3;

// Needs no scene, since the delay is worked out from the track number alone. Tracks 0 to 2 have
// their own waits, and the numbers outside them, 5 and -1, give no wait.
TEST(BagRelease, EachBagItsOwnWait)
{
    const std::pair<int, float> cases[] = {{0, 1.8f}, {1, 3.2f}, {2, 2.2f}, {5, 0.0f}, {-1, 0.0f}};
    for (const auto& [track, wait] : cases)
        EXPECT_FLOAT_EQ(Bag::ReleaseDelay(track), wait) << track;
}

// Fixture for the bags, curtains, seat and decoration. MakeStage has to run before MakeBag,
// because each bag is given the current stage.
class TheatreTest : public Location3Fixture
{
protected:
    void MakeStage()
    {
        curtains = engine::GameObject::Create("Curtains")->AddComponent<SceneGardins>();
        curtains->Animator = Skel("CurtainSkeleton", {{"opeiining_third", 0.5f}, {"opeiining_half", 0.5f}, {"opeiining_full", 0.5f}});
        seatCollider = engine::GameObject::Create("SeatCollider")->AddComponent<engine::BoxCollider2D>();
        // The seat starts closed, so the stage has to open it once the right bags are down.
        seatCollider->SetEnabled(false);
        stage = engine::GameObject::Create("Stage")->AddComponent<Stage>();
        stage->Gardins = curtains;
        stage->ToEnable = seatCollider;
        E().Step();
    }
    Bag* MakeBag(int track)
    {
        Bag* bag = AddInteractable<Bag>("Bag" + std::to_string(track), 1, 0.3f);
        bag->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        bag->Stage = stage;
        bag->TrackIndex = track;
        bag->Animation = "bag_drop";
        bag->PlayerAnimation = "pull";
        bag->SoundHelper = Sounds("BagSounds");
        E().Step();
        return bag;
    }
    // The pull lasts one second and carries its event at the half, while the three seat animations
    // cover sitting down, staying and getting up.
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        auto keys = Location3Fixture::BodyAnimations();
        keys.push_back({"pull", {"l3 - pull bag", 1.0f, false, {{0.5f, "bag 3-4 down"}}}});
        keys.push_back({"seat_take", {"l3 - seat take", 0.5f}});
        keys.push_back({"seat_idle", {"l3 - seat idle", 0.5f}});
        keys.push_back({"seat_off", {"l3 - seat off", 0.5f}});
        return keys;
    }

    SceneGardins* curtains = nullptr;
    engine::BoxCollider2D* seatCollider = nullptr;
    Stage* stage = nullptr;
};

TEST_F(TheatreTest, TheCurtainsFollowTheNumberOfBagsAndTheSeatWantsBagsOneAndTwo)
{
    MakeStage();
    const char* steps[] = {"opeiining_third", "opeiining_half", "opeiining_full"};
    // The last bag goes first, to tell the count from the index: track 2 dropped first must still
    // play the first curtain step. The seat stays shut after tracks 2 and 0 and opens with track
    // 1, when both 0 and 1 are down.
    const int order[] = {2, 0, 1};
    const bool seatAfter[] = {false, false, true};
    BecomeCube();
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(order[i]);
        Bag* bag = MakeBag(order[i]);
        // Being idle is not enough here, because the previous bag's pull also blocks the input,
        // and the next pull must not begin before that block is lifted.
        StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle && !input->GlobalBlocked; }, 5.0);
        bag->OnUse();
        EXPECT_TRUE(input->GlobalBlocked);
        EXPECT_EQ(Playing(cube), "l3 - pull bag");
        // The bag is counted some time after the use, not at once, so the curtains and the seat
        // are checked after the wait.
        ASSERT_TRUE(StepFor([&] { return stage->Bags() == i + 1; }, 2.0));
        EXPECT_EQ(Playing(curtains->Animator.Get()), steps[i]);
        EXPECT_EQ(seatCollider->IsEnabled(), seatAfter[i]);
        // Sound numbers start at one, so track 2 asks for "bag_3".
        EXPECT_TRUE(Requested(bag->SoundHelper.Get(), "bag_" + std::to_string(order[i] + 1)));
        bag->OnUse();
        EXPECT_EQ(stage->Bags(), i + 1) << "a dropped bag is done";
    }
    EXPECT_TRUE(curtains->Opened);
    EXPECT_FALSE(input->CheckForTURNBug);
}

TEST_F(TheatreTest, TheGirlCannotLiftABag)
{
    MakeStage();
    Bag* bag = MakeBag(0);
    // The attempt must end in the gesture alone. A bag marked as dropped, or input left blocked,
    // would stop a later try as the cube.
    bag->OnUse();
    EXPECT_EQ(Playing(girl), "16 - cant_lift");
    EXPECT_FALSE(Saved<bool>(bag, "_drop"));
    EXPECT_FALSE(input->GlobalBlocked);
}

// Fixture for the picture and the show that follows it. The picture is one move from being solved,
// so a single click on tile 0 is enough.
class PuzzleTest : public Location3Fixture
{
protected:
    PicturePuzzle* MakePuzzle(bool solved = false)
    {
        show = engine::GameObject::Create("Show")->AddComponent<SceneController>();
        puzzle = engine::GameObject::Create("Picture")->AddComponent<PicturePuzzle>();
        puzzle->Animator = Skel("PictureSkeleton", {{"02 - puzzle solved", 1.0f}, {"01 - curtain off 3", 0.5f}},
                                {"l_eye", "r_eye", "nose"});
        puzzle->SceneController = show;
        puzzle->SoundHelper = Sounds("PictureSounds");
        // Restored before the step, so the picture already knows when it starts whether it was
        // solved.
        Restore(puzzle, "_solved", solved);
        puzzle->Parts = engine::Array<engine::Handle<PicturePuzzlePart>>::New(5);
        for (size_t i = 0; i < 5; ++i)
        {
            auto* part = AddInteractable<PicturePuzzlePart>("Tile" + std::to_string(i), 0, 0.5f);
            // The tiles start closed to clicks. Calling OnBag(3) is what opens them in the tests
            // below.
            part->GetGameObject()->AddComponent<engine::BoxCollider2D>()->SetEnabled(false);
            part->Renderer = part->GetGameObject()->AddComponent<engine::SpriteRenderer>();
            part->PicturePuzzle = puzzle;
            part->CorrectI = 0;
            // Tile 0 stands at rotation 3 and is marked wrong, the other four stand at 0 and are
            // marked right. One quarter turn takes 3 round to 0 and completes the picture.
            part->RotationI = i == 0 ? 3 : 0;
            part->IsCorrectPosition = i != 0;
            puzzle->Parts[i] = part;
        }
        E().Step();
        return puzzle;
    }
    PicturePuzzlePart* Tile(size_t i) const { return puzzle->Parts[i].Get(); }

    SceneController* show = nullptr;
    PicturePuzzle* puzzle = nullptr;
};

TEST_F(PuzzleTest, AQuarterTurnWrapsToUprightAndSolvesWithACheckpointThenTheShowStartsAtTheEnd)
{
    MakePuzzle();
    puzzle->OnBag(3);
    EXPECT_TRUE(Tile(0)->GetComponent<engine::BoxCollider2D>()->IsEnabled());
    const int before = PlayerCheckpoints();
    Tile(0)->OnMouseClick();
    // The rotation is counted at the click, while the picture is solved only when the turn has
    // ended.
    EXPECT_EQ(Tile(0)->RotationI, 0) << "3 wraps to 0";
    // If this click counted, the tile would go on to rotation 1 and the picture would stay
    // unsolved.
    Tile(0)->OnMouseClick(); // ignored while turning
    ASSERT_TRUE(StepFor([&] { return puzzle->Solved(); }, 1.0));
    // Exactly one checkpoint is made, at the moment of solving and before the closing animation
    // has run.
    EXPECT_EQ(PlayerCheckpoints(), before + 1);
    EXPECT_TRUE(show->_begin);
    EXPECT_FALSE(Tile(0)->GetComponent<engine::BoxCollider2D>()->IsEnabled());
    EXPECT_TRUE(Requested(puzzle->SoundHelper.Get(), "solved"));
    StepSeconds(0.4);
    EXPECT_FALSE(Tile(3)->Renderer->IsEnabled()) << "the eye tiles fade away";
    EXPECT_FALSE(show->Castle.Get());
    // About 1.1 seconds have now passed since the solving, time enough for the tiles to fade and
    // the final picture to take over.
    StepSeconds(0.7);
    EXPECT_EQ(Playing(puzzle->Animator.Get()), "02 - puzzle solved");
}

TEST_F(PuzzleTest, ATileTurningAwayFromUprightCountsAsWrongAtOnce)
{
    MakePuzzle();
    puzzle->OnBag(3);
    Tile(1)->OnMouseClick(); // turns away from upright
    // The mark is cleared at the click and not at the end of the turn. Otherwise tile 0, coming to
    // rest upright, would find all five marked right and solve the picture with tile 1 askew.
    EXPECT_FALSE(Tile(1)->IsCorrectPosition);
    Tile(0)->OnMouseClick(); // ends upright while tile 1 still turns
    StepSeconds(0.5);
    EXPECT_FALSE(puzzle->Solved());
    EXPECT_EQ(Tile(1)->RotationI, 1);
}

TEST_F(PuzzleTest, ASolvedLoadShowsTheFinalPictureAndNeverOpensTheTiles)
{
    MakePuzzle(true);
    // This is the loading counterpart of OnBag. For a solved picture it goes straight to the end
    // state, with tiles closed and hidden and the nose slot gone, without playing through the
    // solving.
    puzzle->LoadOnBag(3);
    EXPECT_EQ(Playing(puzzle->Animator.Get()), "02 - puzzle solved");
    EXPECT_FALSE(Tile(0)->GetComponent<engine::BoxCollider2D>()->IsEnabled());
    EXPECT_FALSE(Tile(4)->Renderer->IsEnabled());
    EXPECT_FALSE(SlotShown(puzzle->Animator.Get(), "nose"));
}

TEST_F(PuzzleTest, EachShowButtonPlaysOnceAndTheTicketComesFourPointThreeSecondsAfterTheFourth)
{
    MakePuzzle();
    show->Buttons = Skel("ShowButtons", {{"buttons", 0.5f}, {"press_dragon", 0.3f}, {"press_tentacles", 0.3f},
                                         {"press_swords", 0.3f}, {"press_meteor", 0.3f}});
    show->Castle = Skel("Castle", {{"beginning", 0.5f}, {"soldiers_idle", 1.0f}, {"soldiers_panic", 0.5f},
                                   {"soldiers_fight", 0.5f}});
    show->SoundHelper = Sounds("ShowSounds");
    show->ToEnable = engine::Array<engine::Handle<engine::Collider2D>>::New(4);
    std::vector<SceneButton*> buttons;
    for (int i = 0; i < 4; ++i)
    {
        auto* b = AddInteractable<SceneButton>("Button" + std::to_string(i), 0, 0.5f);
        b->Collider = b->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        b->SceneController = show;
        b->Type = static_cast<SceneController::EButtonType>(i);
        // The show and the button hold the same collider, so the one switched off after an episode
        // is the one checked below.
        show->ToEnable[static_cast<size_t>(i)] = b->Collider;
        buttons.push_back(b);
    }
    auto* ticket = AddInteractable<Ticket34>("FlagTicket", 0, 0.5f);
    ticket->Collider = ticket->GetGameObject()->AddComponent<engine::BoxCollider2D>();
    ticket->Collider->SetEnabled(false);
    show->Ticket = ticket;
    E().Step();
    // An order unlike the button numbers shows that the episodes do not depend on a fixed
    // sequence.
    for (int i : {2, 0, 3, 1})
    {
        SCOPED_TRACE(i);
        buttons[static_cast<size_t>(i)]->OnMouseClick();
        EXPECT_TRUE(show->ButtonsBlock);
        // After 2 and 0 this tries buttons 3 and 1, which have not been played yet, so the running
        // episode is what refuses them. After 3 and 1 it tries buttons that are already used up.
        buttons[static_cast<size_t>((i + 1) % 4)]->OnMouseClick(); // refused while the episode runs
        ASSERT_TRUE(StepFor([&] { return !show->ButtonsBlock; }, 6.0));
        EXPECT_FALSE(buttons[static_cast<size_t>(i)]->Collider->IsEnabled());
    }
    EXPECT_EQ(show->Played(), 4);
    // All four buttons share this one press sound, and the refused clicks must not add to it.
    EXPECT_EQ(Count(show->SoundHelper.Get(), "press_dragon"), 4);
    // The wait runs from the end of the fourth episode. After 4.2 seconds the ticket is still
    // closed, after 4.4 it is open, with the 4.3 seconds in between.
    StepSeconds(4.2);
    EXPECT_FALSE(ticket->Collider->IsEnabled());
    StepSeconds(0.2);
    EXPECT_TRUE(ticket->Collider->IsEnabled());
}

TEST_F(TheatreTest, EachGettingUpEndsWithOneCheckpointAndFreesTheSaves)
{
    auto* controller = engine::GameObject::Create("StagePlayer")->AddComponent<StagePlayerController>();
    auto* button = engine::GameObject::Create("Button");
    button->SetActive(false);
    auto place = [&](const char* name, bool toStage) {
        StagePlace* p = AddInteractable<StagePlace>(name, 1, 0.5f);
        auto* collider = p->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        // At first the seat can be clicked and the way back cannot. Each later opens the other.
        collider->SetEnabled(toStage);
        p->Collider = collider;
        p->ToStage = toStage;
        p->VerticeMapToSet = map;
        p->EdgeToSet = map->EdgeAt(1);
        p->EdgeTToSet = 0.5f;
        p->StagePlayerController = controller;
        p->ButtonsToDisable = engine::Array<engine::Handle<engine::GameObject>>::Of({button});
        p->SoundHelper = Sounds(std::string(name) + "Sounds");
        return p;
    };
    StagePlace* seat = place("Seat", true);
    StagePlace* getUp = place("GetUp", false);
    // The two places refer to each other's colliders, so the links are set once both exist.
    seat->ToEnable = getUp->Collider;
    getUp->ToEnable = seat->Collider;
    E().Step();
    // The second round would show a continuation left over from the first, since getting up would
    // then make two checkpoints.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        seat->OnUse();
        EXPECT_TRUE(input->BlockSaves);
        // Whatever the field's name suggests, sitting down switches these objects on and getting
        // up switches them off.
        EXPECT_TRUE(button->ActiveSelf());
        // The way back is allowed only once sitting down has finished, so the click on it has to
        // wait for this.
        ASSERT_TRUE(StepFor([&] { return controller->CanBack; }, 3.0));
        const int before = PlayerCheckpoints();
        getUp->OnMouseClick();
        EXPECT_FALSE(button->ActiveSelf());
        ASSERT_TRUE(StepFor([&] { return !input->BlockSaves; }, 3.0));
        EXPECT_FALSE(controller->CanBack);
        EXPECT_EQ(PlayerCheckpoints(), before + 1) << "the getting-up continuation runs once per getting-up";
        EXPECT_TRUE(seat->Collider->IsEnabled());
        EXPECT_FALSE(getUp->Collider->IsEnabled());
        StepSeconds(1.0);
    }
}

TEST_F(TheatreTest, TheDecorationWaitsForTheOpenCurtainsCyclesItsFiveAndIsUsableAfterAnyLoad)
{
    MakeStage();
    std::vector<StandInAnimation> decor;
    for (int i = 1; i <= 5; ++i)
        decor.push_back({"decor_" + std::to_string(i), 0.5f});
    // The index and the usable flag are written before the step, as after a load, so the
    // decoration starts from them.
    auto make = [&](int savedIndex, bool savedUsable) {
        Decor* d = engine::GameObject::Create("Decor")->AddComponent<Decor>();
        d->Gardins = curtains;
        d->Animator = Skel("DecorSkeleton", decor);
        d->SoundHelper = Sounds("DecorSounds");
        Restore(d, "_currentIndex", savedIndex);
        Restore(d, "Usable", savedUsable);
        E().Step();
        return d;
    };
    Decor* d = make(0, true);
    d->OnMouseClick();
    EXPECT_EQ(Playing(d->Animator.Get()), "") << "the curtains are still closed";
    curtains->Opened = true;
    for (int i = 1; i <= 6; ++i)
    {
        d->OnMouseClick();
        // Five decorations go round: clicks 1 to 5 show "decor_1" to "decor_5", and the sixth
        // shows "decor_1" again.
        const std::string expected = "decor_" + std::to_string(i > 5 ? 1 : i);
        EXPECT_EQ(Playing(d->Animator.Get()), expected);
        d->OnMouseClick();
        // The index names the next decoration, counted from zero. After the first click it is 1,
        // and after the fifth it is back at 0. A second click that got through would push it one
        // further.
        EXPECT_EQ(Saved<int>(d, "_currentIndex"), i % 5) << "a click during the animation is ignored";
        StepSeconds(0.6);
        EXPECT_TRUE(d->Usable);
    }
    EXPECT_EQ(Count(d->SoundHelper.Get(), "decor_1"), 6) << "every animation sounds \"decor_1\"";
    // Saved while "decor_5" played: index 0, not usable; the load must not leave it stuck.
    Decor* loaded = make(0, false);
    EXPECT_TRUE(loaded->Usable);
    loaded->OnMouseClick();
    EXPECT_EQ(Playing(loaded->Animator.Get()), "decor_1");
    Decor* midway = make(4, false);
    // The index points at the next one, so a load with 4 shows the last one played, "decor_4", and
    // the next click would bring "decor_5".
    EXPECT_EQ(Playing(midway->Animator.Get()), "decor_4");
    EXPECT_TRUE(midway->Usable);
}

} // namespace
} // namespace location3_tests
