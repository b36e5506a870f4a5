/*
 * Plays the key minigame through its public calls: dealing a lock, using the key on a tooth,
 * losing and winning, the key's sweep and the lock button. KeyMiniGameTest adds the teeth, the key
 * and the curves to HudFixture's scene. OpenMinigame makes a deal by opening the page, and Press
 * puts the key over a tooth and uses it. Deals are random, so tests look up the correct teeth
 * after dealing. Results are read from the teeth's flags, animators and positions, the key's speed
 * and the recorded sounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/movement/BezierSpline.h"
#include "engine/core/Random.h"
#include "engine/interface/RectTransform.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Image.h"
#include "frontend/hud/Key.h"
#include "frontend/hud/KeyMinigameLockButton.h"
#include "tests/frontend/hud/HudFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace
{

// The minigame's lock: 15 teeth in a row, each with its animator and rectangle; the key on a
// straight curve across them; the fan's angles from a curve that turns from up to right; the tip
// pictures and the lock button.
class KeyMiniGameTest : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        auto toothStates = engine::AnimatorController::Find("LockTooth");
        game->Minigame = std::make_shared<Minigame>();
        // Seconds for one sweep of the key at speed 1. The sweep test relies on it: one second
        // brings Progress to 0.5.
        game->Minigame->MoveTime = 2.0f;
        // Added to the key's speed for each correct tooth pushed down: 1.0 becomes 1.5 after one,
        // and 2.0 after both halves of the double tooth.
        game->Minigame->OnCorrectAddition = 0.5f;
        game->Minigame->Prongs = engine::Array<std::shared_ptr<LockTooth>>::New(Minigame::kTeeth);
        GameObject* lock = Child(game->GetGameObject(), "Lock");
        for (int i = 0; i < Minigame::kTeeth; ++i)
        {
            GameObject* o = Child(lock, "Tooth" + std::to_string(i));
            // Teeth stand at x = 0 to 14, the same span as the key's line below, so a tooth's
            // index is also its place along that line.
            o->GetTransform()->SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
            // The plain size of a tooth. A deal widens the double tooth, and Reset has to bring
            // back these numbers.
            o->AddComponent<engine::RectTransform>()->sizeDelta = {93.5f, 77.8f};
            auto tooth = std::make_shared<LockTooth>();
            tooth->Animator = o->AddComponent<engine::Animator>();
            tooth->Animator->SetController(toothStates);
            game->Minigame->Prongs[static_cast<size_t>(i)] = tooth;
        }
        auto* angles = Child(lock, "Angles")->AddComponent<BezierSpline>();
        // Four points make one cubic segment. Its first two points head straight up (90 degrees)
        // and its last two straight right (0 degrees), the angles the reset test expects of teeth
        // 0 and 14.
        angles->points = engine::Array<Vector3>::Of({{0, 0}, {0, 1}, {1, 2}, {2, 2}});
        angles->modes = engine::Array<BezierControlPointMode>::New(2);
        game->AnglesSpline = angles;

        GameObject* keyObject = Child(game->GetGameObject(), "Key");
        keyObject->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::Find("MinigameKey"));
        key = keyObject->AddComponent<Key>();
        auto* line = Child(lock, "KeyLine")->AddComponent<BezierSpline>();
        // Control points spaced evenly, 14/3 apart, make x grow linearly along the curve: x is 14
        // times the progress, so 0.5 lands on x = 7, over tooth 7.
        line->points = engine::Array<Vector3>::Of({{0, 1}, {14.0f / 3, 1}, {28.0f / 3, 1}, {14, 1}});
        line->modes = engine::Array<BezierControlPointMode>::New(2);
        key->SplineToFollow = line;
        // Straight from 0 to 1, so Progress grows evenly with time and the sweep test can work out
        // where the key should be.
        key->TimeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        // Key and game refer to each other: the key needs its game, and the game reads the key's
        // Progress when it is used.
        key->Game = game;
        game->Key = key;

        game->TipsImageSmalled = Child(game->Tips, "Small")->AddComponent<engine::Image>();
        game->TipsTmageLarge = Child(game->LargeTip, "Large")->AddComponent<engine::Image>();
        // The two sprites are separate objects, so the solving test can tell which one ended up in
        // which image.
        map->SmallImageForTip = engine::Sprite::Create(nullptr, {0, 0, 4, 4}, {0.5f, 0.5f}, 100.0f, "small tip");
        map->LargeImageForTip = engine::Sprite::Create(nullptr, {0, 0, 8, 8}, {0.5f, 0.5f}, 100.0f, "large tip");
        // A fixed seed makes the deals the same on every run.
        engine::Random::InitState(7);
    }

    // The index must be 0 to 14, and the slot must hold a tooth; neither is checked here.
    LockTooth& Tooth(int i) { return *game->Minigame->Prongs[static_cast<size_t>(i)]; }
    std::string State(int i) { return Tooth(i).Animator->GetCurrentAnimatorStateInfo().name; }
    std::vector<int> Correct()
    {
        std::vector<int> out;
        for (int i = 0; i < Minigame::kTeeth; ++i)
            if (Tooth(i).Correct)
                out.push_back(i);
        return out;
    }
    // Returns the left half of the double tooth. The hidden tooth is the right half, so a hidden
    // tooth 6 gives 5. The result is -1 when no tooth is hidden, as after Reset.
    int DoubleTooth()
    {
        for (int i = 0; i < Minigame::kTeeth; ++i)
            if (Tooth(i).Hidden)
                return i - 1;
        return -1;
    }
    // Opens the hint page on the Minigame tab, which deals the lock.
    void OpenMinigame()
    {
        // The hint page opens first, then the tab. The tab call is unforced, so it acts because
        // the Minigame page is still closed.
        hud->OpenHint();
        window->OnMinigame(false);
        E().Step();
    }
    void Press(int tooth)
    {
        // Puts the key exactly over the tooth, for example 7/14 = 0.5 for tooth 7. No step runs
        // before the key is used, so its sweep cannot carry it away.
        key->Progress = static_cast<float>(tooth) / 14.0f;
        game->OnKeyUsed();
    }
    // How far a tooth stands below its resting place: positive when pushed in, about 0 when up.
    float Down(int i) { return Tooth(i).InitialPos.y - Tooth(i).Transform->localPosition().y; }

    Key* key = nullptr;
};

TEST_F(KeyMiniGameTest, EveryDealHasFiveCorrectTeethApartExceptTheDoubleToothAndShowsThem)
{
    OpenMinigame();
    for (int deal = 0; deal < 300; ++deal)
    {
        // Deals again without reopening the page. The rules have to hold for any random deal, so
        // many are tried.
        game->Initialize();
        std::vector<int> correct = Correct();
        int d = DoubleTooth();
        ASSERT_EQ(correct.size(), 5u);
        ASSERT_GE(d, 0);
        ASSERT_TRUE(Tooth(d).Correct && Tooth(d + 1).Correct);
        // Skips the pair that starts at the double tooth, whose halves are neighbours. With 2, 5,
        // 6, 9, 12 and d = 5, the gaps 3, 3 and 3 are checked and the step from 5 to 6 is not.
        for (size_t i = 1; i < correct.size(); ++i)
            if (correct[i - 1] != d)
            {
                ASSERT_GE(correct[i] - correct[i - 1], 2) << "deal " << deal;
            }
        for (int i = 0; i < Minigame::kTeeth; ++i)
        {
            // The hidden half is tested first because it is also correct and would otherwise be
            // expected to show "Red".
            std::string expected = i == d + 1 ? "Hidden" : i == d ? "Double" : Tooth(i).Correct ? "Red" : "Black";
            ASSERT_EQ(State(i), expected) << "tooth " << i;
        }
    }
    // Uses tooth 3 unless the deal made it correct, and then tooth 9. The expected offset is a
    // quarter per tooth: 0.75 for tooth 3, 2.25 for tooth 9.
    int plain = Tooth(3).Correct || Tooth(3).Hidden || DoubleTooth() == 3 ? 9 : 3;
    EXPECT_NEAR(Tooth(plain).Animator->GetCurrentAnimatorStateInfo().normalizedTime, plain * 0.25f, 1e-4f)
        << "each tooth's animation starts at its own offset";
}

TEST_F(KeyMiniGameTest, TheKeyProgressPicksTheToothUnderItAndNothingOutsideTheFan)
{
    OpenMinigame();
    struct Case
    {
        float progress;
        int tooth; // -1: none
    };
    // A tooth begins a tenth of a place before its own position. Tooth 5 starts at 4.9/14 = 0.35,
    // so just above that gives 5 and just below gives 4. Slightly outside the row, -0.05 still
    // counts as tooth 0, while -0.08 and 1.065 reach nothing.
    const Case cases[] = {
        {0.0f, 0}, {-0.05f, 0}, {-0.08f, -1}, {(5 - 0.1f) / 14 + 1e-4f, 5}, {(5 - 0.1f) / 14 - 1e-4f, 4},
        {13.9f / 14 + 1e-4f, 14}, {1.0f, 14}, {1.065f, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.progress);
        // Every tooth is correct and down except the one expected, so only it can answer.
        for (int i = 0; i < Minigame::kTeeth; ++i)
        {
            // In a "none" case all teeth become wrong instead, because a correct tooth that is
            // down is silent and would hide a mistaken pick.
            Tooth(i).Correct = c.tooth >= 0;
            Tooth(i).WasUsed = i != c.tooth;
        }
        // The sound list grows over all the cases, so the length before the press marks where this
        // case's sounds begin.
        size_t heard = gameSounds->Requested().size();
        key->Progress = c.progress;
        game->OnKeyUsed();
        std::vector<std::string> sounds(gameSounds->Requested().begin() + static_cast<long>(heard),
                                        gameSounds->Requested().end());
        if (c.tooth < 0)
        {
            EXPECT_TRUE(sounds.empty());
        }
        else
            EXPECT_EQ(sounds, std::vector<std::string>{"click-right"});
    }
}

TEST_F(KeyMiniGameTest, AWrongToothCostsTheProgressAndACorrectToothThatIsDownDoesNothing)
{
    OpenMinigame();
    std::vector<int> correct = Correct();
    std::set<int> correctSet(correct.begin(), correct.end());
    int wrong = 0;
    // Ends at 2 or earlier: even when teeth 0 and 1 are the double tooth, the next correct one is
    // at least two places further on.
    while (correctSet.count(wrong))
        ++wrong;
    // When the first correct tooth is the double one, the second is its hidden half, so the third
    // is the first that moves alone.
    int single = correct[0] == DoubleTooth() ? correct[2] : correct[0];

    Press(wrong);
    // Exactly one sound: with no correct tooth down yet there is nothing to lose, so "lost" does
    // not follow.
    EXPECT_EQ(gameSounds->Requested(), std::vector<std::string>{"click-wrong"});
    E().AdvanceTime(0.2);
    EXPECT_NEAR(Down(wrong), 0.0f, 1e-4f);

    Press(single);
    // One correct tooth: 1.0 + 0.5.
    EXPECT_FLOAT_EQ(key->FollowSpeed, 1.5f);
    E().AdvanceTime(0.2);
    EXPECT_NEAR(Down(single), 0.4f, 1e-4f) << "a correct tooth stays down";
    size_t heard = gameSounds->Requested().size();
    Press(single);
    EXPECT_EQ(gameSounds->Requested().size(), heard) << "a tooth that is down makes no sound";
    EXPECT_FLOAT_EQ(key->FollowSpeed, 1.5f);

    Press(wrong);
    // The same wrong tooth now costs progress, so "lost" follows the click. The speed falls back
    // to 1.0 and the correct tooth rises again.
    EXPECT_EQ(std::vector<std::string>(gameSounds->Requested().end() - 2, gameSounds->Requested().end()),
              (std::vector<std::string>{"click-wrong", "lost"}));
    E().AdvanceTime(0.2);
    EXPECT_FLOAT_EQ(key->FollowSpeed, 1.0f);
    EXPECT_NEAR(Down(single), 0.0f, 1e-4f);
    EXPECT_FALSE(Tooth(single).WasUsed);
    EXPECT_EQ(Correct(), correct) << "the correct teeth stay the same";
}

TEST_F(KeyMiniGameTest, TheLastCorrectToothSolvesTheScreenWhichThenShowsItsTipAndDealsAFreshLock)
{
    int solvedEvents = 0;
    // The event is static and the handler captures locals by reference, so it has to be removed
    // before this test ends.
    auto token = KeyMiniGame::OnGameSolved.Add([&] {
        ++solvedEvents;
        EXPECT_FALSE(map->KeyGameSolved) << "the map's flag is set after the event";
    });
    OpenMinigame();
    std::vector<int> correct = Correct();
    int d = DoubleTooth();
    // Pressed on the hidden half, to show that it works as well as the visible one.
    Press(d + 1);
    EXPECT_EQ(std::count(gameSounds->Requested().begin(), gameSounds->Requested().end(), "click-right"), 2)
        << "either half of the double tooth pushes both";
    // Both halves count: 1.0 + 2 * 0.5.
    EXPECT_FLOAT_EQ(key->FollowSpeed, 2.0f);
    // Goes over all five, including the pair that is already down. Pressing those again does
    // nothing, so the remaining three complete the lock.
    for (int i : correct)
        Press(i);
    E().AdvanceTime(0.3);
    KeyMiniGame::OnGameSolved.Remove(token);

    EXPECT_EQ(solvedEvents, 1);
    EXPECT_TRUE(map->KeyGameSolved);
    auto heard = gameSounds->Requested();
    EXPECT_EQ(std::vector<std::string>(heard.end() - 2, heard.end()), (std::vector<std::string>{"happiness", "win"}));
    // ActiveSelf ignores the parents, so the tip can report active although the Minigame page that
    // holds it is closed below.
    EXPECT_TRUE(game->Tips->ActiveSelf());
    EXPECT_TRUE(game->ButtonToActivate->ActiveSelf());
    EXPECT_FALSE(minigamePage->ActiveSelf());
    EXPECT_EQ(game->TipsImageSmalled->sprite(), map->SmallImageForTip);
    EXPECT_EQ(game->TipsTmageLarge->sprite(), map->LargeImageForTip);
    EXPECT_EQ(Correct().size(), 5u) << "a fresh lock is dealt behind the tip";
    for (int i : Correct())
        EXPECT_FALSE(Tooth(i).WasUsed);

    game->OnEnlargeButtonClick();
    EXPECT_TRUE(game->LargeTip->ActiveSelf());
    // Closed twice because the large tip is open over the page; the page is checked after the
    // second call.
    hud->OnHintCloseButton();
    hud->OnHintCloseButton();
    EXPECT_FALSE(page->ActiveSelf());
    // Clearing the map's flag shows that the tip of the reopened page does not depend on it.
    map->KeyGameSolved = false;
    OpenMinigame();
    EXPECT_TRUE(game->Tips->ActiveSelf()) << "the screen stays solved for the scene's life";
}

TEST_F(KeyMiniGameTest, ClosingTheMinigameKeepsTheInputBlockUntilTheHintPageCloses)
{
    OpenMinigame();
    EXPECT_TRUE(input->Blocked);
    // Hides just the minigame object, while the hint page around it stays open and keeps the
    // block.
    game->GetGameObject()->SetActive(false);
    EXPECT_TRUE(input->Blocked);
    hud->OnHintCloseButton();
    EXPECT_FALSE(input->Blocked);
}

TEST_F(KeyMiniGameTest, AResetGivesEveryToothItsPlainSizeAndFanAngleAndLiftsTheDoubleTooth)
{
    OpenMinigame();
    int d = DoubleTooth();
    // The double tooth covers two places: its width is 93.5 * 1.95, about 182.3.
    EXPECT_NEAR(Tooth(d).Transform->GetComponent<engine::RectTransform>()->rect().width, 93.5f * 1.95f, 1e-3f);
    game->Reset();
    for (int i = 0; i < Minigame::kTeeth; ++i)
    {
        EXPECT_FALSE(Tooth(i).Correct || Tooth(i).Hidden || Tooth(i).WasUsed);
        auto size = Tooth(i).Transform->GetComponent<engine::RectTransform>()->rect().size();
        EXPECT_NEAR(size.x, 93.5f, 1e-3f);
        EXPECT_NEAR(size.y, 77.8f, 1e-3f);
    }
    auto zAngle = [&](int i) { return Tooth(i).Transform->localEulerAngles().z; };
    EXPECT_NEAR(zAngle(0), 90.0f, 0.01f);
    // Adding 360 before taking the remainder makes 0 and 360 read as the same angle.
    EXPECT_NEAR(std::fmod(zAngle(14) + 360.0f, 360.0f), 0.0f, 0.01f);
}

TEST_F(KeyMiniGameTest, TheKeySweepsForthAndBackFasterWithItsSpeed)
{
    OpenMinigame();
    E().AdvanceTime(1.0);
    // The tolerance leaves room for the frames that the sweep has already run during opening.
    EXPECT_NEAR(key->Progress, 0.5f, 0.02f) << "half a sweep of two seconds";
    EXPECT_TRUE(key->GoingForward);
    EXPECT_NEAR(key->GetTransform()->position().x, 14.0f * key->Progress, 0.05f);
    key->FollowSpeed = 2.0f;
    E().AdvanceTime(0.75);
    EXPECT_FALSE(key->GoingForward) << "turned at the end";
    // At speed 2 a sweep takes one second, so 0.75 s covers 0.75 of the line. From 0.5 that would
    // reach 1.25, and turning at 1 brings it back to 0.75.
    EXPECT_NEAR(key->Progress, 0.75f, 0.04f);
}

TEST_F(KeyMiniGameTest, TheLockButtonUsesAToothOnEveryPressButShrinksOnlyOnceIn200Milliseconds)
{
    OpenMinigame();
    GameObject* buttonObject = Child(minigamePage, "LockButton");
    auto* looks = buttonObject->AddComponent<engine::Animator>();
    looks->SetController(engine::AnimatorController::Find("LockButton"));
    auto* effect = Child(buttonObject, "Effect")->AddComponent<engine::Animator>();
    effect->SetController(engine::AnimatorController::Find("LockButtonEffect"));
    auto* button = buttonObject->AddComponent<KeyMinigameLockButton>();
    button->Animator = looks;
    button->EffectAnimator = effect;
    button->KeyHolder = key;
    // The button gets a frame after its references are set and before it receives pointer events.
    E().Step();
    engine::PointerEventData e;
    button->OnPointerEnter(e);
    EXPECT_EQ(looks->GetCurrentAnimatorStateInfo().name, "Red");
    button->OnPointerExit(e);
    EXPECT_EQ(looks->GetCurrentAnimatorStateInfo().name, "Black");

    key->Progress = 0.0f;
    // Both presses are measured against this length, so the two expected sounds are those of the
    // button.
    size_t heard = gameSounds->Requested().size();
    button->OnPointerDown(e);
    EXPECT_EQ(effect->GetCurrentAnimatorStateInfo().name, "Effect");
    EXPECT_EQ(key->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name, "Clicked");
    EXPECT_FLOAT_EQ(buttonObject->GetTransform()->localScale().x, 0.85f);
    // The second press comes 100 ms after the first, inside its 200 ms of feedback.
    E().AdvanceTime(0.1);
    button->OnPointerDown(e);
    EXPECT_EQ(gameSounds->Requested().size(), heard + 2) << "both presses used a tooth";
    // Now 220 ms after the first press but 120 ms after the second. Full size here proves that the
    // second press did not start the shrink anew.
    E().AdvanceTime(0.12);
    EXPECT_FLOAT_EQ(buttonObject->GetTransform()->localScale().x, 1.0f) << "the first press's feedback ended";
}

TEST_F(KeyMiniGameTest, ALockWithoutItsFifteenTeethIsNotDealt)
{
    // Three empty slots replace the fifteen teeth before the page opens, so the deal has to be
    // refused by the count.
    game->Minigame->Prongs = engine::Array<std::shared_ptr<LockTooth>>::New(3);
    // Drops earlier messages, so that the one found below comes from opening the page.
    Logs().Clear();
    OpenMinigame();
    EXPECT_TRUE(Logs().ContainsSubstring("the lock needs 15 teeth"));
    key->Progress = 0.0f;
    // Using the key on a lock that was not dealt has to be silent, with no tooth read from the
    // short array.
    game->OnKeyUsed();
    EXPECT_TRUE(gameSounds->Requested().empty());
}

} // namespace
