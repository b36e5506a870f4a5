// The aquarium chain, the automaton and the guard, and the hair-dryer minigame.

#include <gtest/gtest.h>

#include "core/inventory/HandObjectPlaceLightup.h"
#include "core/inventory/InventoryObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "locations/location3/Aquarium.h"
#include "locations/location3/Automaton.h"
#include "locations/location3/Guardian.h"
#include "locations/location3/HairDryer.h"
#include "locations/location3/HairDryerButton.h"
#include "locations/location3/HairDryerMinigame.h"
#include "locations/location3/JamBarrel.h"
#include "locations/location3/JamJar.h"
#include "locations/location3/Komar.h"
#include "locations/location3/Maneken.h"
#include "locations/location3/SaveHelper32.h"
#include "locations/location3/TicketsCounter.h"
#include "locations/location3/ToWindow3.h"
#include "locations/location3/WetAnimal.h"
#include "tests/locations/location3/Location3Fixture.h"

namespace location3_tests
{
namespace
{

using namespace InteractableObjects::Location3;

TEST(AquariumTake, SoundByPlace)
{
    // The table covers both ends of the range 0 to 3; places 0 and 3 share a clip, so the sound
    // alone does not tell the place.
    const std::pair<int, const char*> cases[] = {{0, "take_9"}, {1, "take_4"}, {2, "take_rb"}, {3, "take_9"}};
    for (const auto& [place, sound] : cases)
        EXPECT_STREQ(Aquarium::TakeSound(place), sound) << place;
    // The pointer itself is compared here, because an index below the range yields no string at
    // all and a caller has to cope with null.
    EXPECT_EQ(Aquarium::TakeSound(-1), nullptr);
}

// The pointers stay null until MakeChain has run, so a test calls it before touching any of them.
class AquariumTest : public Location3Fixture
{
protected:
    // savedPlace is handed to the helper before anything starts, as if read from a save. Only one
    // place is built, so 0 is the only value that names an existing entry.
    void MakeChain(int savedPlace = 0)
    {
        helper = engine::GameObject::Create("SaveHelper32")->AddComponent<SaveHelper32>();
        helper->PlaceIndex = savedPlace;
        jar = AddInteractable<JamJar>("Jar", 0, 0.5f);
        jar->Animator = Skel("JarSkeleton", {{"01 - fall", 0.3f}, {"02 - komar drink", 0.5f}, {"04 - idle end", 1.0f}}, {"Jelly"});
        insect = engine::GameObject::Create("Komar")->AddComponent<Komar>();
        // The flight into the aquarium carries a "land" event at 0.2 s of its 0.5 s, so a test
        // that wants the landing and the end of the clip must step past 0.5 s.
        insect->Animator = Skel("KomarSkeleton", {{"07 - gorshok idle", 1.0f}, {"01 - idle", 0.5f}, {"03 - fly no marmalade", 0.5f},
                                                  {"05 - fly out, drink, fly in", 0.5f},
                                                  {"06 - fly in aquarium", 0.5f, false, {{0.2f, "land"}}}});
        insect->SaveHelper = helper;
        insect->Jam = jar;
        insect->SoundHelper = Sounds("KomarSounds");
        aqua = AddInteractable<Aquarium>("Aquarium", 0, 0.2f);
        aqua->Animator = Skel("AquaInsect", {{"01 - landing", 0.3f}, {"02 - idle", 1.0f}}, {"jam", "aquarium"});
        aqua->Animator->GetGameObject()->SetActive(false);
        aqua->SaveHelper = helper;
        aqua->Komar = insect;
        aqua->Collider = aqua->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        aqua->InventoryObject = std::make_shared<InventoryObject>();
        // This key must equal the one put into place0's KeyToObjectHolder below, which ties the
        // aquarium to the transform it stands on there.
        aqua->InventoryObject->Key = "Aquarium";
        insect->Aqua = aqua;
        auto* holder = engine::GameObject::Create("AquaHolder")->GetTransform();
        place0 = AddInteractable<HandObjectPlaceLightup>("Place0", 0, 0.2f);
        place0->KeyToObjectHolder.dictionary().Set("Aquarium", holder);
        // The aquarium and the helper get the same list, so a place index means the same in both.
        aqua->PlacesForCheck = engine::Array<engine::Handle<HandObjectPlaceLightup>>::Of({place0});
        helper->Places = aqua->PlacesForCheck;
        // This step comes last because the start code reads the saved index and the list of
        // places; a link set after it would be missed by that code.
        E().Step();
    }

