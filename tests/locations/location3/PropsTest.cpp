// The market's small pieces: the tap ornaments and the bird, the hook, the chair, the cloak and the
// dispenser, the wet ticket, the passage between walk maps, the trampoline's push and a jump point.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "core/input/InputController.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "core/inventory/HandObjectPlaceLightup.h"
#include "core/inventory/InventoryObject.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/physics/BoxCollider2D.h"
#include "frontend/hud/GameplayUIManager.h"
#include "locations/location3/Automaton.h"
#include "locations/location3/Batut.h"
#include "locations/location3/Chair.h"
#include "locations/location3/Guardian.h"
#include "locations/location3/Hat.h"
#include "locations/location3/Hook.h"
#include "locations/location3/JumpPoint.h"
#include "locations/location3/Molotok.h"
#include "locations/location3/Patroller.h"
#include "locations/location3/PenroseMove.h"
#include "locations/location3/SaveHelper32.h"
#include "locations/location3/Star.h"
#include "locations/location3/Trampoline.h"
#include "locations/location3/VendingMachine.h"
#include "locations/location3/WetTicket.h"
#include "locations/location3/Wig.h"
#include "tests/locations/location3/Location3Fixture.h"

namespace location3_tests
{
namespace
{

using namespace InteractableObjects::Location3;

// Fixture for the props. Most of its tests build an object by hand, wire its fields, run one
// engine step so that it starts with those fields set, and wait for the player to be idle before
// calling the click, drop or use handlers directly. Calling a handler directly skips the walk that
// would lead to it in play.
class PropsTest : public Location3Fixture
{
protected:
    // Adds the refusal gesture to the base fixture's list instead of replacing it, so the girl
    // keeps her usual animations. The chair test looks for "l3 - too far" by that name.
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        auto keys = Location3Fixture::BodyAnimations();
        keys.push_back({"too_far", {"l3 - too far", 0.5f}});
        return keys;
    }
    // Builds an object of type T whose inventory item is found under the given key. Both destroy
    // times are cut to 0.2 seconds, so a taking by either form ends well within the two seconds
    // the tests wait for the item.
    template <class T>
    T* Pickup(const std::string& name, const std::string& key)
    {
        T* o = AddInteractable<T>(name, 1, 0.5f);
        o->InventoryObject = std::make_shared<InventoryObject>();
        o->InventoryObject->Key = key;
        o->ToDestroyTimeIfGirl = 0.2f;
        o->ToDestroyTimeIfCube = 0.2f;
        return o;
    }
    // Empties the inventory the way items leave it.
    void DropAll()
    {
        // The references are copied first because an item is expected to leave the list when
        // destroyed, and a loop over the list itself must not have it change underneath.
        std::vector<InventoryObjectRef> items;
        for (const auto& i : player->PlayerInventory->InventoryObjects)
            items.push_back(i);
        // Empty references are skipped.
        for (auto& i : items)
            if (i)
                i->Destroy();
    }
    // Returns false if the player is still not idle after three seconds, so callers assert on it.
    // A handler called in the middle of a gesture could give a different result from the one under
    // test.
    bool Idle() { return StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 3.0); }
};

// ---- ornaments and the bird ----

struct Ornament
{
    const char* name;
    // Each ornament type is created and wired here, then handed back as the common base, which is
    // all the test loop needs for tapping and for reading Usable.
    std::function<InteractableObject*(PropsTest&, engine::SkeletonAnimation*, SoundHelperObject*)> make;
    // The click animations and the sound each must come with.
    std::vector<std::pair<std::string, std::string>> clicks;
};

// Add is public for the lambdas in the table of cases. They reach the fixture through a reference
// to it, and C++ does not let a test class use protected members through a reference to its base.
class OrnamentTest : public PropsTest
{
public:
    template <class T>
    T* Add(const char* name)
    {
        return AddInteractable<T>(name, 0, 0.5f);
    }
};

