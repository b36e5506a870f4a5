/*
 * Exercises the sliding picture puzzle: taps shift linked parts between three places, and the
 * picture is whole when the parts stand at 0. The fixture builds four parts with chosen links, a
 * game panel and the tent that owns it, then wakes the tent. Tests open the panel, tap parts
 * through their pointer handler and read the places, the sounds and the Blocked flag that drops
 * taps during a move. A win passes from the game to the board, which counts a part on the lock,
 * sends its figure walking and then closes the curtains. Time has to pass between taps, or the
 * second one is ignored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/interface/PointerEventData.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "locations/location7/CombinationLock.h"
#include "locations/location7/CutsceneIntro.h"
#include "locations/location7/PuzzleBoard.h"
#include "locations/location7/PuzzleGame.h"
#include "locations/location7/PuzzleGamePart.h"
#include "tests/locations/location7/FairFixture.h"

using namespace InteractableObjects::Location7;
using PuzzleMinigame::PuzzleGame;
using PuzzleMinigame::PuzzleGamePart;
using PuzzleMinigame::PuzzlePartInfluence;

namespace location7_tests
{
namespace
{

const Anims kTent{{"off idle", 1.0f, true}, {"idle", 1.0f}, {"turn on", 0.3f}, {"turn off", 0.3f},
                  {"close", 0.3f}, {"off idle with symbol", 1.0f}};
// "win" lasts 0.3 s and gives way to "win idle", so a check 0.4 s after the winning tap finds the
// second clip.
const Anims kPicture{{"idle", 1.0f}, {"win", 0.3f}, {"win idle", 1.0f}};

class PuzzleTest : public FairFixture
{
protected:
    // Four parts at -1, 0, 1 and 0. A tap on part 0 moves it +1; on part 2, -1; on part 1, parts 1
    // (+1) and 2 (-1); part 3 is linked to nothing that moves (its influence has no direction).
    void Build(const std::function<void()>& before = {})
    {
        lock = AddInteractable<CombinationLock>("Lock", 1, 0.5f);
        auto* introObject = engine::GameObject::Create("Intro");
        intro = introObject->AddComponent<CutsceneIntro>();
        intro->Play = false;
        board = AddInteractable<PuzzleBoard>("PuzzleTent", 1, 0.5f);
        // Asleep until the wiring and the `before` hook are done, so the board reads finished
        // references and any preset _solved when it starts.
        board->GetGameObject()->SetActive(false);
        board->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        board->Animator = Skeleton(board->GetGameObject(), kTent);
        board->CurtainsAnimator = Skeleton(engine::GameObject::Create("Curtains"), kTent);
        auto* dude = engine::GameObject::Create("Dude");
        dude->GetTransform()->SetParent(board->GetTransform(), false);
        // The place differs from (0, 0, -100), where a solved tent puts the figure on loading, so
        // that test can tell that it was moved.
        dude->GetTransform()->SetLocalPosition({1.0f, 2.0f, 0.0f});
        // The walk lasts 0.5 s. The curtains wait for it, and the win test steps 0.55 s to get
        // past it.
        board->DudeAnimator = Skeleton(dude, {{"idle", 1.0f}, {"walk", 0.5f}});
        board->CombinationLock = lock;
        board->Cutscene = intro;
        board->soundHelper = Sounds("TentSounds");

        panel = engine::GameObject::Create("PuzzlePanel");
        panel->SetActive(false);
        game = panel->AddComponent<PuzzleGame>();
        game->PuzzleBoard = board;
        board->Minigame = panel;
        game->soundHelper = Sounds("PuzzleSounds");
        game->head = Skeleton<engine::SkeletonGraphic>(engine::GameObject::Create("Head"), kPicture);
        game->legs = Skeleton<engine::SkeletonGraphic>(engine::GameObject::Create("Legs"), kPicture);
        // Two taps away from a whole picture: part 0 needs +1 and part 2 needs -1.
        const int start[] = {-1, 0, 1, 0};
        game->Parts = engine::Array<engine::Handle<PuzzleGamePart>>::New(4);
        for (int i = 0; i < 4; ++i)
        {
            auto* o = engine::GameObject::Create("Part" + std::to_string(i));
            o->AddComponent<engine::RectTransform>();
            o->GetTransform()->SetParent(panel->GetTransform(), false);
            auto* part = o->AddComponent<PuzzleGamePart>();
            part->PuzzleGame = game;
            part->CurrentPosition = start[i];
            // A part is drawn at CenterPosition plus CurrentPosition times Offset. Part 0 at -1
            // gives (0, 0) - (0, 50) = (0, -50), and moving to 0 brings it to (0, 0).
            part->CenterPosition = {100.0f * static_cast<float>(i), 0.0f, 0.0f};
            part->Offset = {0.0f, 50.0f, 0.0f};
            game->Parts[static_cast<size_t>(i)] = part;
            parts.push_back(part);
        }
        // Links come after the loop because they point at other parts: part 1 refers to part 2,
        // which must exist by then.
        Link(0, {{0, 1}});
        Link(1, {{1, 1}, {2, -1}});
        Link(2, {{2, -1}});
        Link(3, {{3, 0}});
        if (before)
            before();
        board->GetGameObject()->SetActive(true);
        Frames(2);
    }
    // Replaces the influence list of `part`. In each pair the first number is the index of the
    // part that is moved and the second its direction: +1, -1, or 0 for no movement.
    void Link(int part, std::vector<std::pair<int, int>> influences)
    {
        auto& list = parts[static_cast<size_t>(part)]->Influences;
        list = engine::Array<PuzzlePartInfluence>::New(influences.size());
        for (size_t i = 0; i < influences.size(); ++i)
        {
            list[i].Part = parts[static_cast<size_t>(influences[i].first)];
            list[i].Direction = influences[i].second;
        }
    }
    // Taps count on release, so this calls OnPointerUp directly, with no press and no hit test
    // before it.
    void Tap(int part)
    {
        engine::PointerEventData e;
        parts[static_cast<size_t>(part)]->OnPointerUp(e);
    }
    // Joins the places in part order with a space after each, the last one too, so expected
    // strings must end in a space.
    std::string Places() const
    {
        std::string s;
        for (const PuzzleGamePart* p : parts)
            s += std::to_string(p->CurrentPosition) + " ";
        return s;
    }
    void Open()
    {
        // The extra frame lets the game start and lay out its parts before a test reads them.
        panel->SetActive(true);
        Frames(1);
    }

    CombinationLock* lock = nullptr;
    CutsceneIntro* intro = nullptr;
    PuzzleBoard* board = nullptr;
    engine::GameObject* panel = nullptr;
    PuzzleGame* game = nullptr;
    std::vector<PuzzleGamePart*> parts;
};

TEST_F(PuzzleTest, ATapDuringAMoveIsIgnoredAndTheMoveTakesHalfASecond)
{
    Build();
    Open();
    EXPECT_EQ(parts[0]->GetGameObject()->GetComponent<engine::RectTransform>()->anchoredPosition(),
              (engine::Vector2{0.0f, -50.0f}));
    // The place changes at once, from -1 to 0, while the picture still slides. The tap on part 2
    // in the same frame is dropped, so it stays at 1.
    Tap(0);
    Tap(2);
    EXPECT_EQ(Places(), "0 0 1 0 ");
    // At 0.45 s the half-second move is still running; the further 0.1 s brings it to 0.55 s and
    // lifts the block.
    Seconds(0.45);
    Tap(2);
    EXPECT_EQ(Places(), "0 0 1 0 ") << "still moving";
    Seconds(0.1);
    EXPECT_FALSE(game->Blocked);
    EXPECT_EQ(parts[0]->GetGameObject()->GetComponent<engine::RectTransform>()->anchoredPosition(),
              (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(Count(game->soundHelper.Get(), "move"), 1);
}

TEST_F(PuzzleTest, AFullyClampedTapMovesNothingSilentlyButStillBlocks)
{
    Build();
    Open();
    // Part 3 has direction 0, so nothing moves, yet the sound plays because there is no earlier
    // tap to compare the places with.
    Tap(3);
    Seconds(0.6);
    EXPECT_EQ(Count(game->soundHelper.Get(), "move"), 1) << "the first tap always sounds";
    // The first tap on part 1 turns -1 0 1 0 into -1 1 0 0. The second leaves part 1 at its limit
    // of 1 but takes part 2 to -1, so the places still change and it sounds as well.
    Tap(1);
    Seconds(0.6);
    Tap(1);
    Seconds(0.6);
    EXPECT_EQ(Places(), "-1 1 -1 0 ") << "part 1 stops at its edge";
    EXPECT_EQ(Count(game->soundHelper.Get(), "move"), 3);
    // Part 2 already stands at -1 and cannot go lower, so the places stay the same.
    Tap(2);
    EXPECT_TRUE(game->Blocked) << "a tap that moves nothing still blocks";
    EXPECT_EQ(Count(game->soundHelper.Get(), "move"), 3) << "the same places: no sound";
    Seconds(0.6);
    EXPECT_FALSE(game->Blocked);
}

TEST_F(PuzzleTest, TheWholePictureWinsTheTentAndTheFigureWalksBeforeTheCurtainsClose)
{
    Build();
    Open();
    Tap(0);
    Seconds(0.6);
    // Completes the picture: part 2 goes from 1 to 0 and the places read 0 0 0 0.
    Tap(2);
    EXPECT_EQ(Count(game->soundHelper.Get(), "win"), 1);
    EXPECT_EQ(Current(game->head.Get()), "win");
    Seconds(0.4);
    EXPECT_EQ(Current(game->legs.Get()), "win idle");
    EXPECT_FALSE(board->_solved);
    // Now 2.15 s after the winning tap. The tent was still unsolved at 0.4 s, so the win is handed
    // to the board somewhere in between.
    Seconds(1.75);
    EXPECT_TRUE(board->_solved);
    EXPECT_EQ(lock->_partsCompleted, 1);
    EXPECT_EQ(Current(board->DudeAnimator.Get()), "walk");
    EXPECT_NE(Current(board->CurtainsAnimator.Get()), "close") << "the curtains wait for the walk";
    // The figure's depth is -1 while it walks and 1 once the curtains close.
    EXPECT_FLOAT_EQ(board->DudeAnimator->GetTransform()->localPosition().z, -1.0f);
    Seconds(0.55);
    EXPECT_EQ(Current(board->CurtainsAnimator.Get()), "close");
    EXPECT_FLOAT_EQ(board->DudeAnimator->GetTransform()->localPosition().z, 1.0f);
    EXPECT_EQ(Count(board->soundHelper.Get(), "spirit_off"), 1);
    Seconds(0.5);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(input->Blocked);
}

TEST_F(PuzzleTest, ASecondWholePictureInTheWinWindowCountsNoSecondPart)
{
    Build();
    Open();
    Tap(0);
    Seconds(0.6);
    Tap(2);
    Seconds(0.6);
    // The block of the winning tap ended after 0.5 s, so this one, at 0.6 s, is accepted while the
    // board is still unsolved. It leaves the picture whole, and the win must not start again.
    Tap(3); // all places stay 0
    Seconds(3.0);
    EXPECT_EQ(lock->_partsCompleted, 1);
    EXPECT_EQ(Count(game->soundHelper.Get(), "win"), 1);
}

TEST_F(PuzzleTest, AWonTentLoadsWithItsFigureAwayAndCannotBeTapped)
{
    // Set before the board wakes, so the figure's place and the disabled collider come from
    // start-up alone.
    Build([this] { board->_solved = true; });
    EXPECT_EQ(board->DudeAnimator->GetTransform()->localPosition(), (engine::Vector3{0.0f, 0.0f, -100.0f}));
    EXPECT_EQ(Current(board->CurtainsAnimator.Get()), "off idle with symbol");
    EXPECT_FALSE(board->GetGameObject()->GetComponent<engine::Collider2D>()->IsEnabled());
}

} // namespace
} // namespace location7_tests