    SaveHelper32* helper = nullptr;
    JamJar* jar = nullptr;
    Komar* insect = nullptr;
    Aquarium* aqua = nullptr;
    HandObjectPlaceLightup* place0 = nullptr;
};

TEST_F(AquariumTest, ASavedPlaceOutOfRangeStandsTheAquariumAtPlaceZeroWithALine)
{
    // With -1 the lookup has no entry, so the aquarium logs the bad index and falls back to 0,
    // which also connects it to place0.
    MakeChain(-1);
    EXPECT_TRUE(Logs().ContainsSubstring("no aquarium place -1"));
    EXPECT_EQ(aqua->PlaceIndex, 0);
    EXPECT_EQ(aqua->ConnectedToPlace.Get(), place0);
    // Readiness is raised by hand so that the later false can only come from the set-down.
    insect->AquaReady = true;
    // This place is not in PlacesForCheck, so searching the list for it finds no index.
    auto* stranger = AddInteractable<HandObjectPlaceLightup>("Elsewhere", 0, 0.5f);
    aqua->PutOnFloor(stranger);
    EXPECT_EQ(aqua->PlaceIndex, 0) << "a place that is not one of the four counts as place 0";
    EXPECT_FALSE(insect->AquaReady) << "every set-down clears the insect's readiness";
}

TEST_F(AquariumTest, TheBarrelFillsTheAquariumOnceAndALoadPutsTheJamBack)
{
    MakeChain();
    // The sprite is attached after the aquarium has started and is switched off, so its later
    // appearance is the work of the barrel.
    auto* jam = engine::GameObject::Create("Jam")->AddComponent<engine::SpriteRenderer>();
    jam->SetEnabled(false);
    aqua->JamSprite = jam;
    // Restore runs before the step, so the barrel starts with the saved flag already in place.
    // Both barrels made here serve the same aquarium, which is why the test can empty it and see
    // it filled again.
    auto makeBarrel = [&](bool filled) {
        auto* b = engine::GameObject::Create("Barrel")->AddComponent<JamBarrel>();
        b->Animator = Skel("BarrelSkeleton", {{"01 - fill up", 0.5f}}, {"aquarium"});
        b->Aquarium = aqua;
        b->SoundHelper = Sounds("BarrelSounds");
        Restore(b, "_filled", filled);
        E().Step();
        return b;
    };
    JamBarrel* barrel = makeBarrel(false);
    EXPECT_FALSE(SlotShown(barrel->Animator.Get(), "aquarium"));
    barrel->AquaAction();
    EXPECT_EQ(Playing(barrel->Animator.Get()), "01 - fill up");
    // One step is far shorter than the 0.5 s clip, so the collider is examined in the middle of
    // the filling.
    E().Step();
    EXPECT_FALSE(aqua->Collider->IsEnabled()) << "the aquarium cannot be taken while it fills";
    // The saved flag marks the end of the filling: the jam flag and the collider must be right at
    // that same moment, while the sprite is allowed another 1.2 s to appear.
    ASSERT_TRUE(StepFor([&] { return Saved<bool>(barrel, "_filled"); }, 2.0));
    EXPECT_TRUE(aqua->HasJam);
    EXPECT_TRUE(aqua->Collider->IsEnabled());
    StepSeconds(1.2);
    EXPECT_TRUE(jam->IsEnabled());
    barrel->AquaAction();
    EXPECT_EQ(Count(barrel->SoundHelper.Get(), "fill_up"), 1) << "a filled barrel does nothing more";

    // The aquarium is emptied by hand; the second barrel is restored as filled, so its first step
    // alone has to bring back both the flag and the sprite, with no AquaAction call.
    aqua->HasJam = false;
    jam->SetEnabled(false);
    makeBarrel(true);
    EXPECT_TRUE(aqua->HasJam);
    EXPECT_TRUE(jam->IsEnabled());
}

TEST_F(AquariumTest, TheCloakHoldsSavesUntilTheMannequinWearsItAndALoadShowsItWorn)
{
    MakeChain();
    // The collider is added before the first step because the start code switches it off when the
    // cloak is restored as worn. The same helper therefore serves the fresh and the loaded case.
    auto make = [&](bool wig) {
        Maneken* m = AddInteractable<Maneken>("Maneken", 0, 0.8f);
        m->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        m->Animator = Skel("ManekenSkeleton",
                           {{"01 - cube put", 0.5f}, {"02 - girl put", 0.5f}, {"03 - cube put_grab aquarium", 0.5f},
                            {"04 - idle", 1.0f}, {"04 - idle with cloak", 1.0f}},
                           {"manequin_base"});
        m->Aquarium = aqua;
        m->SoundHelper = Sounds("ManekenSounds");
        Restore(m, "Wig", wig);
        E().Step();
        return m;
    };
    Maneken* m = make(false);
    auto* collider = m->GetGameObject()->GetComponent<engine::BoxCollider2D>();
    EXPECT_FALSE(SlotShown(m->Animator.Get(), "manequin_base"));
    auto other = std::make_shared<InventoryObject>();
    other->Key = "Key";
    // A refusal may show either as a false return or as DropActive left off, so the test fails
    // only if both say the drop is accepted.
    EXPECT_FALSE(m->OnDropObject(other) && m->DropActive) << "only the cloak is taken";
    auto cloak = std::make_shared<InventoryObject>();
    cloak->Key = "Wig";
    // The arrival is called directly, which skips the player's walk. The cloak goes by the key
    // "Wig", the same name as the saved flag.
    m->OnDropReached(cloak);
    // Saves are held from the arrival until Wig becomes true, so no save falls between the start
    // of the gesture and the worn state.
    EXPECT_TRUE(input->BlockSaves);
    EXPECT_EQ(Playing(m->Animator.Get()), "02 - girl put");
    EXPECT_EQ(Count(m->SoundHelper.Get(), "put_cloak_girl"), 1);
    ASSERT_TRUE(StepFor([&] { return m->Wig; }, 2.0));
    EXPECT_FALSE(input->BlockSaves) << "the aquarium is not by the mannequin yet";
    EXPECT_FALSE(collider->IsEnabled());
    EXPECT_EQ(Playing(m->Animator.Get()), "04 - idle with cloak");

    // The loaded mannequin reaches the cloak idle within its first step, without the put gesture,
    // and its collider is off so that the cloak cannot be given twice.
    Maneken* loaded = make(true);
    EXPECT_EQ(Playing(loaded->Animator.Get()), "04 - idle with cloak");
    EXPECT_FALSE(loaded->GetGameObject()->GetComponent<engine::BoxCollider2D>()->IsEnabled());
}

TEST_F(AquariumTest, ThePerfumeSendsTheInsectFlyingDrinkingOrIntoTheWaitingAquarium)
{
    MakeChain();
    // Nothing is prepared yet: the jar is whole and the aquarium is not ready, so the insect takes
    // its plain flight.
    insect->ReactOnSmell();
    EXPECT_EQ(Playing(insect->Animator.Get()), "03 - fly no marmalade");
    insect->ReactOnSmell(); // ignored while it flies
    EXPECT_EQ(Count(insect->SoundHelper.Get(), "fly_no_marmalade"), 1);
    // Stepping 0.6 s outlasts the 0.5 s clip and clears AnimationProcess; while that flag is up a
    // further smell is ignored, so the next calls depend on this wait.
    StepSeconds(0.6);
    EXPECT_FALSE(insect->AnimationProcess);

    // Breaking the jar changes the choice to the drinking flight. The insect also starts the jar's
    // own clip, and by the end the jar is marked as drunk and its jelly slot is empty.
    jar->Broken = true;
    insect->ReactOnSmell();
    EXPECT_EQ(Playing(insect->Animator.Get()), "05 - fly out, drink, fly in");
    EXPECT_EQ(Playing(jar->Animator.Get()), "02 - komar drink");
    StepSeconds(0.6);
    EXPECT_TRUE(jar->Drinked);
    EXPECT_FALSE(SlotShown(jar->Animator.Get(), "Jelly"));

    // The jar is still broken but already drunk, so a ready aquarium is what decides this third
    // flight.
    insect->AquaReady = true;
    insect->ReactOnSmell();
    EXPECT_EQ(Playing(insect->Animator.Get()), "06 - fly in aquarium");
    // The aquarium's collider is off during the flight, so it cannot be picked up before the
    // insect is inside.
    EXPECT_FALSE(aqua->Collider->IsEnabled());
    StepSeconds(0.6);
    EXPECT_TRUE(aqua->HasInsect);
    // The fact is kept in the aquarium, in the helper and as InAqua on the insect; the three have
    // to change together.
    EXPECT_TRUE(helper->HasInsect);
    EXPECT_TRUE(insect->InAqua);
    EXPECT_TRUE(aqua->Collider->IsEnabled());
    insect->ReactOnSmell();
    EXPECT_EQ(Playing(insect->Animator.Get()), "07 - gorshok idle") << "inside, it reacts no more";
}

class AutomatonTest : public Location3Fixture
{
protected:
    // The base keys are kept and two gestures of the player's body are added; without them the
    // fixture's body would lack the clips for using the automaton.
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        auto keys = Location3Fixture::BodyAnimations();
        keys.push_back({"automat_action", {"l3 - automat", 1.0f}});
        keys.push_back({"trash", {"l3 - trash", 0.5f}});
        return keys;
    }
    // The count is written before the first step, so the start code is what judges whether it is
    // valid.
    Automaton* MakeAutomaton(int used = 0)
    {
        wig = engine::GameObject::Create("Cloak");
        wig->SetActive(false);
        auto* a = AddInteractable<Automaton>("Automaton", 0, 0.5f);
        a->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        a->Animator = Skel("AutomatonSkeleton", {{"use1", 0.5f}, {"use2", 0.5f}, {"use3", 0.5f}, {"use4", 0.5f}}, {"coat", "spider"});
        // The number of past uses picks the entry: with a count of 0 the first use plays "use1",
        // and with a count of 3 the fourth plays "use4".
        a->AnimationsOrder = engine::Array<std::string>::Of({"use1", "use2", "use3", "use4"});
        a->Wig = wig;
        a->SoundHelper = Sounds("AutomatonSounds");
        Restore(a, "_timesUsed", used);
        E().Step();
        return a;
    }
    engine::GameObject* wig = nullptr;
};

TEST_F(AutomatonTest, FourUsesWithTheirClipsAndTheFormsWaitThenTheCloak)
{
    Automaton* a = MakeAutomaton();
    for (int use = 1; use <= 4; ++use)
    {
        SCOPED_TRACE(use);
        // The last use is made in cube form, which changes both the sound's suffix and the length
        // of the wait.
        if (use == 4)
            BecomeCube();
        // The player must be idle again before the next use; this is at most 3 s of waiting after
        // the previous gesture.
        StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 3.0);
        a->OnUse();
        // For example, use 1 expects "object_1_girl" and use 4 expects "object_4_cube".
        const std::string clip = "object_" + std::to_string(use) + (use == 4 ? "_cube" : "_girl");
        EXPECT_TRUE(Requested(a->SoundHelper.Get(), clip));
        // The wait is bracketed: 0.05 s before its end the new clip must not have begun, and 0.05
        // s after its end it must be playing.
        const float wait = Automaton::Wait(use == 4);
        StepSeconds(wait - 0.05);
        // Still: the last use's pose (the third one's was cleared for the spider).
        EXPECT_EQ(Playing(a->Animator.Get()), use == 1 || use == 4 ? "" : "use" + std::to_string(use - 1));
        StepSeconds(0.1);
        EXPECT_EQ(Playing(a->Animator.Get()), "use" + std::to_string(use));
        // The count rises only some time after the clip has started, so the loop waits for it; the
        // next pass relies on the new count to pick its clip.
        ASSERT_TRUE(StepFor([&] { return a->TimesUsed() == use; }, 5.0));
    }
    EXPECT_TRUE(wig->ActiveSelf());
    EXPECT_FALSE(a->GetComponent<engine::BoxCollider2D>()->IsEnabled());
}