TEST_F(OrnamentTest, ATapPlaysOneClickWithItsOwnSoundIgnoresTapsUntilItEndsThenIdles)
{
    // Each row lists the clicks that the ornament may choose from, paired with their sounds. The
    // star has one click, the hat and the bird have two, so the checks below look for any one of
    // the pairs.
    const Ornament cases[] = {
        {"Star",
         [](PropsTest& f, engine::SkeletonAnimation* s, SoundHelperObject* h) -> InteractableObject* {
             auto* o = static_cast<OrnamentTest&>(f).Add<Star>("Star");
             o->Animator = s;
             o->SoundHelper = h;
             return o;
         },
         {{"click", "click"}}},
        {"Hat",
         [](PropsTest& f, engine::SkeletonAnimation* s, SoundHelperObject* h) -> InteractableObject* {
             auto* o = static_cast<OrnamentTest&>(f).Add<Hat>("Hat");
             o->Animator = s;
             o->SoundHelper = h;
             return o;
         },
         {{"click", "object_hat_1"}, {"click2", "object_hat_2"}}},
        {"Molotok",
         [](PropsTest& f, engine::SkeletonAnimation* s, SoundHelperObject* h) -> InteractableObject* {
             auto* o = static_cast<OrnamentTest&>(f).Add<Molotok>("Molotok");
             o->Animator = s;
             o->SoundHelper = h;
             // Equal bounds fix the bird's random pause at 50 seconds, far beyond the 0.6 seconds
             // stepped here, so a change of idle cannot be mistaken for part of the click.
             o->IdleRandMin = o->IdleRandMax = 50.0f;
             return o;
         },
         {{"click1", "object_bird_1"}, {"click2", "object_bird_2"}}},
    };
    for (const Ornament& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Seeds that reach both sides of the random choice.
        for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u})
        {
            // Seeding before the object is built makes the round repeatable, including anything
            // random that happens when the object starts.
            engine::Random::InitState(seed);
            std::vector<StandInAnimation> anims = {{"idle", 1.0f, true}, {"idle2", 1.0f}};
            // The clicks last 0.5 seconds and do not loop, so the 0.6 seconds stepped later carry
            // the ornament past the end of either one.
            for (const auto& [a, s] : c.clicks)
                anims.push_back(StandInAnimation{a, 0.5f, false, {}});
            auto* skeleton = Skel(std::string(c.name) + "Skeleton", anims);
            auto* sounds = Sounds(std::string(c.name) + "Sounds");
            InteractableObject* o = c.make(*this, skeleton, sounds);
            E().Step();
            o->OnMouseClick();
            const std::string played = Playing(skeleton);
            // Counts the listed clicks that match what is playing. If the hat plays "click2", the
            // first pair is passed over, the second must have sounded "object_hat_2" once, and the
            // count ends at 1. A count of 0 means the tap left an idle or some other animation
            // running.
            int matches = 0;
            for (const auto& [a, s] : c.clicks)
                if (played == a)
                {
                    EXPECT_EQ(Count(sounds, s), 1) << played;
                    ++matches;
                }
            ASSERT_EQ(matches, 1) << "played " << played;
            EXPECT_FALSE(o->Usable);
            o->OnMouseClick();
            // The requests are added up over all the click sounds, because a second tap that got
            // through might choose the other click and would leave the first sound's own count at
            // 1.
            int requests = 0;
            for (const auto& [a, s] : c.clicks)
                requests += Count(sounds, s);
            EXPECT_EQ(requests, 1) << "a tap during the click changes nothing";
            StepSeconds(0.6);
            EXPECT_TRUE(o->Usable);
            EXPECT_NE(Playing(skeleton), played);
            // The ornament is removed and the engine stepped before the next seed, so each round
            // works with a fresh object under the same name.
            engine::Engine::Destroy(o->GetGameObject());
            E().Step();
        }
    }
}

