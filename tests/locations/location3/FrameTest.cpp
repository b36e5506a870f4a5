// The market's frame: the arrival intro (played and skipped), the ticket list and the pick-up.

#include <gtest/gtest.h>

#include "core/inventory/InventoryObject.h"
#include "core/movement/ToWindowMove.h"
#include "engine/core/Time.h"
#include "engine/object/Transform.h"
#include "locations/location3/Aquarium.h"
#include "locations/location3/Hills.h"
#include "locations/location3/JamBarrel.h"
#include "locations/location3/KindOfTicket.h"
#include "locations/location3/Location3IntroCutscene.h"
#include "locations/location3/TicketsCounter.h"
#include "locations/location3/Trader.h"
#include "locations/location3/Trampoline.h"
#include "tests/locations/location3/Location3Fixture.h"

namespace location3_tests
{
namespace
{

using InteractableObjects::Location3::KindOfTicket;
using InteractableObjects::Location3::Location3IntroCutscene;
using InteractableObjects::Location3::TicketsCounter;

// Whatever order the scene file lists them in, these start before those: the intro starts the
// trader whose state the hills check, the barrel puts back the jam the aquarium's restore reads, and
// the trampoline's fade handler must come before a screen exit's autosave on the same fade.
TEST(Location3StartOrder, EachStartsBeforeTheOneThatReadsIt)
{
    namespace L3 = InteractableObjects::Location3;
    const std::pair<const engine::ClassInfo*, const engine::ClassInfo*> pairs[] = {
        {&L3::Location3IntroCutscene::StaticClass(), &L3::Hills::StaticClass()},
        {&L3::JamBarrel::StaticClass(), &L3::Aquarium::StaticClass()},
        {&L3::Trampoline::StaticClass(), &ToWindowMove::StaticClass()},
    };
    // A lower number starts earlier, and the comparison is strict, because equal numbers would
    // leave the order open.
    for (const auto& [first, then] : pairs)
        EXPECT_LT(first->ExecutionOrder(), then->ExecutionOrder()) << first->FullName() << " before " << then->FullName();
}

TEST_F(Location3Fixture, TicketsStrikeTheListInOrderAndAFourthOnlyCounts)
{
    auto* counter = engine::GameObject::Create("Tickets")->AddComponent<TicketsCounter>();
    std::vector<engine::GameObject*> lines;
    for (int i = 0; i < 8; ++i)
    {
        lines.push_back(engine::GameObject::Create("Line" + std::to_string(i)));
        // Only the last object starts switched on, as it is the one that completion switches off.
        lines.back()->SetActive(i == 7);
    }
    counter->UIToActivateOnCompletionRedLineLeft1 = lines[0];
    counter->UIToActivateOnCompletionRedLineRight1 = lines[1];
    counter->UIToActivateOnCompletionRedLineLeft2 = lines[2];
    counter->UIToActivateOnCompletionRedLineRight2 = lines[3];
    counter->UIToActivateOnCompletionRedLineLeft3 = lines[4];
    counter->UIToActivateOnCompletionRedLineRight3 = lines[5];
    counter->UIToActivateOnCompletion = lines[6];
    counter->UIToDeactivateOnCompletion = lines[7];
    // Active flags of the eight objects after each call.
    const char* after[] = {"11000001", "11110001", "11111110", "11111110"};
    // The first two calls light one pair of lines each. The third lights the last pair and the
    // completion object and turns the eighth off, and the fourth leaves the picture alone.
    for (int call = 0; call < 4; ++call)
    {
        counter->AddTicket();
        std::string shown;
        for (auto* l : lines)
            shown += l->ActiveSelf() ? '1' : '0';
        EXPECT_EQ(shown, after[call]) << "call " << call + 1;
    }
    // The count is not capped at three, even though the list has nothing more to strike.
    EXPECT_EQ(Saved<int>(counter, "_count"), 4);
}

TEST_F(Location3Fixture, APickUpGivesItsItemAtOnceAndGoes)
{
    auto* pickup = AddInteractable<KindOfTicket>("KindOfTicket", 1, 0.5f);
    pickup->ObjectToAdd = std::make_shared<InventoryObject>();
    pickup->ObjectToAdd->Key = "Ticket";
    E().Step();
    pickup->OnMouseClick();
    // No step has run since the tap, so the item must have been given inside the click itself.
    ASSERT_TRUE(player->PlayerInventory);
    ASSERT_EQ(player->PlayerInventory->InventoryObjects.Length(), 1u);
    EXPECT_EQ(player->PlayerInventory->InventoryObjects[0]->Key, "Ticket");
    // The handle is taken while the object still exists. After the step it gives null, whereas the
    // raw pointer must no longer be used.
    engine::Handle<KindOfTicket> gone(pickup);
    E().Step();
    EXPECT_FALSE(gone.Get());
}

class IntroTest : public Location3Fixture
{
protected:
    // Returns without stepping, so the caller decides when the intro starts and can place the
    // player first. With play false it takes the branch of a later visit.
    Location3IntroCutscene* MakeIntro(bool play)
    {
        MakeTrader();
        fake = Skel("FakePlayer", {{"Location_3_cutscene_intro_muhocopter", 3.0f}});
        dama = Skel("Dama", {{"animation3", 4.0f}});
        safe = Skel("Safe", {{"Location_3_cutscene_intro", 1.0f}});
        // Counts animation starts on the safe, since looking at the playing clip could not tell
        // one start from several.
        safe->GetAnimationState()->OnStart.Add([this](engine::TrackEntry*) { ++safeStarts; });
        auto* intro = engine::GameObject::Create("Intro")->AddComponent<Location3IntroCutscene>();
        intro->PlayerStartPosition = {2.0f, 1.0f, 0.0f};
        intro->FakePlayerStartPosition = {7.0f, 3.0f, 0.0f};
        intro->FakePlayer = fake;
        intro->Trader = traderSkeleton;
        intro->Dama = dama;
        intro->Safe = safe;
        intro->TraderS = trader;
        intro->Play = play;
        return intro;
    }
    engine::Vector3 PlayerAt() const { return player->Transform->position(); }