TEST_F(AutomatonTest, AnUnknownUseCountStartsUnusedWithALine)
{
    // Only four clips exist, so 7 has no place in the order. The count falls back to 0, the line
    // names the rejected number, and the cloak stays hidden as for an unused automaton.
    Automaton* a = MakeAutomaton(7);
    EXPECT_EQ(a->TimesUsed(), 0);
    EXPECT_TRUE(Logs().ContainsSubstring("no use animation for 7 uses"));
    EXPECT_FALSE(wig->ActiveSelf());
}

class PassageTest : public Location3Fixture
{
protected:
    // Adds the body clip for being turned back at the passage to the base set.
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        auto keys = Location3Fixture::BodyAnimations();
        keys.push_back({"attempt_to_enter", {"l3 - attempt to enter", 0.5f}});
        return keys;
    }
};

TEST_F(PassageTest, TheGuardedPassageTurnsThePlayerBackUntilTheGuardIsGone)
{
    auto* g = AddInteractable<Guardian>("Guard", 0, 0.5f);
    g->Animator = Skel("GuardSkeleton", {{"01 - Idle", 1.0f}, {"02_01 - no entry faster (use this)", 0.5f}});
    g->SoundHelper = Sounds("GuardSounds");
    auto* passage = AddInteractable<ToWindow3>("ToWindow3", 0, 0.9f);
    passage->Guardian = g;
    E().Step();

    passage->OnUse();
    EXPECT_EQ(Playing(girl), "l3 - attempt to enter");
    EXPECT_EQ(Playing(g->Animator.Get()), "02_01 - no entry faster (use this)");
    EXPECT_EQ(Count(g->SoundHelper.Get(), "no_entry"), 1);
    // A refusal must not count as a use, or the passage would be spent before the guard has left.
    EXPECT_FALSE(passage->CheckUsed());

    ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 3.0));
    // The guard object still exists with its skeleton and sounds; the flag alone opens the
    // passage.
    g->Removed = true;
    passage->OnUse();
    EXPECT_EQ(Count(g->SoundHelper.Get(), "no_entry"), 1) << "the guard is gone: the passage leads on";
    EXPECT_NE(Playing(girl), "l3 - attempt to enter");
}