TEST_F(OrnamentTest, TheBirdJoinsTheBookAtTheFirstTapEvenMidClickAndFidgetsAfterItsPause)
{
    auto* bird = Add<Molotok>("Molotok");
    bird->Animator = Skel("BirdSkeleton", {{"idle", 1.0f, true}, {"idle2", 1.0f, true}, {"click1", 0.5f}, {"click2", 0.5f}});
    bird->SoundHelper = Sounds("BirdSounds");
    // The pause is fixed at 1.5 seconds, so the 1.6 seconds stepped below go just past it once and
    // do not reach a second one.
    bird->IdleRandMin = bird->IdleRandMax = 1.5f;
    E().Step();
    // Set by hand to put the bird in the state it has during a click. The tap must still mark it
    // as collected while leaving the idle animation alone.
    bird->Usable = false;
    bird->OnMouseClick();
    EXPECT_TRUE(Saved<bool>(bird, "_collected"));
    EXPECT_EQ(Playing(bird->Animator.Get()), "idle") << "no click while one runs";
    // Without a tap it changes its idle once the pause has passed, and counts the pause afresh.
    engine::TrackEntry* before = bird->Animator->GetAnimationState()->GetCurrent(0);
    StepSeconds(1.6);
    // The track entries are compared, not the animation names, since the random choice may land on
    // the same idle again. A new entry shows that an animation was set anew.
    EXPECT_NE(bird->Animator->GetAnimationState()->GetCurrent(0), before);
    // The start of the count has moved on to about the moment of the change, so the next pause is
    // measured from there and not from the beginning.
    EXPECT_GT(Saved<float>(bird, "_lastCountFrom"), 1.0f);
    input->Blocked = true;
    // Usable is set back to true first, so the blocked input is the one thing left that can stop
    // the click. A click that got through would turn it false again.
    bird->Usable = true;
    bird->OnMouseClick();
    EXPECT_TRUE(bird->Usable) << "input blocked: no click";
}

// ---- the hook ----

TEST_F(PropsTest, TheHookTakesOnlyTheMagnetGivesItsItemAndStaysUsedUp)
{
    // The key goes second, so a fresh hook must refuse it after another hook has already accepted
    // the magnet.
    const std::pair<const char*, bool> cases[] = {{"Magnet", true}, {"Key", false}};
    for (const auto& [key, taken] : cases)
    {
        SCOPED_TRACE(key);
        auto* hook = AddInteractable<Hook>(std::string("Hook") + key, 1, 0.5f);
        hook->ObjectToAdd = std::make_shared<InventoryObject>();
        hook->ObjectToAdd->Key = "MagnetOnHook";
        E().Step();
        InventoryObjectRef item = Item(key);
        ASSERT_TRUE(Idle());
        // The gesture count runs on over the whole test, so each round compares with the value it
        // started from.
        const int refusals = FalseGestures();
        hook->OnDropObject(item);
        EXPECT_EQ(hook->DropActive, taken);
        // Drops any walk begun by the drop, so that the arrival can be called directly on the next
        // line.
        player->ClearTargets();
        hook->OnDropReached(item);
        EXPECT_EQ(Holds("MagnetOnHook"), taken);
        // An accepted magnet is used up, while a refused key stays with the player.
        EXPECT_EQ(Holds(key), !taken);
        EXPECT_EQ(hook->Usable, !taken);
        // Refusing the key must add at least one gesture over the two handler calls, and accepting
        // the magnet must add none.
        EXPECT_EQ(FalseGestures() > refusals, !taken);
        ASSERT_TRUE(Idle());
        // The magnet round leaves the hook's item behind and the key round leaves the key. Either
        // way the inventory is empty before the next round.
        if (taken)
            DropAll();
        else
            item->Destroy();
    }
}

// ---- the chair ----

