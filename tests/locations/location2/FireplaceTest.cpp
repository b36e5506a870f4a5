/*
 * Runs the slider cabinet, the fireplace it opens and the glove watched by the owl on the
 * fixture's engine and checks them by stepping time. Make builds the cabinet, the fireplace and
 * three sliders; Set then drags a slider as a pointer would, and the solving move leads through
 * the camera flight to the fireplace's turn and its delayed reveal. Saved state is written into
 * the fields while an object is inactive, so that activation meets it as loaded data. The waits
 * depend on the short durations given in the set-up, so the two have to be changed together.
 */
#include "locations/location2/Fireplace.h"
#include "locations/location2/Mice.h"
#include "locations/location2/PowerGlove.h"
#include "locations/location2/SetMain.h"
#include "locations/location2/SetMainButton.h"
#include "tests/locations/location2/Location2Fixture.h"

#include "engine/interface/PointerEventData.h"

using location2::Fireplace;
using location2::SetMain;
using location2::SetMainButton;

namespace location2_tests
{
namespace
{

class FireplaceTest : public Location2Fixture
{
protected:
    // Three sliders with stops at x = 0, 1, 2 (y = 10 j for slider j); the fireplace reveals three
    // objects, the third being the glove's.
    void Make()
    {
        cabinet = engine::GameObject::Create("SetMain")->AddComponent<SetMain>();
        cabinet->SoundHelper = sounds = Sounds("CabinetSounds");
        // The flight lasts 0.2 s and the "open" event comes 0.2 s into the turn; the waits after
        // the solving move are chosen around these figures.
        cabinet->CameraFlyTime = 0.2f;
        cabinet->CameraCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        fireplace = engine::GameObject::Create("Fireplace")->AddComponent<Fireplace>();
        fireplace->Animator = Skeleton("FireplaceLook", {{"idle", 1.0f, true}, {"rotation", 1.0f, false, {{0.2f, "open"}}}});
        fireplace->ToSetActive = engine::Array<engine::Handle<engine::GameObject>>::New(3);
        for (size_t i = 0; i < 3; ++i)
        {
            engine::GameObject* o = engine::GameObject::Create("Revealed" + std::to_string(i));
            // Hidden from the start, so that a later ActiveSelf() can only come from the reveal.
            o->SetActive(false);
            fireplace->ToSetActive[i] = o;
        }
        cabinet->Fireplace = fireplace;
        for (int j = 0; j < 3; ++j)
        {
            auto* b = AddInteractable<SetMainButton>("Slider" + std::to_string(j), 0, 0.5f);
            b->SetMain = cabinet;
            b->IndexJ = j;
            b->MoveTime = 0.1f;
            b->MovingCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
            b->Positions = engine::Array<engine::Handle<engine::Transform>>::New(3);
            for (size_t i = 0; i < 3; ++i)
            {
                engine::GameObject* stop = engine::GameObject::Create("Stop");
                stop->GetTransform()->SetPosition({static_cast<float>(i), 10.0f * static_cast<float>(j), 0.0f});
                b->Positions[i] = stop->GetTransform();
            }
            sliders[j] = b;
        }
        E().Step();
    }
    // Holds slider j with the pointer on stop `stop` until its move has ended.
    void Set(int j, int stop)
    {
        engine::PointerEventData e;
        sliders[j]->OnPointerDown(e);
        // The cursor goes exactly to the stop's position, which leaves no doubt about the nearest
        // one. The 0.25 s that follow outlast the 0.1 s MoveTime, so the release comes after the
        // move.
        input->CurrentCursorPosition = {static_cast<float>(stop), 10.0f * static_cast<float>(j)};
        StepSeconds(0.25);
        sliders[j]->OnPointerUp(e);
        E().Step();
    }