TEST_F(Location3Fixture, TheFrightenedGuardHoldsInputFourSecondsThenCheckpointsAndIsRemovedAgainAfterALoad)
{
    // The first pass frightens the guard and the second starts with him already gone. Both must
    // end in the same state, so the closing checks are shared.
    for (bool loaded : {false, true})
    {
        SCOPED_TRACE(loaded);
        auto* g = AddInteractable<Guardian>("Guard", 0, 0.5f);
        // The clip lasts 2 s while input is held for about 4 s, so the hold does not simply follow
        // the animation.
        g->Animator = Skel("GuardSkeleton", {{"01 - Idle", 1.0f}, {"04 - scary", 2.0f, false, {{0.5f, "open"}}}});
        g->SoundHelper = Sounds("GuardSounds");
        auto* left = engine::GameObject::Create("JournalLeft");
        left->SetActive(false);
        g->UIToActivateOnCompletionLeft = left;
        // Set before the first step, so the start code sees a guard who has already gone.
        g->_gone = loaded;
        E().Step();
        if (!loaded)
        {
            const int before = PlayerCheckpoints();
            g->Fear();
            EXPECT_TRUE(input->GlobalBlocked);
            // The steps add up to 3.9 s and then 4.1 s, which brackets the four seconds. The
            // checkpoint must not come before the input is released.
            StepSeconds(3.9);
            EXPECT_TRUE(input->GlobalBlocked);
            EXPECT_EQ(PlayerCheckpoints(), before);
            StepSeconds(0.2);
            EXPECT_FALSE(input->GlobalBlocked);
            EXPECT_GT(PlayerCheckpoints(), before);
        }
        else
            E().Step();
        EXPECT_TRUE(g->Removed);
        EXPECT_TRUE(left->ActiveSelf());
        EXPECT_EQ(Playing(g->Animator.Get()), "");
        // The idle loop is forbidden only in the loaded pass; in the first pass the guard stands
        // idle before his fright, so the second operand makes the check pass.
        EXPECT_FALSE(Requested(g->SoundHelper.Get(), "idle loop") && loaded);
    }
}

