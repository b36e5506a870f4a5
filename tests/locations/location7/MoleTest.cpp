/*
 * Drives the mole tent from the tap on its board, through the rounds of the hammer game, to the
 * win that reaches the combination lock. The fixture wires a board, its panel with the game and
 * holes, the intro and the lock by hand, and keeps the tent inactive until the references are set.
 * Tests then activate the panel directly or through the board, press holes by calling their
 * handlers, and let scripted time pass. The board's State carries the round from one opening to
 * the next, so a test picks its starting round by setting State before the tent wakes. Results are
 * read from sounds, animations, texts and the input locks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/interface/PointerEventData.h"
#include "engine/interface/RectTransform.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/Text.h"
#include "locations/location7/CombinationLock.h"
#include "locations/location7/CutsceneIntro.h"
#include "locations/location7/MoleBoard.h"
#include "locations/location7/MoleGame.h"
#include "locations/location7/MoleHole.h"
#include "tests/locations/location7/FairFixture.h"

using namespace InteractableObjects::Location7;
using MoleMinigame::MoleGame;
using MoleMinigame::MoleHole;

namespace location7_tests
{
namespace
{

const Anims kTent{{"off idle", 1.0f, true}, {"idle", 1.0f}, {"turn on", 0.3f}, {"turn off", 0.3f},
                               {"close", 0.3f}, {"off idle with symbol", 1.0f}};
const Anims kFigure{{"Modalka_moles_appear", 0.2f}, {"Modalka_moles_hide", 0.2f},
                                 {"Modalka_moles_hit", 0.3f},    {"Modalka_moles_win_round", 0.3f},
                                 {"Modalka_moles_global_win", 0.3f}};

class MoleTest : public FairFixture
{
protected:
    // The gesture lasts 0.5 s, which is why the opening test waits 0.6 s after it starts before it
    // expects the panel.
    std::vector<location_tests::BodyKey> BodyAnimations() const override { return {{"modal2", {"modal_two", 0.5f, false, {}}}}; }

    // The tent, its lock and its panel of `holes` holes with the figure in hole 0; each round lasts
    // `roundTime` s with one hammer at a time.
    void Build(int holes = 3, float roundTime = 6.0f, const std::function<void()>& before = {})
    {
        lock = AddInteractable<CombinationLock>("Lock", 1, 0.5f);
        auto* introObject = engine::GameObject::Create("Intro");
        // The intro object sleeps while Play is cleared, so the component wakes with Play already
        // false and the tent can be expected in its lit "idle" state.
        introObject->SetActive(false);
        intro = introObject->AddComponent<CutsceneIntro>();
        intro->Play = false;
        board = AddInteractable<MoleBoard>("MoleTent", 1, 0.5f);
        // The board stays inactive until its skeletons, lock, cutscene and panel are set;
        // activating it sooner would let it start with empty references.
        board->GetGameObject()->SetActive(false);
        board->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        board->Animator = Skeleton(board->GetGameObject(), kTent);
        board->CurtainsAnimator = Skeleton(engine::GameObject::Create("Curtains"), kTent);
        board->CombinationLock = lock;
        board->Cutscene = intro;
        board->soundHelper = Sounds("TentSounds");

        panel = engine::GameObject::Create("MolePanel");
        // The panel stays closed when Build returns. Activating it is what opens the game, so a
        // test chooses that moment itself.
        panel->SetActive(false);
        panel->AddComponent<engine::RectTransform>();
        sounds = panel->AddComponent<SoundHelperObject>();
        game = panel->AddComponent<MoleGame>();
        game->MoleBoard = board;
        board->Minigame = panel;
        game->Stages = engine::Array<MoleGameStage>::New(3);
        for (size_t i = 0; i < 3; ++i)
            game->Stages[i].GameTime = roundTime;
        game->SchemeTime = 1000.0f;
        // The text hangs two levels below the countdown panel (CountDown, Line, Text). The opening
        // test climbs two parents from the text to reach that panel, so a change of nesting here
        // must be made there too.
        auto* countdownPanel = Child(panel, "CountDown");
        auto* line = Child(countdownPanel, "Line");
        countdownText = Child(line, "Text")->AddComponent<engine::Text>();
        game->CountDownText = countdownText;
        game->CountDownNumber = Child(countdownPanel, "Number")->AddComponent<engine::Text>();
        game->Holes = engine::Array<engine::Handle<MoleHole>>::New(static_cast<size_t>(holes));
        for (int i = 0; i < holes; ++i)
        {
            auto* holeObject = Child(panel, "Hole" + std::to_string(i));
            auto* hole = holeObject->AddComponent<MoleHole>();
            hole->MoleGame = game;
            // Exactly one hole starts with the figure. FigureAt relies on this, since it stops at
            // the first hole that has it.
            hole->HasPlayer = i == 0;
            auto* figure = Child(holeObject, "Figure");
            hole->FakePlayer = Skeleton<engine::SkeletonGraphic>(figure, kFigure);
            game->Holes[static_cast<size_t>(i)] = hole;
            // The parameter `holes` hides the member of the same name, so the member needs
            // `this->`.
            this->holes.push_back(hole);
        }
        // The hook runs when everything is wired but still asleep. Values such as State or _solved
        // set here are in place before the board wakes, as they would be after loading a save.
        if (before)
            before();
        introObject->SetActive(true);
        board->GetGameObject()->SetActive(true);
        Frames(2);
    }
    engine::GameObject* Child(engine::GameObject* parent, const std::string& name)
    {
        auto* o = engine::GameObject::Create(name);
        o->AddComponent<engine::RectTransform>();
        o->GetTransform()->SetParent(parent->GetTransform(), false);
        return o;
    }
    // Calls the hole's handler directly with a default event, so neither pointer position nor hit
    // testing plays a part. The index must be below the hole count, because it is not checked.
    void Press(int hole)
    {
        engine::PointerEventData e;
        holes[static_cast<size_t>(hole)]->OnPointerDown(e);
    }
    // Scans from hole 0 and returns the first index whose HasPlayer is set, or -1 when no hole has
    // the figure. After a move from 0 to 1 it skips hole 0 and returns 1.
    int FigureAt() const
    {
        for (size_t i = 0; i < holes.size(); ++i)
            if (holes[i]->HasPlayer)
                return static_cast<int>(i);
        return -1;
    }
    static std::string Term(const char* t) { return engine::LocalizationManager::Get().GetTranslation(t); }
    // Opens the panel and waits out the title and the countdown.
    void OpenAndCount()
    {
        panel->SetActive(true);
        // The win test counts 5.0 s before each round, so 5.05 s ends just inside the first one.
        Seconds(5.05);
    }

    CombinationLock* lock = nullptr;
    CutsceneIntro* intro = nullptr;
    MoleBoard* board = nullptr;
    engine::GameObject* panel = nullptr;
    SoundHelperObject* sounds = nullptr;
    MoleGame* game = nullptr;
    engine::Text* countdownText = nullptr;
    std::vector<MoleHole*> holes;
};

TEST_F(MoleTest, ATapWalksUpAndTheGesturesEndOpensThePanelWithItsLocks)
{
    Build();
    EXPECT_EQ(Current(board->Animator.Get()), "idle") << "the intro has been played";
    board->OnUse();
    EXPECT_FALSE(panel->ActiveSelf());
    // The girl has to walk to the tent first, so the test steps until the gesture starts instead
    // of counting a fixed time.
    EXPECT_TRUE(StepUntilPlaying(girl, "modal_two"));
    Seconds(0.6);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(input->Blocked);
    EXPECT_TRUE(input->Dragging);
    EXPECT_EQ(countdownText->text(), Term("Round") + " 1");
    EXPECT_TRUE(countdownText->GetTransform()->parent()->parent()->GetGameObject()->ActiveSelf());
}

TEST_F(MoleTest, PressesAreLockedDuringAMoveAndOnTheFiguresOwnHole)
{
    Build();
    panel->SetActive(true);
    Frames(1);
    Press(0);
    EXPECT_EQ(FigureAt(), 0) << "the figure's own hole";
    Press(1);
    EXPECT_EQ(FigureAt(), 1) << "the very first countdown accepts presses";
    // Only 0.2 s have passed since the move to hole 1, less than the 0.45 s lock. The next 0.3 s
    // bring the total to 0.5 s, and the same press is then accepted.
    Seconds(0.2);
    Press(2);
    EXPECT_EQ(FigureAt(), 1) << "within 0.45 s of a move";
    Seconds(0.3);
    Press(2);
    EXPECT_EQ(FigureAt(), 2);
    int misses = 0;
    // rfind with start 0 matches only at the beginning, so this counts sounds whose name starts
    // with "miss_". The two accepted moves, 0 to 1 and 1 to 2, give 2; the refused presses add
    // nothing.
    for (const auto& r : sounds->Requested())
        misses += r.rfind("miss_", 0) == 0 ? 1 : 0;
    EXPECT_EQ(misses, 2) << "one miss sound per move";
}

TEST_F(MoleTest, AHitRestartsTheSameRoundAfterThreeSeconds)
{
    // With one hole the figure has nowhere to go, so the hit is certain. State 1 means that one
    // round is already won, and the text therefore shows round State + 1 = 2.
    Build(1, 6.0f, [this] { board->State = 1; });
    OpenAndCount();
    EXPECT_EQ(Current(holes[0]->FakePlayer.Get()), "") << "no hammer has fallen yet";
    Seconds(3.0);
    EXPECT_EQ(Count(sounds, "hit_girl"), 1) << "a lone hole is always the figure's";
    EXPECT_EQ(board->State, 1);
    Press(0);
    // Slightly more than the three-second restart, so the countdown text is read after the round
    // has been set up again.
    Seconds(3.1);
    EXPECT_EQ(countdownText->text(), Term("Round") + " 2");
    EXPECT_EQ(board->State, 1);
    EXPECT_EQ(FigureAt(), 0) << "the figure stays where it was hit";
}

TEST_F(MoleTest, AFigureThatMovesOutOfTheWayIsNotHit)
{
    // Rounds of 30 s keep the round from ending while the test waits for the hammer.
    Build(2, 30.0f);
    OpenAndCount();
    // The first hammer falls on the figure's hole; leave it in time.
    for (int i = 0; i < 600 && !holes[0]->Animating; ++i)
        E().Step();
    // The loop gives up after 600 steps. Without this check a hammer that never fell would let the
    // test pass without a dodge.
    ASSERT_TRUE(holes[0]->Animating);
    Press(1);
    Seconds(2.0);
    EXPECT_EQ(Count(sounds, "hit_girl"), 0);
}

TEST_F(MoleTest, SurvivingTheThreeRoundsWinsTheTentOnce)
{
    // Rounds shorter than a hammer's fall cannot be lost.
    Build(3, 1.0f);
    // Sets the count to zero so that the 1 expected below can come only from this win.
    lock->_partsCompleted = 0;
    panel->SetActive(true);
    // Three countdowns with their rounds take 3 * 6 = 18 s, the two gaps between rounds 4 s, and
    // the ending 2.0 + 0.9 + 0.5 = 3.4 s, which makes 25.4 s.
    Seconds(3 * (5.0 + 1.0) + 2 * 2.0 + 2.0 + 0.9 + 0.5);
    // The last round sounds "modal_win" instead of "round_win", hence 2 and 1 for three rounds.
    EXPECT_EQ(Count(sounds, "round_win"), 2);
    EXPECT_EQ(Count(sounds, "modal_win"), 1);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(board->_solved);
    EXPECT_EQ(board->State, 3);
    EXPECT_EQ(lock->_partsCompleted, 1);
    EXPECT_FALSE(input->Blocked);
    EXPECT_FALSE(board->GetGameObject()->GetComponent<engine::Collider2D>()->IsEnabled());
    EXPECT_EQ(Current(board->CurtainsAnimator.Get()), "off idle with symbol");
    EXPECT_EQ(Count(board->soundHelper.Get(), "mole_off"), 1);
}

TEST_F(MoleTest, EscapeInRoundThreeKeepsTheRoundForTheNextOpening)
{
    Build(3, 30.0f, [this] { board->State = 2; });
    OpenAndCount();
    // Escape goes through the scripted input, so the game has to notice the key itself; nothing
    // here calls a close method.
    engine::InputSystem::Get().Scripted().TapKey(engine::KeyCode::Escape);
    Seconds(1.0);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(input->Blocked);
    EXPECT_FALSE(input->Dragging);
    EXPECT_EQ(board->State, 2);
    panel->SetActive(true);
    Frames(1);
    EXPECT_EQ(countdownText->text(), Term("Round") + " 3");
    // The same press is accepted in the very first countdown of a fresh panel. After a reopening
    // it must leave the figure in hole 0.
    Press(1);
    EXPECT_EQ(FigureAt(), 0) << "a reopening's countdown takes no presses";
}

TEST_F(MoleTest, AWonTentLoadsClosedAndUntappable)
{
    // Solved before the tent wakes, so the closed look comes from start-up and not from a win
    // played here.
    Build(3, 1.0f, [this] { board->_solved = true; });
    EXPECT_EQ(Current(board->CurtainsAnimator.Get()), "off idle with symbol");
    EXPECT_FALSE(board->GetGameObject()->GetComponent<engine::Collider2D>()->IsEnabled());
}

} // namespace
} // namespace location7_tests