TEST_F(PropsTest, TheChairIsTakenOnlyFromItsOwnMapOnceAndForGood)
{
    // Both chairs of this test share the helper, which carries the fact that the chair was taken
    // from the first to the second.
    auto* helper = engine::GameObject::Create("SaveHelper32")->AddComponent<SaveHelper32>();
    VerticeMovementMap* other = MakeLineMap("OtherMap", {20, 22, 24});
    auto* chair = Pickup<Chair>("Chair", "stool");
    // The chair starts on a map the girl is not on, so the first click must end in the gesture
    // without a walk.
    chair->Map = other;
    chair->SaveHelper = helper;
    chair->SoundHelper = Sounds("ChairSounds");
    E().Step();
    ASSERT_TRUE(Idle());
    chair->OnMouseClick();
    EXPECT_EQ(Playing(girl), "l3 - too far");
    EXPECT_NE(player->CurrentStateID(), StateID::PlayerMove);
    // The refusal gesture has to finish before the second click, which is expected to start a walk
    // at once.
    ASSERT_TRUE(Idle());

    chair->Map = map;
    chair->OnMouseClick();
    EXPECT_TRUE(chair->Active);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerMove);
    // The walk is cut short and the use is called directly, as if she had arrived.
    player->ClearTargets();
    ASSERT_TRUE(Idle());
    chair->OnUse();
    EXPECT_EQ(Count(chair->SoundHelper.Get(), "take_girl"), 1);
    // The item does not arrive within the use itself but after the short destroy time, hence the
    // wait.
    ASSERT_TRUE(StepFor([&] { return Holds("stool"); }, 2.0));
    EXPECT_TRUE(helper->ChairTaken);
    EXPECT_FALSE(chair->GetGameObject()->ActiveSelf());

    // A second chair with the same helper plays the part of a loaded game. ChairTaken is already
    // true when it starts, so it must hide itself during the first step without being touched.
    auto* loaded = Pickup<Chair>("ChairAgain", "stool");
    loaded->Map = map;
    loaded->SaveHelper = helper;
    E().Step();
    EXPECT_FALSE(loaded->GetGameObject()->ActiveSelf());
}

// ---- the cloak and the dispenser ----

TEST_F(PropsTest, TakingTheCloakEmptiesTheAutomatonsCoatSlotWithTheFormsSound)
{
    // The girl's round comes first because the cube's round changes the form and nothing here
    // changes it back.
    for (bool cubeForm : {false, true})
    {
        SCOPED_TRACE(cubeForm);
        if (cubeForm)
            BecomeCube();
        auto* automaton = AddInteractable<Automaton>("Automaton", 0, 0.5f);
        // The second slot is a control: the spider must stay visible, which shows that the coat
        // alone is hidden and not the whole set.
        automaton->Animator = Skel("AutomatonSkeleton", {{"use1", 0.5f}}, {"coat", "spider"});
        auto* cloak = Pickup<Wig>("Cloak", "Wig");
        cloak->Automaton = automaton;
        cloak->AutoSound = Sounds("AutoSounds");
        E().Step();
        ASSERT_TRUE(Idle());
        cloak->OnUse();
        EXPECT_EQ(Count(cloak->AutoSound.Get(), cubeForm ? "get_coat_cube" : "get_coat_girl"), 1);
        ASSERT_TRUE(StepFor([&] { return Holds("Wig"); }, 2.0));
        EXPECT_TRUE(Saved<bool>(automaton, "_coatTaken"));
        EXPECT_FALSE(SlotShown(automaton->Animator.Get(), "coat"));
        EXPECT_TRUE(SlotShown(automaton->Animator.Get(), "spider"));
        // Without this the first round's cloak would satisfy the second round's wait before the
        // cube had taken anything.
        DropAll();
        engine::Engine::Destroy(automaton->GetGameObject());
        E().Step();
    }
}

