/*
 * Advances two dials and turns their final setting into a bubble. SetPower and SetTime step their
 * own counter and rotate the matching transform through Turn; TurnOn creates the prefab, checks
 * both counters and closes the panel. The outcome travels through the bubble's Active flag, which
 * its Grow routine reads when growth ends.
 */
#include "locations/location1/BubbleMachinePuzzle.h"

#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "locations/location1/Bubble.h"

namespace location1
{

ENGINE_DEFINE_CLASS(BubbleMachinePuzzle, "InteractableObjects.Location1.BubbleMachinePuzzle")
{
    builder.Field("BubblePrefab", &BubbleMachinePuzzle::BubblePrefab);
    builder.Field("BubbleInstTarget", &BubbleMachinePuzzle::BubbleInstTarget);
    builder.Field("FirstButton", &BubbleMachinePuzzle::FirstButton);
    builder.Field("SecondButton", &BubbleMachinePuzzle::SecondButton);
    builder.Field("FirstButtonPos", &BubbleMachinePuzzle::FirstButtonPos);
    builder.Field("SecondButtonPos", &BubbleMachinePuzzle::SecondButtonPos);
    builder.Field("BubbleEdge", &BubbleMachinePuzzle::BubbleEdge);
    builder.Field("BubbleT", &BubbleMachinePuzzle::BubbleT);
    builder.Field("PuzzleSpriteRender", &BubbleMachinePuzzle::PuzzleSpriteRender);
    builder.Field("PuzzleSolvedSprite", &BubbleMachinePuzzle::PuzzleSolvedSprite);
    builder.Method("SetPower", &BubbleMachinePuzzle::SetPower);
    builder.Method("SetTime", &BubbleMachinePuzzle::SetTime);
    builder.Method("TurnOn", &BubbleMachinePuzzle::TurnOn);
}

void BubbleMachinePuzzle::Turn(int& position, engine::Transform* dial)
{
    // The position wraps from 3 to 0, and four quarter turns bring the dial back to its starting
    // angle. The counter advances even without a dial transform, so the solution depends on the
    // counters and not on the angles.
    position = (position + 1) % 4;
    if (dial)
        dial->SetEulerAngles({0.0f, 0.0f, dial->eulerAngles().z - 90.0f});
}

void BubbleMachinePuzzle::SetPower() { Turn(FirstButtonPos, FirstButton.Get()); }
void BubbleMachinePuzzle::SetTime() { Turn(SecondButtonPos, SecondButton.Get()); }

void BubbleMachinePuzzle::TurnOn()
{
    engine::GameObject* o = engine::SceneManager::Get().Instantiate(BubblePrefab);
    if (o)
    {
        // Without a target the bubble stays where the prefab puts it.
        if (engine::Transform* at = BubbleInstTarget.Get())
            o->GetTransform()->SetPosition(at->position());
        o->GetTransform()->SetRotation(engine::Quaternion::Identity());
    }
    Bubble* bubble = o ? o->GetComponent<Bubble>() : nullptr;
    // From 0 and 0 this takes one SetPower and two SetTime calls. With other settings the bubble
    // keeps the prefab's own Active value.
    if (bubble && FirstButtonPos == 1 && SecondButtonPos == 2)
    {
        // Set right after creation, well before Grow finishes and decides between staying and
        // shrinking.
        bubble->Active = true;
        bubble->ConnectedToEdge = BubbleEdge;
        bubble->EdgeT = BubbleT;
        if (engine::SpriteRenderer* r = PuzzleSpriteRender.Get())
            r->SetSprite(PuzzleSolvedSprite);
    }
    // The panel closes whatever the setting, even when no bubble could be created.
    GetGameObject()->SetActive(false);
}

} // namespace location1
