/*
 * Checks when the painting starts the outro and in which order the outro runs. The builder
 * connects the painting to a hop chain, a dialogue box, an indoor and an outdoor window and the
 * outdoor helper. The click counts only with the player in the object-moving state and the chain
 * on place 3; then come cutscene, alarm, dialogue and, once that is clicked through, the change of
 * windows.
 */
#include "locations/location2/OutroHelper.h"
#include "locations/location2/OutroHelper1.h"
#include "locations/location2/Painting.h"
#include "tests/locations/location2/Location2Fixture.h"

#include "core/movement/AnMovementMainObject.h"
#include "engine/log/Log.h"

using location2::OutroHelper;
using location2::OutroHelper1;
using location2::Painting;

namespace location2_tests
{
namespace
{

class PaintingTest : public Location2Fixture
{
protected:
    Painting* Make()
    {
        Painting* p = AddInteractable<Painting>("Painting", 0, 0.5f);
        p->GetGameObject()->SetActive(false);
        chain = engine::GameObject::Create("Chain")->AddComponent<AnMovementMainObject>();
        p->MoveObject = chain;
        p->SoundHelper = sounds = Sounds("PaintingSounds");
        box = MakeDialogue(1);
        p->Bubble = box;
        p->WindowToEnable = engine::GameObject::Create("Outdoors");
        // Outdoors starts off and Indoors on, so the switch shows in both flags.
        p->WindowToEnable->SetActive(false);
        p->WindowToDisable = engine::GameObject::Create("Indoors");
        outdoor = engine::GameObject::Create("Outdoor")->AddComponent<OutroHelper1>();
        p->OutroH = outdoor;
        p->GetGameObject()->SetActive(true);
        E().Step();
        return p;
    }
    AnMovementMainObject* chain = nullptr;
    SoundHelperObject* sounds = nullptr;
    SpeechBubbleBig* box = nullptr;
    OutroHelper1* outdoor = nullptr;
};

TEST_F(PaintingTest, OnlyPlaceThreeOfTheHopChainStartsTheOutro)
{
    Painting* p = Make();
    // The counter is compared with its earlier value, so gestures made before do not matter.
    const int before = FalseGestures();
    p->OnMouseClick();
    EXPECT_EQ(FalseGestures(), before + 1);
    player->SetTransitionForce(Transition::PlayerObjectMove);
    // The player's state is now right but the place is not, so the click still ends in a refusing
    // gesture.
    chain->CurrentlyOnPlace = 2;
    p->OnMouseClick();
    EXPECT_EQ(FalseGestures(), before + 2);
    EXPECT_EQ(Count(sounds, "outro1"), 0);
}

TEST_F(PaintingTest, TheOutroWaitsForTheDialogueThenSwitchesOutdoors)
{
    Painting* p = Make();
    player->SetTransitionForce(Transition::PlayerObjectMove);
    chain->CurrentlyOnPlace = 3;
    p->OnMouseClick();
    EXPECT_EQ(Count(sounds, "outro1"), 1);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    StepSeconds(1.05);
    EXPECT_EQ(Count(sounds, "alarm"), 1);
    // An assertion, because the clicks below need an open box.
    ASSERT_TRUE(StepFor([&] { return box->GetGameObject()->ActiveSelf(); }, 7.0));
    // The open box stops game time: the indoor half waits for it.
    E().Step(30);
    EXPECT_FALSE(p->WindowToEnable->ActiveSelf());
    ASSERT_TRUE(ClickThroughDialogue(box));
    EXPECT_EQ(Count(sounds, "outro12"), 1);
    // The second sound starts without the first being stopped.
    EXPECT_EQ(Count(sounds, "outro1 stop"), 0);
    ASSERT_TRUE(StepFor([&] { return p->WindowToEnable->ActiveSelf(); }, 6.0));
    EXPECT_FALSE(p->WindowToDisable->ActiveSelf());
    EXPECT_TRUE(fader->DontContinue);
}

} // namespace
} // namespace location2_tests