TEST_F(PropsTest, TheDispenserGivesItsCloakAtTheFourthUseOnly)
{
    auto* cloak = Pickup<Wig>("Cloak", "Wig");
    // The cloak is hidden from the start, so when it appears that can be put down to the machine.
    cloak->GetGameObject()->SetActive(false);
    auto* machine = AddInteractable<VendingMachine>("VendingMachine", 0, 0.5f);
    machine->Wig = cloak;
    E().Step();
    // Uses 1 to 3 leave the cloak hidden, use 4 shows it, and use 5 checks that it stays shown
    // while the count runs on.
    for (int use = 1; use <= 5; ++use)
    {
        machine->OnUse();
        EXPECT_EQ(machine->Uses, use);
        EXPECT_EQ(cloak->GetGameObject()->ActiveSelf(), use >= 4) << use;
    }
}

// ---- the wet ticket ----

TEST_F(PropsTest, TheWetTicketPlaysTheFormsTakeMarksTheGuardsTicketAndStaysAwayAfterALoad)
{
    for (bool cubeForm : {false, true})
    {
        SCOPED_TRACE(cubeForm);
        if (cubeForm)
            BecomeCube();
        // Each round makes a new guard, so his TicketTaken starts afresh and the second ticket is
        // not taken for one already gone.
        auto* guard = AddInteractable<Guardian>("Guard", 0, 0.5f);
        auto* ticket = Pickup<WetTicket>("WetTicket", "Ticket_wet");
        ticket->Animator = Skel("WetTicketSkeleton", {{"01 - idle", 1.0f, true}, {"02 - scary ticket fall", 0.5f},
                                                      {"03 - girl take ticket", 0.5f}, {"04 - cube take ticket", 0.5f}});
        ticket->Collider = ticket->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        ticket->Guardian = guard;
        ticket->SoundHelper = Sounds("WetTicketSounds");
        E().Step();
        ASSERT_TRUE(Idle());
        ticket->OnUse();
        EXPECT_EQ(Playing(ticket->Animator.Get()), cubeForm ? "04 - cube take ticket" : "03 - girl take ticket");
        EXPECT_EQ(Count(ticket->SoundHelper.Get(), cubeForm ? "take_cube" : "take_girl"), 1);
        // The item comes first and the object hides afterwards, so the two are waited for one
        // after the other.
        ASSERT_TRUE(StepFor([&] { return Holds("Ticket_wet"); }, 2.0));
        EXPECT_TRUE(guard->TicketTaken);
        ASSERT_TRUE(StepFor([&] { return !ticket->GetGameObject()->ActiveSelf(); }, 1.0));

        // The second ticket is linked to the first through the guard. His TicketTaken is what
        // tells it, as it starts, that it has been taken and must hide.
        auto* loaded = Pickup<WetTicket>("WetTicketAgain", "Ticket_wet");
        loaded->Guardian = guard;
        E().Step();
        EXPECT_FALSE(loaded->GetGameObject()->ActiveSelf());
        DropAll();
        engine::Engine::Destroy(guard->GetGameObject());
        E().Step();
    }
}

// ---- the passage between walk maps ----