    engine::SkeletonAnimation* fake = nullptr;
    engine::SkeletonAnimation* dama = nullptr;
    engine::SkeletonAnimation* safe = nullptr;
    int safeStarts = 0;
};

TEST_F(IntroTest, ALaterStartParksTheMachineStartsTheTraderAndMovesOnlyAPlayerLeftOfTheMark)
{
    struct Case
    {
        float x;
        float expectedX;
    };
    // The limit is strict: at -25 the player stays, at -25.01 he is moved to the mark at x 2. A
    // player at 3, to the right of the mark, is left where he is.
    for (const Case c : {Case{-25.0f, -25.0f}, Case{-25.01f, 2.0f}, Case{-50.0f, 2.0f}, Case{3.0f, 3.0f}})
    {
        SCOPED_TRACE(c.x);
        player->Transform->SetPosition({c.x, 0.0f, 0.0f});
        // Facing left beforehand makes an unwanted turn to the right visible.
        player->RightOriented = false;
        Location3IntroCutscene* intro = MakeIntro(false);
        E().Step();
        EXPECT_FLOAT_EQ(PlayerAt().x, c.expectedX);
        EXPECT_FALSE(player->RightOriented) << "the facing is left alone";
        EXPECT_FALSE(dama->GetGameObject()->ActiveSelf());
        EXPECT_EQ(Playing(fake), "Location_3_cutscene_intro_muhocopter");
        // The fake player is left standing at its own start position while the real player is
        // handled separately.
        EXPECT_FLOAT_EQ(fake->GetGameObject()->GetTransform()->position().x, 7.0f);
        EXPECT_TRUE(trader->Started);
        EXPECT_EQ(trader->CurrentStateID(), StateID::ObjectInitial);
        engine::Engine::Destroy(intro->GetGameObject());
        engine::Engine::Destroy(trader->GetGameObject());
        // Lets the old intro and trader go before the next round creates new ones.
        E().Step();
    }
}

TEST_F(IntroTest, TheArrivalPlaysOnceSavesTheSkippedBranchAndHandsOverFacingRightAt45Seconds)
{
    player->RightOriented = false;
    Location3IntroCutscene* intro = MakeIntro(true);
    E().Step();
    const double start = engine::Time::time();
    // The flag is already cleared in the first step, before the autosave checked below, so a load
    // from that save takes the skipped branch.
    EXPECT_FALSE(intro->Play);
    // During the intro the player waits at -50, which is left of the -25 limit. A load from the
    // autosave would therefore still bring him to the mark.
    EXPECT_FLOAT_EQ(PlayerAt().x, -50.0f);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    EXPECT_FALSE(trader->Started) << "nothing of the trader runs before the intro hands over";

    StepSeconds(1.2);
    EXPECT_EQ(saves->AutoSaves(), 1);
    EXPECT_EQ(Playing(traderSkeleton), "Location_3_CUTSCENE_INTRO");

    // A negative value means not moved yet. The loop gives up after 46 s, and the check below then
    // fails instead of the test hanging.
    double movedAt = -1.0;
    while (engine::Time::time() - start < 46.0 && movedAt < 0.0)
    {
        E().Step();
        // An exact comparison is fine here, because the position is set to this very value and not
        // reached by adding up steps.
        if (PlayerAt().x == 2.0f)
            movedAt = engine::Time::time() - start;
    }
    const double frame = engine::Time::deltaTime();
    // The move is expected two frames after 44 s, with a tolerance of about one frame, so the
    // check follows the frame length instead of assuming one.
    EXPECT_NEAR(movedAt, 44.0 + 2 * frame, 1.01 * frame);
    EXPECT_TRUE(player->RightOriented);
    EXPECT_TRUE(trader->Started);
    EXPECT_EQ(safeStarts, 1) << "the safe reacts to the first event only";
    // Moving the player does not end the scene: he stays in the cutscene state and is idle only
    // after the further 1.1 s, which gives the 45 seconds in the test's name.
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    StepSeconds(1.1);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
}

} // namespace
} // namespace location3_tests
