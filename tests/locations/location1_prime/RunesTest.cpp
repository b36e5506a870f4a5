/*
 * Tests the three runes and the stone that counts them, the covering of the monster's flower with
 * a pot, and the stopping of a centrifuge. MakeScreen links the cutscene controller, stone and
 * runes. MakeMonster builds on those objects, so it has to run after MakeScreen. Tests place the
 * player or saved flags first, then click or drop, and check in timed steps which effects come at
 * once and which wait for an animation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/movement/AnMovementMainObject.h"
#include "core/movement/AnMovementPlace.h"
#include "engine/physics/BoxCollider2D.h"
#include "locations/location1_prime/Cutscene15.h"
#include "locations/location1_prime/Maze.h"
#include "locations/location1_prime/Monster.h"
#include "locations/location1_prime/PotAnimal.h"
#include "locations/location1_prime/RotatingMechanism.h"
#include "locations/location1_prime/SaveHelper1_5.h"
#include "locations/location1_prime/Symbol.h"
#include "tests/locations/location1_prime/PrimeFixture.h"

namespace prime_tests
{
namespace
{

class RunesTest : public PrimeFixture
{
protected:
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        return {{"find_rune", A("find_rune_anim", 0.5f)}, {"scare_of_flower", A("scare_of_flower_anim", 0.5f)},
                {"cover_flower", A("cover_flower_anim", 0.5f)}};
    }

    // Call this once per test: runes are appended to the vector, so after a second call indexes 0
    // to 2 would still mean the first set.
    void MakeScreen()
    {
        screen = engine::GameObject::Create("Screen5")->AddComponent<Location1_::Cutscene15>();
        // Marks the opening animation as already shown, as in a save made after it.
        Put<bool>(screen, "Cutscene15", "_firstAnimationShowed", true);
        stone = AddInteractable<Location1_::Maze>("Stone", 1, 0.5f);
        stone->StonesAnimator = Skel(stone->GetGameObject(), {A("still"), A("rune_4", 1.0f), A("rune_5", 1.0f), A("rune_6", 1.0f)});
        stone->Cutscene = screen;
        screen->Stone = stone;
        for (int i = 0; i < 3; ++i)
        {
            auto* rune = AddInteractable<Location1_::Symbol>("Rune" + std::to_string(i), 1, 0.5f);
            rune->Index = i;
            rune->Maze = stone;
            rune->Cutscene = screen;
            rune->Collider = rune->GetGameObject()->AddComponent<engine::BoxCollider2D>();
            // A rune's clip number is its index plus one, so rune 0 plays rune_1 for 0.4 s.
            rune->Animator = Skel(rune->GetGameObject(), {A("still"), A("rune_" + std::to_string(i + 1), 0.4f)});
            rune->SoundHelper = Sounds("RuneSounds" + std::to_string(i));
            runes.push_back(rune);
        }
        Frames(2);
    }

    Location1_::Cutscene15* screen = nullptr;
    Location1_::Maze* stone = nullptr;
    std::vector<Location1_::Symbol*> runes;
};

TEST_F(RunesTest, ARuneCountsOnlyWhileTheBodyIdlesAndAFacingAwayPlayerTurnsFirst)
{
    MakeScreen();
    girl->AnimationKeyToAnimations.Set("find_rune", "find_rune_anim");
    // Takes the body out of its idle animation, the state in which a click on a rune must be
    // ignored.
    player->AnimationCall.Invoke("find_rune", false, 0.0f);
    Frames(1);
    runes[0]->OnMouseClick();
    Frames(1);
    EXPECT_TRUE(runes[0]->Usable) << "ignored outside the idle animation";
    player->AnimationCall.Invoke("idle", false, 0.0f);
    Frames(1);

    // The player right of the rune, facing right: faces away.
    runes[0]->GetTransform()->SetPosition(player->GetTransform()->position() - engine::Vector3(2.0f, 0.0f, 0.0f));
    player->RightOriented = true;
    runes[0]->OnMouseClick();
    Frames(1);
    // Input is blocked as soon as the turn begins, while the rune itself stays usable until the
    // turn is over.
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_TRUE(runes[0]->Usable) << "the turn comes first";
    Seconds(0.55);
    EXPECT_FALSE(runes[0]->Usable);
    EXPECT_EQ(Now(runes[0]->Animator.Get()), "rune_1");
    // About 1.05 s after the click the 0.4 s rune clip and the 0.5 s body clip are over, so the
    // socket is counted and input is free.
    Seconds(0.5);
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_EQ(stone->ActiveRunes(), 1);
}

TEST_F(RunesTest, TheThirdRuneTellsTheControllerAtTheClick)
{
    MakeScreen();
    // Two sockets are lit directly, which leaves rune 2 as the last one without playing the first
    // two clicks.
    stone->OnButton(0);
    stone->OnButton(1);
    // The rune lies on the side the player faces, so no turn delays the click.
    runes[2]->GetTransform()->SetPosition(player->GetTransform()->position() + engine::Vector3(2.0f, 0.0f, 0.0f));
    player->RightOriented = true;
    stone->OnSuccess();
    Frames(1);
    runes[2]->OnMouseClick();
    Frames(1);
    EXPECT_EQ(stone->ActiveRunes(), 2) << "the socket lights only when the rune's animation ends";
    // The controller's flag is set while the stone still counts 2, so code reading the two must
    // not expect them to change together.
    EXPECT_TRUE(Get<bool>(screen, "Cutscene15", "_runes"));
}

class MonsterTest : public RunesTest
{
protected:
    // Needs MakeScreen first, because it uses the screen pointer and runes[2]. With solved set,
    // the helper carries the flag before the monster is created, so the monster loads as already
    // covered.
    void MakeMonster(bool solved)
    {
        helper = engine::GameObject::Create("SaveHelper1_5")->AddComponent<Location1_::SaveHelper1_5>();
        helper->MonsterSolved = solved;
        monster = AddInteractable<Location1_::Monster>("Monster", 1, 0.5f);
        monster->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        monster->Animator = Skel(monster->GetGameObject(), {A("still"), A("appear", 0.3f), A("idle", 1.0f, true), A("hide", 0.3f)});
        monster->SaveHelper = helper;
        monster->SoundHelper = Sounds("MonsterSounds");
        monster->PotVisual = engine::GameObject::Create("Pot");
        monster->PotVisual->SetActive(false);
        chain = engine::GameObject::Create("Chain")->AddComponent<AnMovementMainObject>();
        monster->AnMovementMainObject = chain;
        place = AddInteractable<AnMovementPlace>("Place", 1, 0.5f);
        monster->AnMovementPlace = place;
        animal = AddInteractable<Location1_::PotAnimal>("PotAnimal", 1, 0.5f);
        // "jump off" raises its "land" event at 0.2 s, halfway through the 0.4 s clip.
        animal->Animator = Skel(animal->GetGameObject(), {A("scare", 1.0f, true), A("jump off", 0.4f, false, {{0.2f, "land"}}),
                                                          A("sit_idle", 1.0f, true)});
        animal->Cutscene = screen;
        animal->Symbol = runes[2];
        monster->PotAnimal = animal;
        Frames(2);
    }

    Location1_::SaveHelper1_5* helper = nullptr;
    Location1_::Monster* monster = nullptr;
    AnMovementMainObject* chain = nullptr;
    AnMovementPlace* place = nullptr;
    Location1_::PotAnimal* animal = nullptr;
};

TEST_F(MonsterTest, ThePotIsRefusedOffPlaceThreeAndCoversTheFlowerFromIt)
{
    MakeScreen();
    MakeMonster(false);
    player->SetTransitionForce(Transition::PlayerObjectMove);
    chain->CurrentlyOnPlace = 1;
    InventoryObjectRef pot = Item("Pot");
    // On place 1 the drop is refused and nothing changes. The same pot is accepted on place 3 and
    // leaves the inventory at once.
    EXPECT_FALSE(monster->OnDropObject(pot));
    EXPECT_FALSE(monster->Closed());
    chain->CurrentlyOnPlace = 3;
    EXPECT_TRUE(monster->OnDropObject(pot));
    EXPECT_TRUE(monster->Closed());
    EXPECT_TRUE(helper->MonsterSolved);
    EXPECT_FALSE(Holds("Pot"));
    // The effects come in steps: by 0.6 s the 0.5 s cover_flower clip is over and the pot shows,
    // by 0.95 s the place is off and the animal is jumping, and by 1.45 s it sits and the screen
    // counts one saved animal.
    Seconds(0.6);
    EXPECT_TRUE(monster->PotVisual->ActiveSelf());
    Seconds(0.35);
    EXPECT_FALSE(place->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Now(animal->Animator.Get()), "jump off");
    Seconds(0.5);
    EXPECT_EQ(Now(animal->Animator.Get()), "sit_idle");
    EXPECT_EQ(screen->Saved(), 1);
}

TEST_F(MonsterTest, ACoveredFlowerLoadsWithThePotAndTheRuneUncovered)
{
    MakeScreen();
    engine::GameObject* dirt = engine::GameObject::Create("Dirt");
    runes[2]->Dirt = dirt;
    // The rune starts covered, with its dirt showing and its collider off, so the checks at the
    // end prove that loading uncovered it.
    runes[2]->Collider->SetEnabled(false);
    MakeMonster(true);
    // MakeMonster has already stepped frames with its own animal, too late for a loaded flag. A
    // separate one gets _solved before its first frames here.
    Location1_::PotAnimal* seated = AddInteractable<Location1_::PotAnimal>("Seated", 1, 0.5f);
    seated->Animator = Skel(seated->GetGameObject(), {A("scare", 1.0f, true), A("sit_idle", 1.0f, true)});
    seated->Symbol = runes[2];
    Put<bool>(seated, "PotAnimal", "_solved", true);
    Frames(2);
    EXPECT_TRUE(monster->PotVisual->ActiveSelf());
    EXPECT_FALSE(place->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Now(seated->Animator.Get()), "sit_idle");
    EXPECT_FALSE(dirt->ActiveSelf());
    EXPECT_TRUE(runes[2]->Collider->IsEnabled());
}

TEST_F(RunesTest, TheCentrifugeStopsOnlyNearItsRestAngle)
{
    auto* c = engine::GameObject::Create("Centrifuge")->AddComponent<Location1_::RotatingMechanism>();
    c->TransformObject = engine::GameObject::Create("Drum")->GetTransform();
    c->DudeAnimator = Skel("Dude", {A("still"), A("spin_fast", 1.0f, true), A("free_no_dude", 1.0f)});
    c->FreeDudeAnimator = Skel("FreeDude", {A("still"), A("free", 1.0f)});
    c->FreeDudeAnimator->GetGameObject()->SetActive(false);
    c->InitialRotatingSpeed = 90.0f;
    Frames(2);
    // At 90 degrees per second, one second brings the drum to about 90 degrees, far from its rest
    // angle.
    Seconds(1.0);
    c->StopRotating();
    Frames(1);
    // StopRotating is only a request: the drum keeps turning until it comes round to rest.
    EXPECT_TRUE(c->Rotating) << "a quarter turn from rest";
    // The remaining 270 degrees take 3 s at 90 degrees per second, and 0.1 s is left for the stop
    // itself.
    Seconds(3.1);
    EXPECT_FALSE(c->Rotating);
    // The absolute value accepts a stop slightly before or after the rest angle.
    EXPECT_LT(std::fabs(c->TransformObject->localRotation().z), 0.01f);
    EXPECT_TRUE(c->FreeDudeAnimator->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Now(c->DudeAnimator.Get()), "free_no_dude");
}

} // namespace
} // namespace prime_tests