TEST_F(PropsTest, ThePassageSwitchesTheMapOntoTheNearerEndOfItsEdgeAndWalksOn)
{
    struct Case
    {
        float edgeT;
        int vertex;
        const char* newPut;
        const char* put;
    };
    // Edge 1 joins vertices 1 and 2. At 0.2 the player belongs to vertex 1 and at 0.8 to vertex 2,
    // while the exact middle, 0.5, goes to vertex 1. The middle row also leaves the new animation
    // empty, which must keep the old "put_low".
    const Case cases[] = {{0.2f, 1, "put_high", "put_high"}, {0.5f, 1, "", "put_low"}, {0.8f, 2, "put_high", "put_high"}};
    VerticeMovementMap* upper = MakeLineMap("Upper", {30, 32, 34});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.edgeT);
        // The previous round ended on the upper map, from which the passage cannot be clicked, so
        // the player's map is put back first.
        input->CurrentMap = map;
        auto* place = AddInteractable<HandObjectPlaceLightup>("Place", 0, 0.2f);
        place->NewPutAnimation = "put_low";
        auto* passage = AddInteractable<PenroseMove>("Passage", 0, 0.5f);
        passage->MapToSet = upper;
        passage->EdgeToSet = upper->EdgeAt(1);
        passage->EdgeTToSet = c.edgeT;
        // Differs from each EdgeTToSet in the table, so the test can tell the place where the
        // player is put from the place she then walks to.
        passage->TargetTToSet = 0.3f;
        passage->PlaceToChange = place;
        passage->NewPut = c.newPut;
        E().Step();
        ASSERT_TRUE(Idle());
        passage->OnUse();
        EXPECT_EQ(input->CurrentMap.Get(), upper);
        EXPECT_EQ(upper->CurrentPlayerEdge, 1);
        EXPECT_EQ(upper->CurrentPlayerVertice, c.vertex);
        EXPECT_EQ(player->TargetEdge, 1);
        EXPECT_FLOAT_EQ(player->TargetEdgeT, 0.3f);
        EXPECT_EQ(place->NewPutAnimation, c.put);
        player->ClearTargets();
        ASSERT_TRUE(Idle());

        // From the other map the passage is not there to click.
        passage->OnMouseClick();
        EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
        engine::Engine::Destroy(passage->GetGameObject());
        engine::Engine::Destroy(place->GetGameObject());
        E().Step();
    }
}

// ---- the trampoline's push ----

TEST_F(PropsTest, TheGirlPushesTheTrampolineTheCubeIsRefusedAndALoadMidPushIsUsable)
{
    auto* batut = AddInteractable<Batut>("Batut", 0, 0.5f);
    // Written before the first step, so the trampoline starts with the unusable state a save would
    // have kept. It has to free itself, since the push that would have done so is no longer
    // running.
    Restore(batut, "Usable", false);
    E().Step();
    EXPECT_TRUE(batut->Usable) << "a save taken during the push";
    ASSERT_TRUE(Idle());
    batut->OnMouseClick();
    player->ClearTargets();
    ASSERT_TRUE(Idle());
    batut->OnUse();
    EXPECT_EQ(Playing(girl), "l3 - batut move");
    EXPECT_FALSE(batut->Usable);
    // The trampoline is locked for the length of the push and frees itself when the push is over.
    ASSERT_TRUE(StepFor([&] { return batut->Usable; }, 1.0));

    BecomeCube();
    ASSERT_TRUE(Idle());
    const int refusals = FalseGestures();
    batut->OnMouseClick();
    // The cube is turned away at the click already, so the object does not become the active one.
    // The use is then called directly to check that it refuses as well.
    EXPECT_FALSE(batut->Active);
    batut->OnUse();
    EXPECT_GT(FalseGestures(), refusals);
    EXPECT_TRUE(batut->Usable);
}

// ---- a jump point ----

class JumpPointTest : public PropsTest
{
protected:
    // Everything the jump point refers to is created and wired before the single step at the end,
    // so the point starts with its references in place.
    void SetUp() override
    {
        PropsTest::SetUp();
        hud = engine::GameObject::Create("HUD")->AddComponent<GameplayUIManager>();
        // The samurai is only read for his catch switch: his object never starts.
        auto* samuraiObject = engine::GameObject::Create("Samurai");
        // Switched off before the component is added, so there is no moment with an active
        // Patroller.
        samuraiObject->SetActive(false);
        samurai = samuraiObject->AddComponent<Patroller>();
        trampoline = engine::GameObject::Create("Trampoline")->AddComponent<Trampoline>();
        point = AddInteractable<JumpPoint>("JumpPoint", 0, 0.5f);
        // The sounds are numbered one higher than the index: point 2 asks for "jump_3" and
        // "landing_3", while the trampoline is given the plain 2.
        point->Index = 2;
        point->AnimationStr = "batut_up";
        point->AnimationDownStr = "batut_down";
        point->Animator = Skel("TrampolineSkeleton", {{"01 - idle", 1.0f}, {"02 - girl jump", 0.8f}, {"03 - girl landing", 0.8f}});
        point->Patroller = samurai;
        point->Trampoline = trampoline;
        point->SoundHelper = Sounds("JumpSounds");
        E().Step();
        ASSERT_TRUE(Idle());
    }
    GameplayUIManager* hud = nullptr;
    Patroller* samurai = nullptr;
    Trampoline* trampoline = nullptr;
    JumpPoint* point = nullptr;
};

