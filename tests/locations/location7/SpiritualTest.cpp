/*
 * Plays the spirit board, where a dragged pointer must hold its lens over hidden signs until they
 * light up. The fixture lays out three stages of two signs, a pointer with a lens at its own
 * centre, and the tent that keeps the stage. Tests steer through scripted input: Grab starts a
 * drag, Drag moves the finger and lets time pass, and Solve lights a whole stage. A sign gathers
 * progress while the lens is on it, fades once lit, and goes out at its time limit. A stage is won
 * while both its signs are lit, and the third one solves the tent and counts on the lock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/Input.h"
#include "engine/interface/PointerEventData.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/Image.h"
#include "locations/location7/CombinationLock.h"
#include "locations/location7/CutsceneIntro.h"
#include "locations/location7/SpiritualBoard.h"
#include "locations/location7/SpiritualGame.h"
#include "locations/location7/SpiritualPointer.h"
#include "locations/location7/SpiritualSign.h"
#include "tests/locations/location7/FairFixture.h"

using namespace InteractableObjects::Location7;
using SpiritualMinigame::SpiritualGame;
using SpiritualMinigame::SpiritualPointer;
using SpiritualMinigame::SpiritualSign;

namespace location7_tests
{
namespace
{

const Anims kTent{{"off idle", 1.0f, true}, {"idle", 1.0f}, {"turn on", 0.3f}, {"turn off", 0.3f},
                  {"close", 0.3f}, {"off idle with symbol", 1.0f}};

class SpiritualTest : public FairFixture
{
protected:
    // The tent and its panel: each stage has two signs, at x = 10 and x = 20 (y = 0), looked for in
    // that order; a lit sign lasts `maxTime` s. The pointer rests at (0, -10).
    void Build(int stage = 0, float maxTime = 12.0f)
    {
        lock = AddInteractable<CombinationLock>("Lock", 1, 0.5f);
        auto* introObject = engine::GameObject::Create("Intro");
        intro = introObject->AddComponent<CutsceneIntro>();
        intro->Play = false;
        board = AddInteractable<SpiritualBoard>("SpiritTent", 1, 0.5f);
        board->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        board->Animator = Skeleton(board->GetGameObject(), kTent);
        board->CurtainsAnimator = Skeleton(engine::GameObject::Create("Curtains"), kTent);
        board->CombinationLock = lock;
        board->Cutscene = intro;
        // Stored on the board before its first frame, so the game opens at this stage; 2 is the
        // last one.
        board->Stage = stage;

        panel = engine::GameObject::Create("SpiritPanel");
        // Closed at first. The input lock and the set-up of the signs are checked after a test has
        // activated it.
        panel->SetActive(false);
        sounds = panel->AddComponent<SoundHelperObject>();
        game = panel->AddComponent<SpiritualGame>();
        game->SpiritualBoard = board;
        board->Minigame = panel;
        // One mark for each stage. After the first win, mark 1 shows "open idle" and mark 2 still
        // "close idle".
        game->Images = engine::Array<engine::Handle<engine::SkeletonGraphic>>::New(3);
        for (size_t i = 0; i < 3; ++i)
            game->Images[i] = Skeleton<engine::SkeletonGraphic>(Child(panel, "Mark" + std::to_string(i)),
                                                                {{"open idle", 1.0f}, {"close idle", 1.0f}});
        auto* pointerObject = Child(panel, "Pointer");
        pointerObject->GetTransform()->SetPosition({0.0f, -10.0f, 0.0f});
        pointer = pointerObject->AddComponent<SpiritualPointer>();
        pointer->SpiritualGame = game;
        // The lens is a child with no offset, so its distance to a sign is the distance of the
        // pointer itself. That lets tests give sign coordinates as finger positions.
        pointer->CountFrom = Child(pointerObject, "Lens")->GetTransform();
        game->SpiritualPointer = pointer;
        // Pointers to the game's separate fields, so one loop can fill the three stages. The order
        // must be first, second, third, as in Sign below.
        engine::Array<engine::Handle<SpiritualSign>>* sets[] = {&game->SignsFirst, &game->SignsSecond, &game->SignsThird};
        engine::Array<int>* sequences[] = {&game->CorrectSignsFirst, &game->CorrectSignsSecond, &game->CorrectSignsThird};
        // Both stage arrays are filled alike. Sign i stands at x = 10 * (i + 1), which gives 10
        // and 20, and the sequence {0, 1} asks for them in that order.
        for (int s = 0; s < 3; ++s)
        {
            *sets[s] = engine::Array<engine::Handle<SpiritualSign>>::New(2);
            *sequences[s] = engine::Array<int>::Of({0, 1});
            for (int i = 0; i < 2; ++i)
            {
                auto* signObject = Child(panel, "Sign" + std::to_string(s) + std::to_string(i));
                signObject->GetTransform()->SetPosition({10.0f * static_cast<float>(i + 1), 0.0f, 0.0f});
                auto* sign = signObject->AddComponent<SpiritualSign>();
                sign->Transform = signObject->GetTransform();
                sign->SpiritualPointer = pointer;
                sign->Image = signObject->AddComponent<engine::Image>();
                (*sets[s])[static_cast<size_t>(i)] = sign;
            }
        }
        game->FirstTime = game->SecondTime = game->ThirdTime = maxTime;
        Frames(2);
    }
    engine::GameObject* Child(engine::GameObject* parent, const std::string& name)
    {
        auto* o = engine::GameObject::Create(name);
        o->GetTransform()->SetParent(parent->GetTransform(), false);
        return o;
    }
    engine::ScriptedInput& In() { return engine::InputSystem::Get().Scripted(); }
    // Presses the pointer with the finger on it.
    void Grab()
    {
        // The finger is placed on the pointer's resting place before the press, so the drag begins
        // without a jump. The frame in between lets the input system take in the press before the
        // handler runs.
        In().MovePointer({0.0f, -10.0f});
        In().PressPointer();
        Frames(1);
        engine::PointerEventData e;
        // The handler is called directly because the scripted press alone is not relied on to hit
        // the pointer.
        pointer->OnPointerDown(e);
    }
    // The finger jumps to the new place in one go and then rests there for `seconds`. Signs on the
    // way between two places are therefore not touched.
    void Drag(float x, float y, double seconds)
    {
        In().MovePointer({x, y});
        Seconds(seconds);
    }
    // Picks from the same three sets that Build fills. Neither index is checked: `stage` must be 0
    // to 2 and `i` 0 or 1.
    SpiritualSign* Sign(int stage, int i)
    {
        engine::Array<engine::Handle<SpiritualSign>>* sets[] = {&game->SignsFirst, &game->SignsSecond, &game->SignsThird};
        return (*sets[stage])[static_cast<size_t>(i)].Get();
    }
    // Lights both signs of the stage in order.
    void Solve()
    {
        // A sign needs about 2 s under the lens, so 2.05 s on each is just enough. The first must
        // still be lit when the second is found, which holds with the default limit of 12 s.
        Grab();
        Drag(10.0f, 0.0f, 2.05);
        Drag(20.0f, 0.0f, 2.05);
    }

    CombinationLock* lock = nullptr;
    CutsceneIntro* intro = nullptr;
    SpiritualBoard* board = nullptr;
    engine::GameObject* panel = nullptr;
    SoundHelperObject* sounds = nullptr;
    SpiritualGame* game = nullptr;
    SpiritualPointer* pointer = nullptr;
};

TEST_F(SpiritualTest, TheLensLeavingBeforeItsTimeResetsTheSign)
{
    Build();
    panel->SetActive(true);
    Frames(1);
    EXPECT_TRUE(input->Blocked);
    Grab();
    // The lens sits on the pointer, under the finger.
    Drag(10.0f, 0.0f, 1.5);
    EXPECT_FALSE(Sign(0, 0)->Registered);
    EXPECT_GT(Sign(0, 0)->Image->color().a, 0.5f) << "the sign shows the progress";
    // Three units off the sign for 0.05 s is enough to lose the progress. If it were kept, the
    // next 1.5 s would bring the total to 3 s and light the sign.
    Drag(10.0f, 3.0f, 0.05);
    EXPECT_FLOAT_EQ(Sign(0, 0)->Image->color().a, 0.0f);
    Drag(10.0f, 0.0f, 1.5);
    EXPECT_FALSE(Sign(0, 0)->Registered) << "the progress started again";
    // Counted from the return, 1.5 + 0.55 = 2.05 s, just past the time needed.
    Seconds(0.55);
    EXPECT_TRUE(Sign(0, 0)->Registered);
}

TEST_F(SpiritualTest, AStageIsWonWithEverySignLitAtOnceAndTheNextOneIsSetUp)
{
    Build();
    panel->SetActive(true);
    Frames(1);
    Solve();
    EXPECT_EQ(board->Stage, 1);
    EXPECT_FALSE(pointer->Dragging()) << "the drag ends at the win";
    // The pointer goes back to its resting place although the finger is still down at x = 20.
    EXPECT_EQ(pointer->GetTransform()->position(), (engine::Vector3{0.0f, -10.0f, 0.0f}));
    EXPECT_EQ(Count(sounds, "win"), 1);
    EXPECT_FALSE(Sign(0, 0)->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Sign(1, 0)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Sign(1, 0)->Registered);
    EXPECT_EQ(Current(game->Images[1].Get()), "open idle");
    EXPECT_EQ(Current(game->Images[2].Get()), "close idle");
}

TEST_F(SpiritualTest, ALitSignFadesToAQuarterAndGoesOutAtItsTime)
{
    // The limit of 4 s lets a lit sign fade and go out within the test.
    Build(0, 4.0f);
    panel->SetActive(true);
    Frames(1);
    Grab();
    Drag(10.0f, 0.0f, 2.05);
    ASSERT_TRUE(Sign(0, 0)->Registered);
    // The finger waits far from both signs, so no progress starts while the lit one ages.
    Drag(40.0f, 0.0f, 2.0);
    // The expected values fit 1 - age / 4 with a floor of 0.25. After about 2 s that is 0.5; after
    // about 3.5 s it would be 0.125, so the floor shows; past 4 s the sign is out and the alpha is
    // 0.
    EXPECT_NEAR(Sign(0, 0)->Image->color().a, 0.5f, 0.05f);
    Seconds(1.5);
    EXPECT_FLOAT_EQ(Sign(0, 0)->Image->color().a, 0.25f);
    Seconds(0.6);
    EXPECT_FALSE(Sign(0, 0)->Registered);
    EXPECT_FLOAT_EQ(Sign(0, 0)->Image->color().a, 0.0f);
    // The sequence goes on with the second sign; once lit, it wraps to the dark first one.
    Drag(20.0f, 0.0f, 2.05);
    EXPECT_TRUE(Sign(0, 1)->Registered);
    // The second sign is lit but the first is dark again, so the stage is not won.
    EXPECT_EQ(board->Stage, 0) << "the first sign went out meanwhile";
}

TEST_F(SpiritualTest, TheTremblingSoundComesAtMostOncePerPointNineSeconds)
{
    Build();
    panel->SetActive(true);
    Frames(1);
    Grab();
    // Within the trembling distance of the first sign, outside the finding one.
    Drag(10.0f, 1.0f, 2.0);
    // With at least 0.9 s between them, sounds in 2 s can start at about 0, 0.9 and 1.8 s, so 3 is
    // the most.
    const int n = Count(sounds, "shaking");
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 3);
    // A turned pointer shows that it trembles visibly as well as audibly.
    EXPECT_NE(pointer->GetTransform()->localEulerAngles().z, 0.0f);
}

TEST_F(SpiritualTest, ClosingAndReopeningKeepsTheStageAndTheLitSigns)
{
    Build();
    panel->SetActive(true);
    Frames(1);
    Grab();
    Drag(10.0f, 0.0f, 2.05);
    engine::PointerEventData e;
    // Ends the drag before closing, so the reopened panel does not start with a drag still going.
    pointer->OnPointerUp(e);
    game->Close();
    Seconds(1.0);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(input->Blocked);
    // Read once the panel is inactive. The second that follows must add nothing; the tolerance of
    // 0.05 covers the frame run after reopening.
    const float age = Sign(0, 0)->WholeTime;
    Seconds(1.0);
    panel->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Sign(0, 0)->Registered);
    EXPECT_NEAR(Sign(0, 0)->WholeTime, age, 0.05f) << "a closed sign does not age";
}

TEST_F(SpiritualTest, TheLastStageWinsTheTentOnceEvenWithAnotherDragInItsFinalSequence)
{
    Build(2);
    // Shortens the time needed to 0.2 s, so the 0.3 s hold further down would light the sign if
    // the press were accepted. With the usual 2 s that check would prove nothing.
    for (int i = 0; i < 2; ++i)
        Sign(2, i)->CorrectTime = 0.2f;
    panel->SetActive(true);
    Frames(1);
    Solve();
    EXPECT_EQ(board->Stage, 3);
    // One sign goes out during the final sequence and is found again at once.
    Sign(2, 0)->Reset();
    In().ReleasePointer();
    Frames(1);
    Grab();
    Drag(10.0f, 0.0f, 0.3);
    EXPECT_EQ(board->Stage, 3) << "the pointer takes no press while the board closes";
    Seconds(2.0);
    EXPECT_TRUE(board->_solved);
    EXPECT_EQ(lock->_partsCompleted, 1);
    Seconds(1.0);
    EXPECT_FALSE(panel->ActiveSelf());
    // Runs on well after the panel has closed, so a late second win would still show up in the
    // lock's count.
    Seconds(2.5);
    EXPECT_EQ(lock->_partsCompleted, 1);
}

} // namespace
} // namespace location7_tests