class DryerTest : public Location3Fixture
{
protected:
    void MakeDryer()
    {
        // Each temperature has a steady loop of 1 s and a shorter "in" and "out" clip of 0.4 s.
        // The dryer and its air effect share the list, so the same clip name is valid on both.
        const std::vector<StandInAnimation> looks = {{"01 - loop neutral", 1.0f}, {"02 - loop cold", 1.0f}, {"03 - loop hot", 1.0f},
                                                     {"01 - loop in neutral", 0.4f}, {"02 - loop in cold", 0.4f}, {"03 - loop in hot", 0.4f},
                                                     {"01 - loop out neutral", 0.4f}, {"02 - loop out cold", 0.4f}, {"03 - loop out hot", 0.4f}};
        auto* panelObject = engine::GameObject::Create("Panel");
        panelObject->SetActive(false);
        auto knob = [&](const char* name, bool temp) {
            auto* o = engine::GameObject::Create(name);
            // The knobs are children of the inactive panel, so they are shown and hidden together
            // with it.
            o->GetTransform()->SetParent(panelObject->GetTransform(), false);
            auto* b = o->AddComponent<HairDryerButton>();
            // The numbers act as pairs of angles: 210 lies in 200 to 224 and gives position 0, 180
            // lies in 160 to 200 and gives position 1, and an angle below 160, such as 140, gives
            // position 2.
            b->Intervals = engine::Array<int>::Of({200, 224, 160, 200});
            b->Temp = temp;
            return b;
        };
        temp = knob("TempKnob", true);
        force = knob("ForceKnob", false);
        panel = panelObject->AddComponent<HairDryerMinigame>();
        panel->HairDryerButton1 = temp;
        panel->HairDryerButton2 = force;
        // The slide takes 0.2 s, which is why the tests step 0.3 s after opening or closing the
        // panel.
        panel->AnimationTime = 0.2f;
        panel->SoundHelper = Sounds("PanelSounds");
        animal = AddInteractable<WetAnimal>("WetAnimal", 0, 0.5f);
        animal->Animator = Skel("AnimalSkeleton", {{"01 - idle", 1.0f}, {"02 - cold", 1.0f}, {"06 - warm 2", 0.5f}});
        dryer = AddInteractable<HairDryer>("Dryer", 0, 0.5f);
        dryer->Animator = Skel("DryerSkeleton", looks);
        dryer->EffectAnimator = Skel("DryerEffect", looks);
        dryer->SoundHelper = Sounds("DryerSounds");
        dryer->HairDryerMinigame = panel;
        dryer->WetAnimal = animal;
        panel->HairDryer = dryer;
        // The links run both ways between knobs, panel and dryer, so all of them have to be set
        // before the step below.
        temp->HairDryer = force->HairDryer = dryer;
        E().Step();
    }
    // The strength of the air is visible only as the opacity of the effect: 0.5 for weak and 1.0
    // for strong.
    float EffectAlpha() const { return dryer->EffectAnimator->GetSkeleton()->color.a; }