TEST_F(JumpPointTest, TheGirlIsSafeFromTheJumpUpToTheEndOfTheJumpDown)
{
    point->OnUse();
    EXPECT_EQ(Playing(girl), "l3 - batut up");
    EXPECT_FALSE(samurai->CanCatchPlayer);
    EXPECT_TRUE(hud->BlockHint);
    EXPECT_FALSE(point->Usable);
    EXPECT_EQ(Count(point->SoundHelper.Get(), "jump_3"), 1);
    // She counts as being on top only when the jump has ended, so this is waited for, whereas
    // catching is already switched off at the take-off.
    ASSERT_TRUE(StepFor([&] { return trampoline->PlayerOnTop; }, 1.5));
    EXPECT_EQ(trampoline->PointIndex, 2);
    EXPECT_TRUE(point->Usable);
    EXPECT_EQ(Playing(girl), "l3 - batut idle");
    StepSeconds(1.2);
    EXPECT_EQ(Playing(girl), "l3 - batut idle") << "she keeps bouncing";
    EXPECT_FALSE(samurai->CanCatchPlayer);

    // With the girl on top, the click itself starts the way down, with no walk and no separate
    // use.
    point->OnMouseClick();
    EXPECT_TRUE(Saved<bool>(point, "_jumpDown"));
    EXPECT_EQ(Playing(girl), "l3 - batut down");
    EXPECT_EQ(Count(point->SoundHelper.Get(), "landing_3"), 1);
    EXPECT_FALSE(samurai->CanCatchPlayer);
    ASSERT_TRUE(StepFor([&] { return !trampoline->PlayerOnTop; }, 1.5));
    // Catching and hints come back together with the end of the landing. Earlier, the samurai
    // could catch her in the air.
    EXPECT_TRUE(samurai->CanCatchPlayer);
    EXPECT_FALSE(hud->BlockHint);
    EXPECT_TRUE(point->Usable);
    EXPECT_FALSE(Saved<bool>(point, "_jumpDown"));
}

TEST_F(JumpPointTest, NoJumpUpDuringACatchOrWhileTheGirlIsAlreadyUp)
{
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"catch under way", [this] { input->DontContinue = true; }},
        {"already on top", [this] { trampoline->PlayerOnTop = true; }},
    };
    for (const auto& [why, set] : cases)
    {
        SCOPED_TRACE(why);
        // Both flags are cleared before one is set, so each case has a single reason for the
        // refusal. Otherwise the first case's flag would hide a missing check in the second.
        input->DontContinue = false;
        trampoline->PlayerOnTop = false;
        set();
        point->OnUse();
        // A refusal must leave no half-begun jump behind: the point stays usable, catching and
        // hints stay on, and no sound is asked for. In the second case catching is still on
        // because the flag was set by hand, without a jump.
        EXPECT_TRUE(point->Usable);
        EXPECT_TRUE(samurai->CanCatchPlayer);
        EXPECT_FALSE(hud->BlockHint);
        EXPECT_EQ(Count(point->SoundHelper.Get(), "jump_3"), 0);
    }
}

} // namespace
} // namespace location3_tests
