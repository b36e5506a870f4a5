/*
 * Steps the fifth screen through simulated time with short clips of known length and checks state
 * just before and just after each expected moment. One shared fixture builds the book and its two
 * page buttons. The plain tests turn the pages through those buttons, while two parameterised
 * suites cover the stone, which needs two conditions in either order, and the ending, played as
 * girl or as cube. In the ending the cutscene hands control from the antagonist's clips to the
 * player's outro and finally to the book, which it switches on itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/widgets/Text.h"
#include "locations/location1_prime/Cutscene15.h"
#include "locations/location1_prime/Maze.h"
#include "locations/location1_prime/Modal15.h"
#include "locations/location1_prime/ModalNextPage.h"
#include "locations/location1_prime/RotatingMechanism.h"
#include "tests/locations/location1_prime/PrimeFixture.h"

namespace prime_tests
{
namespace
{

class ScreenFiveTest : public PrimeFixture
{
protected:
    // The event "anot_break" sits at 6.0 s of an 8.0 s clip. That 2 s gap lets the ending test
    // tell what the event triggers from what the end of the clip triggers.
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        return {{"outro1", A("outro1_anim", 8.0f, false, {{6.0f, "anot_break"}})},
                {"outro2", A("outro2_anim", 1.0f)},
                {"open_maze", A("open_maze_anim", 0.5f)}};
    }

    // One-shot clips last 0.3 s and the page loops repeat every 1.0 s. A turn plays a "next" clip
    // and then an "appear" clip, 0.6 s together, so the 0.8 s waits in the tests land inside the
    // loop. Page 5 has no "appear" clip in the table, so its turn is shorter still.
    std::vector<StandInAnimation> BookAnimations() const
    {
        std::vector<StandInAnimation> anims = {A("01 - book-appear", 0.3f)};
        for (const char* n : {"02 - page-1-appear (switch-back)", "04 - page-1-next", "05 - page-2_1-appear (switch-back)",
                              "07 - page-2_1-next", "08 - page-2_2-appear (switch-back)", "10 - page-2_2-next",
                              "11 - page-2_3-appear (switch-back)", "13 - page-2_3-next", "14 - page-3-appear (switch-back)",
                              "16 - page-3-next", "17 - page-4-appear (switch-back)", "19 - page-4-next",
                              "21 - MAIN DISAPPEAR"})
            anims.push_back(A(n, 0.3f));
        for (const char* n : {"03 - page-1-loop", "06 - page-2_1-loop", "09 - page-2_2-loop", "12 - page-2_3-loop",
                              "15 - page-3-loop", "18 - page-4-loop", "20 - page-5-loop"})
            anims.push_back(A(n, 1.0f, true));
        return anims;
    }

    // Returns the book on an inactive object, so its fields are complete before it first runs; a
    // test must switch it on, or leave that to the cutscene. The pages run from 0 to 6, so the
    // default of 8 subtitles covers them all, and a smaller number leaves the later pages without
    // a line.
    Location1_::Modal15* MakeBook(size_t subtitles = 8)
    {
        engine::GameObject* o = engine::GameObject::Create("FinalModal");
        o->SetActive(false);
        auto* book = o->AddComponent<Location1_::Modal15>();
        book->Animator = Skel(o, BookAnimations());
        book->SoundHelper = Sounds("BookSounds");
        book->SubText = engine::Array<engine::Handle<engine::Text>>::New(subtitles);
        for (size_t i = 0; i < subtitles; ++i)
        {
            engine::GameObject* line = engine::GameObject::Create("Sub" + std::to_string(i));
            line->SetActive(false);
            book->SubText[i] = line->AddComponent<engine::Text>();
        }
        for (bool right : {true, false})
        {
            // Both buttons share one class and differ by Right alone; the assignment through the
            // conditional below stores each in its matching fixture field.
            auto* b = AddInteractable<Location1_::ModalNextPage>(right ? "Next" : "Previous", 1, 0.5f);
            b->Right = right;
            b->Modal = book;
            (right ? next : previous) = b;
        }
        return book;
    }

    // The index must be below the number of subtitles given to MakeBook, since nothing here checks
    // it.
    bool SubShown(Location1_::Modal15* book, size_t i) { return book->SubText[i]->GetGameObject()->ActiveSelf(); }

    // Both stay null until MakeBook has run.
    Location1_::ModalNextPage* next = nullptr;
    Location1_::ModalNextPage* previous = nullptr;
};

TEST_F(ScreenFiveTest, EachPageTurnsByItsTableAndVoicesTheNewPage)
{
    Location1_::Modal15* book = MakeBook();
    book->GetGameObject()->SetActive(true);
    Frames(1);
    // One frame is enough for the first voice, well before the opening clip has finished.
    EXPECT_EQ(Count(book->SoundHelper.Get(), "voice0"), 1);
    Seconds(0.8);
    EXPECT_TRUE(SubShown(book, 0));
    EXPECT_TRUE(book->ClickActive);
    EXPECT_EQ(Now(book->Animator.Get()), "03 - page-1-loop");

    const std::vector<std::string> turns = {"04 - page-1-next", "07 - page-2_1-next", "10 - page-2_2-next",
                                            "13 - page-2_3-next", "16 - page-3-next", "19 - page-4-next"};
    const std::vector<std::string> loops = {"06 - page-2_1-loop", "09 - page-2_2-loop", "12 - page-2_3-loop",
                                            "15 - page-3-loop", "18 - page-4-loop", "20 - page-5-loop"};
    for (size_t i = 0; i < turns.size(); ++i)
    {
        // The expected pairs run in step: turn i plays turns[i], settles in loops[i] and leaves
        // the book on page i + 1. For i = 0 that is "04 - page-1-next", then "06 - page-2_1-loop"
        // on page 1.
        next->OnMouseClick();
        EXPECT_EQ(Now(book->Animator.Get()), turns[i]);
        EXPECT_FALSE(book->ClickActive);
        EXPECT_EQ(book->CurrentPage, static_cast<int>(i) + 1);
        // This second click arrives while ClickActive is false and must be dropped. If it were
        // queued or accepted, the page number would run one ahead of the tables for the rest of
        // the loop.
        next->OnMouseClick();
        EXPECT_EQ(book->CurrentPage, static_cast<int>(i) + 1) << "no turn while a page animation plays";
        Seconds(0.8);
        EXPECT_EQ(Now(book->Animator.Get()), loops[i]);
        EXPECT_FALSE(SubShown(book, i));
        EXPECT_TRUE(SubShown(book, i + 1));
        // A count of exactly one also shows that the dropped click did not start the voice a
        // second time.
        EXPECT_EQ(Count(book->SoundHelper.Get(), "voice" + std::to_string(i + 1)), 1);
    }
    // Back from page 6 to 5 and forth again.
    previous->OnMouseClick();
    // Going back skips any "next" clip and starts directly with the "appear" clip of the page
    // returned to.
    EXPECT_EQ(Now(book->Animator.Get()), "17 - page-4-appear (switch-back)");
    EXPECT_EQ(Count(book->SoundHelper.Get(), "previous"), 1);
    Seconds(0.8);
    EXPECT_EQ(Now(book->Animator.Get()), "18 - page-4-loop");
    EXPECT_EQ(book->CurrentPage, 5);
    EXPECT_TRUE(SubShown(book, 5));
    EXPECT_FALSE(SubShown(book, 6));
}

TEST_F(ScreenFiveTest, PreviousOnTheFirstPageChangesNothingEvenWithoutAHover)
{
    Location1_::Modal15* book = MakeBook(3);
    book->GetGameObject()->SetActive(true);
    Seconds(0.8);
    ASSERT_TRUE(previous->Usable) << "a touch screen sends no hover first";
    previous->OnMouseClick();
    EXPECT_EQ(book->CurrentPage, 0);
    EXPECT_TRUE(book->ClickActive);
    // Calls the book directly, past the button, to show that the lower page limit is kept by the
    // book too and does not rest on the button's Usable flag. ClickActive must stay true, or the
    // refused turn would lock the book.
    book->ChangeList(false);
    EXPECT_EQ(book->CurrentPage, 0);
    EXPECT_TRUE(book->ClickActive);
    // The hover is what recalculates Usable: on page 0 it turns false for the back button and
    // stays true for the forward one.
    previous->OnMouseOn();
    EXPECT_FALSE(previous->Usable);
    next->OnMouseOn();
    EXPECT_TRUE(next->Usable);
    next->OnMouseClick();
    EXPECT_EQ(book->CurrentPage, 1);
    Seconds(0.8);
    // Missing subtitles past the array's end are skipped.
    book->CurrentPage = 5;
    // With 3 subtitles the valid indices are 0 to 2, so turning from page 5 to 6 has neither an
    // old line to hide nor a new one to show, and the turn must still complete.
    book->ChangeList(true);
    Seconds(0.8);
    EXPECT_EQ(book->CurrentPage, 6);
}

// Adds a bool parameter to the shared fixture: true sets the runes first, false solves the maze
// first.
class StoneOrderTest : public ScreenFiveTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(StoneOrderTest, TheStoneShinesAfterBothConditionsInEitherOrder)
{
    auto* screen = engine::GameObject::Create("Screen5")->AddComponent<Location1_::Cutscene15>();
    screen->EvilGuy = Skel("EvilGuy5", {A("still"), A("Location 1'5 - enterence_v02", 2.0f)});
    screen->SoundHelper = Sounds("Screen5Sounds");
    engine::GameObject* ui = engine::GameObject::Create("UIOnComplete");
    ui->SetActive(false);
    screen->UIToActivateOnComplete = ui;
    auto* stone = AddInteractable<Location1_::Maze>("Stone", 1, 0.5f);
    stone->GetGameObject()->AddComponent<engine::BoxCollider2D>();
    stone->StonesAnimator = Skel(stone->GetGameObject(), {A("still"), A("labirint2", 1.0f), A("all_bright", 1.0f, true),
                                                          A("rune_4", 1.0f), A("rune_5", 1.0f), A("rune_6", 1.0f)});
    stone->SoundHelper = Sounds("StoneSounds");
    stone->Cutscene = screen;
    // The link goes both ways because the two conditions arrive at different objects: SetRunes on
    // the screen and OnSuccess on the stone.
    screen->Stone = stone;
    Frames(3);
    EXPECT_EQ(Now(screen->EvilGuy.Get()), "Location 1'5 - enterence_v02");
    EXPECT_EQ(Count(screen->SoundHelper.Get(), "entrance_1'_5"), 1);

    if (GetParam())
    {
        screen->SetRunes();
        // The 1 s gap separates the two conditions. A delay counted from the first one would arm
        // the stone about 1.32 s after the second, and the check at 2.25 s would fail.
        Seconds(1.0);
        stone->OnSuccess();
    }
    else
    {
        stone->OnSuccess();
        Seconds(1.0);
        screen->SetRunes();
    }
    EXPECT_TRUE(ui->ActiveSelf());
    // The two waits bracket the 2.32 s delay: not yet armed at 2.25 s, armed at 2.40 s.
    Seconds(2.25);
    EXPECT_FALSE(stone->LastActionArmed());
    Seconds(0.15);
    EXPECT_TRUE(stone->LastActionArmed()) << "2.32 s after the second condition";
    EXPECT_EQ(Now(stone->StonesAnimator.Get()), "all_bright");
    EXPECT_EQ(Count(stone->SoundHelper.Get(), "all_bright"), 1);
}

// Bool() supplies false and true, and the lambda turns them into readable test name suffixes.
INSTANTIATE_TEST_SUITE_P(Prime, StoneOrderTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "RunesFirst" : "MazeFirst"; });

class EndingTest : public ScreenFiveTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(EndingTest, TheAntagonistsOutroStartsAfterThePoofAndTheOutroOpensTheBook)
{
    const bool asCube = GetParam();
    auto* screen = engine::GameObject::Create("Screen5")->AddComponent<Location1_::Cutscene15>();
    // The outro clip lasts 9 s, longer than the 6.15 s at which the second part is checked, so the
    // change of clip cannot come from the first one running out.
    screen->EvilGuy = Skel("EvilGuy5", {A("still"), A("Location 1'5 - enterence_v02", 2.0f), A("Location 1' - outro", 9.0f),
                                        A("Location 1' - outro_part_2_breaking_instruments", 9.0f)});
    engine::GameObject* pos = engine::GameObject::Create("NewPos");
    pos->GetTransform()->SetPosition(engine::Vector3(7.0f, 2.0f, 0.0f));
    screen->NewPos = pos->GetTransform();
    Location1_::Modal15* book = MakeBook();
    screen->FinalModal = book->GetGameObject();
    // Written before the first frame, so the screen already starts with this flag set.
    Put<bool>(screen, "Cutscene15", "_firstAnimationShowed", true);
    Frames(2);
    if (asCube)
        BecomeCube();
    screen->StartCutscene();
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerMiniCutscene);
    // The cube needs 1 s more than the girl, because it has to change back before the outro. The
    // checks fall 0.05 s before and 0.05 s after this moment.
    const double lead = asCube ? 2.5 : 1.5;
    Seconds(lead - 0.05);
    EXPECT_NE(Now(screen->EvilGuy.Get()), "Location 1' - outro");
    Seconds(0.1);
    EXPECT_EQ(Now(screen->EvilGuy.Get()), "Location 1' - outro");
    EXPECT_EQ(player->CurrentPlayerState(), PlayerState::Girl) << "the cube poofs into the girl";
    EXPECT_EQ(Playing(girl), "outro1_anim");
    // Now about 6.15 s into the outro: the body's event at 6.0 s has fired, moving the antagonist
    // to NewPos and mirroring him, while the 8 s body clip still runs and keeps the book closed.
    Seconds(6.1);
    EXPECT_EQ(Now(screen->EvilGuy.Get()), "Location 1' - outro_part_2_breaking_instruments");
    EXPECT_FLOAT_EQ(screen->EvilGuy->GetTransform()->position().x, 7.0f);
    EXPECT_FLOAT_EQ(screen->EvilGuy->GetTransform()->localScale().x, -0.5f);
    EXPECT_FALSE(book->GetGameObject()->ActiveSelf());
    // About 8.15 s in, the first body clip has ended. The book opens, input is released, and the
    // second clip, 1 s long, is still playing when it is checked.
    Seconds(2.0);
    EXPECT_TRUE(book->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_EQ(Playing(girl), "outro2_anim");
}

INSTANTIATE_TEST_SUITE_P(Prime, EndingTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Cube" : "Girl"; });

} // namespace
} // namespace prime_tests
