/*
 * Runs the bubble's life as a chain of frame-by-frame routines. Start launches Grow, which ends by
 * setting _appeared or by starting Dissappear, depending on Active. A click copies _appeared into
 * Active for the base handler, and use attaches the player and starts Up, which leads to the scene
 * load.
 */
#include "locations/location1/Bubble.h"

#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/scene/SceneManager.h"

namespace location1
{

namespace
{
// Where the bubble's ride ends; a scene outside the location chain.
const char* const kGlobalMapScene = "GlobalMap";
} // namespace

ENGINE_DEFINE_CLASS(Bubble, "InteractableObjects.Location1.Bubble")
{
    builder.Private("_appeared", &Bubble::_appeared);
}

void Bubble::Start()
{
    InteractableObject::Start();
    StartRoutine("Grow", Grow());
}

engine::Routine Bubble::Grow()
{
    GetTransform()->SetLocalScale(engine::Vector3::Zero());
    float s = 0.0f;
    while (s < 1.0f)
    {
        s += engine::Time::deltaTime();
        GetTransform()->SetLocalScale({s, s, s});
        co_await engine::WaitForEndOfFrame();
    }
    // Active is read when growth ends, so whoever creates the bubble has about a second to set it.
    if (Active)
        _appeared = true;
    else
        StartRoutine("Dissappear", Dissappear());
}

engine::Routine Bubble::Dissappear()
{
    // Shrinking starts from the real scale, since the last growth step can pass 1, for example
    // 0.99 + 0.02 = 1.01.
    float s = GetTransform()->localScale().x;
    while (s > 0.0f)
    {
        co_await engine::WaitForEndOfFrame();
        s -= engine::Time::deltaTime();
        // A step from 0.01 by 0.02 would give a negative, mirrored scale, so it is shown as 0.
        float shown = s > 0.0f ? s : 0.0f;
        GetTransform()->SetLocalScale({shown, shown, shown});
    }
    engine::Engine::Destroy(GetGameObject());
}

void Bubble::OnMouseClick()
{
    Active = _appeared;
    InteractableObject::OnMouseClick();
}

void Bubble::OnUse()
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        // The player is moved onto the bubble and then parented to it, so the movement in Up
        // carries both.
        p->GetTransform()->SetPosition(GetTransform()->position());
        p->GetTransform()->SetParent(GetTransform(), true);
    }
    if (InputController* input = InputController::Instance())
        input->Blocked = true;
    InteractableObject::OnUse();
    StartRoutine("Up", Up());
}

engine::Routine Bubble::Up()
{
    bool requested = false;
    while (true)
    {
        co_await engine::WaitForEndOfFrame();
        GetTransform()->Translate({0.0f, 3.0f * engine::Time::deltaTime(), 0.0f});
        // At 3 units per second a bubble starting at y = -1 gets here after about two seconds. The
        // loop keeps rising afterwards, and the flag limits it to one load request.
        if (!requested && GetTransform()->position().y >= 5.0f)
        {
            // Straight to the scene: no loader, no fade, no checkpoint.
            requested = true;
            engine::SceneManager::Get().LoadScene(kGlobalMapScene, engine::LoadSceneMode::Single);
        }
    }
}

} // namespace location1
