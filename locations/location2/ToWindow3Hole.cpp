/*
 * Moves the player to another screen while the view is black. OnUse puts the player into the
 * cutscene state and starts a fade; when the fader reports that it is done, OnFadedIn returns the
 * player to idle and Move switches map, edge, position, scale, screens and camera together. The
 * fader is shared, so _usedFaid marks the fade started here, and the subscription made by the
 * first use is kept until OnDisable.
 */
#include "locations/location2/ToWindow3Hole.h"

#include <cmath>

#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/movement/BezierSpline.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/camera/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "frontend/cutscenes/FadeInOut.h"

namespace location2
{

ENGINE_DEFINE_CLASS(ToWindow3Hole, "InteractableObjects.Location2.ToWindow3Hole")
{
    builder.Field("WindowToDisable", &ToWindow3Hole::WindowToDisable).DontSave();
    builder.Field("WindowToEnable", &ToWindow3Hole::WindowToEnable).DontSave();
    builder.Field("VerticeMovementMapToSet", &ToWindow3Hole::VerticeMovementMapToSet).DontSave();
    builder.Field("EdgeToSet", &ToWindow3Hole::EdgeToSet).DontSave();
    builder.Field("IToSet", &ToWindow3Hole::IToSet);
    builder.Field("CameraPositionToSet", &ToWindow3Hole::CameraPositionToSet).DontSave();
    // Set for the fade this passage started only, so no other fade moves the player.
    builder.Protected("_usedFaid", &ToWindow3Hole::_usedFaid).DontSave();
}

engine::Vector3 ToWindow3Hole::ScaleAfter(engine::Vector3 before)
{
    // The sign of x carries the facing and is kept, while the size is reset: x = -0.8 gives
    // (-0.55, 0.55, 1). An x of 0 counts as positive.
    float s = before.x < 0.0f ? -1.0f : 1.0f;
    return {s * 0.55f, 0.55f, 1.0f};
}

void ToWindow3Hole::OnMouseOn()
{
    if (Usable)
        _mouseOn = true;
}

void ToWindow3Hole::StartFade()
{
    FadeInOut* fader = FadeInOut::Instance();
    if (!fader)
        return;
    // Raised before FadeIn is called, so the callback finds it set however soon it comes.
    _usedFaid = true;
    // Zero means not subscribed; later uses share the first subscription, so one fade does not run
    // OnFadedIn twice.
    if (_fadeToken == 0)
    {
        // The callback holds a handle instead of a raw pointer, because the fader may still call
        // it when this passage is gone.
        engine::Handle<ToWindow3Hole> self(this);
        _fadeToken = fader->FadedInDelegate.Add([self] {
            if (ToWindow3Hole* passage = self.Get(); passage && passage->_usedFaid)
            {
                passage->_usedFaid = false;
                passage->OnFadedIn();
            }
        });
    }
    fader->FadeIn(false, 0.0f);
}

void ToWindow3Hole::OnUse()
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTransition(Transition::PlayerMiniCutscene);
    StartFade();
}

void ToWindow3Hole::OnDisable()
{
    if (_fadeToken == 0)
        return;
    if (FadeInOut* fader = FadeInOut::Instance())
        fader->FadedInDelegate.Remove(_fadeToken);
    // Back to zero, so that the next StartFade subscribes again.
    _fadeToken = 0;
}

void ToWindow3Hole::Move(engine::Vector3 scale)
{
    VerticeMovementMap* map = VerticeMovementMapToSet.Get();
    if (InputController* input = InputController::Instance(); input && map)
        input->CurrentMap = map;
    Edge* edge = EdgeToSet.Get();
    if (map && edge)
    {
        map->CurrentPlayerEdge = edge->EdgeI;
        map->PlayerCurrentT = IToSet;
    }
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        engine::Transform* t = p->GetTransform();
        // The same IToSet goes to the map above, so the figure and the map agree on where along
        // the edge the player stands.
        if (edge && edge->Line)
            t->SetPosition(edge->Line->GetPoint(IToSet));
        t->SetLocalScale(scale);
        p->ScaleStandart = scale;
    }
    if (engine::GameObject* off = WindowToDisable.Get())
        off->SetActive(false);
    if (engine::GameObject* on = WindowToEnable.Get())
        on->SetActive(true);
    if (engine::Camera* camera = engine::Camera::main())
        camera->GetTransform()->SetPosition(CameraPositionToSet);
}

void ToWindow3Hole::OnFadedIn()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (p)
        p->SetTransition(Transition::PlayerIdle);
    Move(ScaleAfter(p ? p->GetTransform()->localScale() : engine::Vector3::One()));
}

} // namespace location2