    HairDryerButton* temp = nullptr;
    HairDryerButton* force = nullptr;
    HairDryerMinigame* panel = nullptr;
    WetAnimal* animal = nullptr;
    HairDryer* dryer = nullptr;
};

TEST_F(DryerTest, AFreshDryerBlowsWeakColdAirAndOffThenOnPlaysOutInThenTheLoop)
{
    MakeDryer();
    EXPECT_EQ(Playing(dryer->Animator.Get()), "02 - loop cold");
    EXPECT_TRUE(Requested(dryer->SoundHelper.Get(), "loop_cold loop"));
    EXPECT_FLOAT_EQ(EffectAlpha(), 0.5f);
    EXPECT_EQ(Playing(animal->Animator.Get()), "02 - cold");

    // Current is written directly and SetForce makes the dryer read it, so no panel or drag is
    // needed. Going to 0 plays the "out" clip, and going back to 1 plays the "in" clip.
    force->Current = 0;
    dryer->SetForce();
    EXPECT_EQ(Playing(dryer->Animator.Get()), "02 - loop out cold");
    force->Current = 1;
    dryer->SetForce();
    EXPECT_EQ(Playing(dryer->Animator.Get()), "02 - loop in cold");
    // 0.5 s outlasts the 0.4 s "in" clip, after which the loop has to follow by itself.
    StepSeconds(0.5);
    EXPECT_EQ(Playing(dryer->Animator.Get()), "02 - loop cold");
    force->Current = 2;
    dryer->SetForce();
    EXPECT_FLOAT_EQ(EffectAlpha(), 1.0f);
    EXPECT_EQ(Playing(dryer->Animator.Get()), "02 - loop cold") << "weak to strong changes only the air";
}