    SetMain* cabinet = nullptr;
    Fireplace* fireplace = nullptr;
    SetMainButton* sliders[3] = {};
    SoundHelperObject* sounds = nullptr;
};

// Slider 1 stays at stop 0 throughout, so with slider 0 back at 2 the last move, slider 2 to stop
// 1, completes 2-0-1. Slider 0 first visits all three stops to show a different sound for each;
// the solving move is expected to give cabinet_1, although slider 0 gave cabinet_3 at the same
// stop.
TEST_F(FireplaceTest, TheSlidersSoundByStopAndSolveOnTheMoveThatCompletesTwoZeroOne)
{
    Make();
    struct Step
    {
        int slider, stop;
        const char* sound;
    };
    const Step steps[] = {{0, 2, "cabinet_2"}, {0, 1, "cabinet_3"}, {0, 0, "cabinet_4"},
                          {0, 2, "cabinet_2"}, {2, 1, "cabinet_1"}};
    for (const Step& s : steps)
    {
        const size_t before = sounds->Requested().size();
        Set(s.slider, s.stop);
        // Comparing with the count taken before the drag demands exactly one request per move.
        // ASSERT is needed because back() must not run on an empty list.
        ASSERT_EQ(sounds->Requested().size(), before + 1);
        EXPECT_EQ(sounds->Requested().back(), s.sound) << s.slider << " to " << s.stop;
        EXPECT_EQ(sliders[s.slider]->CurrentPosition(), s.stop);
    }
    EXPECT_TRUE(cabinet->Solved());
    EXPECT_FALSE(sliders[1]->Usable);
    // The solving slider was still held when the lock came, so its pointer-up was not heard.
    EXPECT_FALSE(sliders[2]->Held()) << "a locked slider is not held any more";
    EXPECT_TRUE(input->Blocked) << "the camera rides to the fireplace";
    StepSeconds(0.3);
    EXPECT_TRUE(fireplace->Opened());
    StepSeconds(1.6);
    EXPECT_TRUE(fireplace->ToSetActive[2]->ActiveSelf()) << "revealed 1.5 s after the turn's event";
    StepSeconds(2.0);
    EXPECT_FALSE(input->Blocked);
}

TEST_F(FireplaceTest, TheNearestStopWinsAndTiesGoToTheLowerIndex)
{
    Make();
    // 1.4 is 0.4 from stop 1 and 0.6 from stop 2. 1.5 is 0.5 from both and stays with index 1, and
    // a point outside the row, such as -3, gets the end stop.
    EXPECT_EQ(sliders[0]->NearestStop({1.4f, 0.0f}), 1);
    EXPECT_EQ(sliders[0]->NearestStop({1.5f, 0.0f}), 1);
    EXPECT_EQ(sliders[0]->NearestStop({1.6f, 0.0f}), 2);
    EXPECT_EQ(sliders[0]->NearestStop({-3.0f, 0.0f}), 0);
}

TEST_F(FireplaceTest, ASliderSavedMidMoveComesBackFreeAndATurnedFireplaceShowsAtOnce)
{
    auto* b = AddInteractable<SetMainButton>("Slider", 0, 0.5f);
    b->GetGameObject()->SetActive(false);
    // No pointer holds the slider after a load, so a move saved as running has to be cleared on
    // activation.
    SetField(b, "_moving", true);
    SetField(b, "_down", true);
    b->GetGameObject()->SetActive(true);
    E().Step();
    EXPECT_FALSE(b->Moving());

    auto* f = engine::GameObject::Create("Fireplace2");
    f->SetActive(false);
    auto* fp = f->AddComponent<Fireplace>();
    // This "rotation" has no "open" event and only one frame is run, so the reveal must come from
    // the saved _opened and not from the turn playing out.
    fp->Animator = Skeleton("Look2", {{"idle", 1.0f, true}, {"rotation", 1.0f}});
    fp->ToSetActive = engine::Array<engine::Handle<engine::GameObject>>::New(3);
    for (size_t i = 0; i < 3; ++i)
    {
        fp->ToSetActive[i] = engine::GameObject::Create("R" + std::to_string(i));
        fp->ToSetActive[i]->SetActive(false);
    }
    SetField(fp, "_opened", true);
    // With the glove already taken, index 2 has to stay hidden while index 0 is shown.
    SetField(fp, "_gloveTaken", true);
    f->SetActive(true);
    E().Step();
    EXPECT_TRUE(fp->ToSetActive[0]->ActiveSelf());
    EXPECT_FALSE(fp->ToSetActive[2]->ActiveSelf());
    EXPECT_EQ(Playing(fp->Animator.Get()), "rotation");
}

TEST_F(FireplaceTest, TheGloveCanBeTakenOnlyWhileTheOwlWatchesTheRunningMouse)
{
    auto* mice = AddInteractable<location2::Mice>("Mice", 0, 0.5f);
    mice->Animator = Skeleton("MiceLook", {{"idle", 1.0f, true}, {"Arrive", 0.3f}, {"idle_listening", 0.3f}, {"Run", 4.0f}});
    mice->AnimatorOwl = Skeleton("OwlLook", {{"idle", 1.0f}, {"Mouse", 1.0f}, {"warning", 1.0f}});
    mice->WaitGirl = 0.5f;
    mice->PlayerAnimationKey = "singing";
    auto* glove = AddInteractable<location2::PowerGlove>("PowerGlove", 0, 0.5f);
    glove->InventoryObject = Item("Glove");
    // The mice and the glove refer to each other and share one owl skeleton: the run opens the
    // glove's window, and a grab at the wrong time calls it off.
    glove->Mice = mice;
    glove->AnimatorOwl = mice->AnimatorOwl;
    glove->FearAnimationKey = "singing";
    glove->SoundHelper = Sounds("GloveSounds");
    mice->Glove = glove;
    BecomeGirl();
    StepSeconds(0.5);
    EXPECT_TRUE(mice->Usable);
    mice->OnUse();
    // Whisper 0.5 s, listening 0.3 s, then the run; the window opens 2.5 s into it.
    StepSeconds(3.2);
    // Counted from OnUse, the window opens at 0.5 + 0.3 + 2.5 = 3.3 s and the 4 s run ends at 4.8
    // s, so the checks fall at 3.2, 3.4 and 5.0 s.
    EXPECT_FALSE(glove->MiceDistraction);
    StepSeconds(0.2);
    EXPECT_TRUE(glove->MiceDistraction);
    StepSeconds(1.6);
    EXPECT_FALSE(glove->MiceDistraction) << "the window ends with the run";

    // Outside the window: the owl warns and the pending distraction is cancelled.
    StepSeconds(2.0);
    mice->OnUse();
    // 1.9 s after the second OnUse the run is 1.1 s old (1.9 - 0.8), well before its window at 2.5
    // s.
    StepSeconds(0.9 + 1.0);
    glove->OnUse();
    EXPECT_EQ(Playing(mice->AnimatorOwl.Get()), "warning");
    EXPECT_EQ(Count(glove->SoundHelper.Get(), "fear_girl"), 1);
    // This brings the count to 3.9 s, inside the 3.3 to 4.8 s window of an undisturbed run, so
    // false here shows the cancelling and not just a missed moment.
    StepSeconds(2.0);
    EXPECT_FALSE(glove->MiceDistraction);
}

} // namespace
} // namespace location2_tests