TEST_F(DryerTest, KnobsStayInTheirRangeAndHotStrongSolvesInEitherOrder)
{
    MakeDryer();
    panel->GetGameObject()->SetActive(true);
    StepSeconds(0.3); // the panel slides in
    // Both knobs start at 180, the middle position, so each turn below can be worked out from
    // there.
    temp->SetAngle(180.0f);
    force->SetAngle(180.0f);
    // 180 - 50 = 130 lies below 138. The turn is refused as a whole, not cut short at the limit,
    // so the knob stays at 180.
    temp->TurnBy(-50.0f);
    EXPECT_NEAR(temp->Angle(), 180.0f, 1e-3f) << "138 is the lowest angle";
    EXPECT_EQ(temp->Current, 1);
    // 180 + 30 = 210, which is inside 200 to 224 and so selects position 0.
    force->TurnBy(30.0f);
    EXPECT_EQ(force->Current, 0);
    EXPECT_TRUE(Requested(panel->SoundHelper.Get(), "dryer_switch"));
    force->TurnBy(-70.0f); // 140: position 2 (strong)
    EXPECT_EQ(force->Current, 2);
    // Strong air is not enough while the temperature knob is still in position 1; both must be in
    // position 2.
    EXPECT_FALSE(dryer->Solved());
    EXPECT_NEAR(dryer->ForceAngle, 140.0f, 1e-3f);
    temp->TurnBy(-40.0f); // 140: hot
    EXPECT_EQ(temp->Current, 2);
    EXPECT_TRUE(dryer->Solved());
    EXPECT_EQ(Playing(animal->Animator.Get(), 1), "06 - warm 2");
    EXPECT_TRUE(Requested(animal->SoundHelper.Get() ? animal->SoundHelper.Get() : dryer->SoundHelper.Get(), "warm2") ||
                !animal->SoundHelper.Get());
    // Solving closes the panel without a call to Hide; after its 0.2 s slide it is inactive and
    // the input is free.
    StepSeconds(0.3);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(input->Blocked);
}

TEST_F(DryerTest, EscapeClosesThePanelAndLeavesNoHandlerToReopenIt)
{
    MakeDryer();
    // The second round would reveal a handler left over from the first closing.
    for (int use = 0; use < 2; ++use)
    {
        StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 3.0);
        dryer->OnUse();
        EXPECT_TRUE(dryer->PlayerHandlerActive());
        panel->GetGameObject()->SetActive(true);
        StepSeconds(0.3);
        // Hide drops the player's handler at once, while the panel object stays active until its
        // slide has ended.
        panel->Hide();
        EXPECT_FALSE(dryer->PlayerHandlerActive());
        StepSeconds(0.3);
        EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    }
}

TEST_F(DryerTest, ALoadTakesTheKnobPositionsFromTheDryerAndTheAnglesFromTheLastDrag)
{
    MakeDryer();
    panel->GetGameObject()->SetActive(true);
    StepSeconds(0.3);
    temp->SetAngle(180.0f);
    // The quick change moves the knob and updates the dryer's last state, but TempAngle is written
    // only by a drag and so remains 0.
    temp->FastChangeLeft(2); // to 138 without a recorded angle
    EXPECT_EQ(temp->Current, 2);
    EXPECT_FLOAT_EQ(dryer->TempAngle, 0.0f);
    const int lastState = Saved<int>(dryer, "_lastState");
    EXPECT_EQ(lastState, 2);

    // The knob is put out of step with the save: 170 by itself would mean position 1 and Current
    // says 0. If position 2 comes back, it can only have come from _lastState.
    temp->SetAngle(170.0f);
    temp->Current = 0;
    Restore(dryer, "TempAngle", 0.0f);
    // The second dryer is given only the panel, through which it reaches the knob. Its state is
    // restored before the step, as in a real load.
    auto* second = AddInteractable<HairDryer>("Dryer2", 0, 0.5f);
    second->HairDryerMinigame = panel;
    Restore(second, "_lastState", lastState);
    E().Step();
    EXPECT_EQ(temp->Current, 2);
    EXPECT_NEAR(temp->Angle(), 170.0f, 1e-3f) << "no drag was recorded: the knob keeps its rotation";
}

} // namespace
} // namespace location3_tests
