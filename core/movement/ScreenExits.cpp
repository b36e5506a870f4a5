// The two kinds of screen exit.

#include "core/character/PlayerCharacter.h"
#include "core/character/PlayerStates.h"
#include "core/input/InputController.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "core/movement/NoStateWindowMove.h"
#include "core/movement/ScreenFader.h"
#include "core/movement/ScreenServices.h"
#include "core/movement/ToWindowMove.h"
#include "core/movement/WindowsHolder.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

using engine::Vector3;

ENGINE_DEFINE_CLASS(ToWindowMoveBase, "ToWindowMoveBase")
{
    builder.Field("WindowToEnable", &ToWindowMoveBase::WindowToEnable);
    builder.Field("WindowToDisable", &ToWindowMoveBase::WindowToDisable);
}

ENGINE_DEFINE_CLASS(ToWindowMove, "ToWindowMove")
{
    builder.Field("MoveType", &ToWindowMove::MoveType);
    builder.Field("MoveOutSpeed", &ToWindowMove::MoveOutSpeed);
    builder.Field("OutSpline", &ToWindowMove::OutSpline);
    builder.Field("TWhenFade", &ToWindowMove::TWhenFade);
    builder.Field("ConnectedWindow", &ToWindowMove::ConnectedWindow);
    builder.Field("MapToSwitchTo", &ToWindowMove::MapToSwitchTo);
    builder.Field("EdgeToSetPlayerOn", &ToWindowMove::EdgeToSetPlayerOn);
    builder.Field("VerticeToSetPlayerOn", &ToWindowMove::VerticeToSetPlayerOn);
    builder.Field("EdgeTToSetPlayerOn", &ToWindowMove::EdgeTToSetPlayerOn);
    builder.Field("ToggleCantStay", &ToWindowMove::ToggleCantStay);
    builder.Field("CameraPosition", &ToWindowMove::CameraPosition);
    builder.Field("PlayerScale", &ToWindowMove::PlayerScale);
    builder.Field("UseNewPosZ", &ToWindowMove::UseNewPosZ);
    builder.Field("PosZ", &ToWindowMove::PosZ);
    builder.Field("RotatePlayerToEdge", &ToWindowMove::RotatePlayerToEdge);
    builder.Field("DoubleClickActive", &ToWindowMove::DoubleClickActive);
    builder.Field("DontSave", &ToWindowMove::DontSave);
    builder.Field("CantBeUsed", &ToWindowMove::CantBeUsed);
    builder.Protected("_usedFaid", &ToWindowMove::_usedFaid);
    builder.Protected("_lastTimeClick", &ToWindowMove::_lastTimeClick);
}

ENGINE_DEFINE_CLASS(NoStateWindowMove, "NoStateWindowMove")
{
    builder.Field("MapToSwitchTo", &NoStateWindowMove::MapToSwitchTo);
    builder.Field("EdgeToSetPlayerOn", &NoStateWindowMove::EdgeToSetPlayerOn);
    builder.Field("VerticeToSetPlayerOn", &NoStateWindowMove::VerticeToSetPlayerOn);
    builder.Field("EdgeTToSetPlayerOn", &NoStateWindowMove::EdgeTToSetPlayerOn);
    builder.Field("CameraPosition", &NoStateWindowMove::CameraPosition);
    builder.Field("PlayerScale", &NoStateWindowMove::PlayerScale);
    builder.Field("EdgeTarget", &NoStateWindowMove::EdgeTarget);
    builder.Field("EdgeTTarget", &NoStateWindowMove::EdgeTTarget);
    builder.Private("_usedFaid", &NoStateWindowMove::_usedFaid);
}

namespace
{
// The slot picture is asked for, then the saving notice shows while the screen fades to black.
void FadeToNextScreen()
{
    // Requested before the fade begins, while the old screen is still visible.
    if (const auto& prepare = ScreenServices::PrepareTexture())
        prepare();
    // The fader also triggers the swap: both exits start SwapScreens from its FadedInDelegate, so
    // without a fader no swap follows from here.
    if (ScreenFader* fader = ScreenFader::Current())
    {
        fader->StartSavingNotice();
        fader->FadeIn(true);
    }
}

bool FadeInProgress()
{
    ScreenFader* f = ScreenFader::Current();
    return f && f->InProgress();
}

bool HandsFull()
{
    // Both exits refuse the pointer while the player carries something.
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p && p->ObjectInHands;
}

// Screen swap steps both exit kinds share.
void SwapWindows(const ToWindowMoveBase& exit, Vector3 cameraPosition, Vector3 playerScale)
{
    if (engine::GameObject* off = exit.WindowToDisable.Get())
        off->SetActive(false);
    if (engine::GameObject* on = exit.WindowToEnable.Get())
        on->SetActive(true);
    if (engine::Camera* cam = engine::Camera::main())
        cam->GetTransform()->SetPosition(cameraPosition);
    // Told after both windows have been switched, so that it finds the new screen already active.
    if (WindowsHolder* holder = WindowsHolder::Instance())
        holder->OnWindowChanged();
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        engine::Transform* t = p->Transform ? p->Transform.Get() : p->GetTransform();
        t->SetLocalScale(playerScale);
        // The new scale is stored as the player's standard as well as applied, so the two agree on
        // the new screen.
        p->ScaleStandart = playerScale;
    }
}

// Puts the player on a walk graph: map, edge, vertex, parameter, facing and position.
void PlaceOnMap(VerticeMovementMap* map, Edge* edge, Vertice* vertex, float t, Vector3 playerScale)
{
    InputController* input = InputController::Instance();
    if (!input || !map)
    {
        engine::Log::Warning("screen exit: no input controller or no target map to switch to");
        return;
    }
    input->CurrentMap = map;
    // A missing edge or vertex leaves the map's former number in place, while the parameter below
    // is always overwritten.
    if (edge)
        map->CurrentPlayerEdge = edge->EdgeI;
    if (vertex)
        map->CurrentPlayerVertice = vertex->VerticeI;
    map->PlayerCurrentT = t;
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    // Facing follows the sign of the x scale: a positive scale faces right, a negative one left.
    p->RightOriented = playerScale.x > 0;
    if (edge && edge->Line)
    {
        engine::Transform* pt = p->Transform ? p->Transform.Get() : p->GetTransform();
        Vector3 at = edge->Line->GetPoint(t);
        // Only x and y come from the curve. Keeping z preserves a depth set just before, as
        // NoStateWindowMove::SwapScreens does.
        pt->SetPosition({at.x, at.y, pt->position().z});
    }
}

void SetPlayerZ(float z)
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        engine::Transform* pt = p->Transform ? p->Transform.Get() : p->GetTransform();
        Vector3 pos = pt->position();
        pt->SetPosition({pos.x, pos.y, z});
    }
}
} // namespace

// ---------------------------------------------------------------- ToWindowMove

void ToWindowMove::Start()
{
    ManyClicks = true;
    InteractableObject::Start();
    if (ScreenFader* fader = ScreenFader::Current())
    {
        // The callback holds a handle instead of a bare pointer, so it can tell whether the exit
        // still exists when the fade ends. Every subscribed exit hears the same event, and
        // _usedFaid picks out the one that asked for the fade.
        engine::Handle<ToWindowMove> self(this);
        _fadedToken = fader->FadedInDelegate.Add([self] {
            ToWindowMove* exit = self.Get();
            if (exit && exit->_usedFaid)
                exit->StartRoutine("Swap", exit->SwapScreens());
        });
    }
}

void ToWindowMove::OnDestroy()
{
    // Without this the fader would keep calling a callback for an exit that is gone.
    if (ScreenFader* fader = ScreenFader::Current())
        fader->FadedInDelegate.Remove(_fadedToken);
}

void ToWindowMove::Update()
{
    BezierSpline* spline = OutSpline.Get();
    Edge* edge = ConnectedToEdge.Get();
    if (spline && edge && spline->points.Length() > 0)
    {
        // The walk-out curve starts at the vertex nearer to the exit: EdgeT 0.7 takes the second
        // vertex, 0.5 or less the first. It is pinned every frame in case the vertex moves, and
        // converted because spline points are local. Writing the point directly leaves its handle
        // where it is, unlike SetControlPoint.
        Vertice* near = EdgeT > 0.5f ? edge->SecondVertice.Get() : edge->FirstVertice.Get();
        if (near)
            spline->points[0] = spline->GetTransform()->InverseTransformPoint(near->GetTransform()->position());
    }
    InteractableObject::Update();
}

void ToWindowMove::OnMouseOn()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    // The exit does not react to the pointer while the player is busy in one of these states, so
    // the hover flag stays as it was.
    if (!p || p->IsIn({StateID::PlayerObjectMove, StateID::PlayerTalking, StateID::PlayerOut, StateID::PlayerCutscene,
                       StateID::PlayerMiniCutscene, StateID::PlayerAnimating}))
        return;
    if (FadeInProgress() || HandsFull())
        return;
    _mouseOn = true;
}

void ToWindowMove::ConfigureOutState(float direction, BezierSpline* spline, float speed)
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p || !p->playerMovingOutState)
        return;
    // A direction of 0 keeps the state's present direction, as the double click needs. The other
    // two callers fill in the state before they switch the player to PlayerOut.
    if (direction != 0)
        p->playerMovingOutState->Direction = direction;
    p->playerMovingOutState->Spline = spline;
    p->playerMovingOutState->MoveSpeed = speed;
    p->playerMovingOutState->ConnectedMove = this;
}

void ToWindowMove::OnMouseClick()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p || p->IsIn({StateID::PlayerOut}) || _usedFaid || FadeInProgress() || HandsFull())
        return;
    Active = true;
    float now = engine::Time::time();
    // A second click within half a second, while the player already heads for this exit, starts
    // the fade without waiting for arrival. Clicks at 10.0 and 10.4 seconds count as a double
    // click, clicks at 10.0 and 10.6 do not.
    if (DoubleClickActive && now - _lastTimeClick < 0.5f && p->TargetInteractable.Get() == this && !FadeInProgress() &&
        !p->IsIn({StateID::PlayerCutscene, StateID::PlayerMiniCutscene, StateID::PlayerAnimating, StateID::PlayerIdle,
                  StateID::PlayerTalking}))
    {
        ConfigureOutState(0, OutSpline.Get(), MoveOutSpeed);
        // Set before the fade begins, because the fader's callback starts the swap only for an
        // exit with this flag.
        _usedFaid = true;
        FadeToNextScreen();
    }
    _lastTimeClick = now;
    // Runs after a double click too, so the player keeps walking towards the exit while the screen
    // darkens.
    p->SetTarget(this, false);
}

void ToWindowMove::OnUse()
{
    if (CantBeUsed)
        return;
    InteractableObject::OnUse();
    // From here until the swap, further clicks on this exit are ignored.
    _usedFaid = true;
    ConfigureOutState(1.0f, OutSpline.Get(), MoveOutSpeed);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTransition(Transition::PlayerOut);
    StartRoutine("WaitToFade", WaitToFade());
}

engine::Routine ToWindowMove::WaitToFade()
{
    while (true)
    {
        PlayerCharacter* p = PlayerCharacter::Instance();
        if (!p || !p->playerMovingOutState)
            co_return;
        // Waits for the walk-out to pass the configured part of the curve: with TWhenFade 0.6 the
        // fade starts on the first frame with _t above 0.6, while the player is still walking.
        if (p->playerMovingOutState->_t > TWhenFade)
            break;
        co_await engine::NextFrame();
    }
    FadeToNextScreen();
}

// Runs once the screen is black: it saves, waits a frame, starts the fade-out, then sets up the
// walk-in and swaps the screens. Listeners of OnSwitchedDelegate are called last, when the new
// screen is in place.
engine::Routine ToWindowMove::SwapScreens()
{
    ScreenFader* fader = ScreenFader::Current();
    // The save comes before the windows change, so it is asked for while the old screen is still
    // the active one.
    if (!DontSave)
        if (auto& save = ScreenServices::AutoSave())
            save();
    if (fader)
        fader->DontContinue = true;
    co_await engine::NextFrame();

    // Looked up again, because the fader may have gone during the frame wait.
    fader = ScreenFader::Current();
    if (fader)
        fader->FadeOut();
    // Cleared so that a later fade, started by another exit, does not run this swap again.
    _usedFaid = false;
    ToWindowMove* partner = ConnectedWindow.Get();
    // The player enters along the partner exit's walk-out curve in reverse, hence the direction
    // -1. Without a partner there is no curve, and this exit's own speed is used.
    ConfigureOutState(-1.0f, partner ? partner->OutSpline.Get() : nullptr, partner ? partner->MoveOutSpeed : MoveOutSpeed);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTransition(Transition::PlayerOut);
    Used.Invoke();
    SwapWindows(*this, CameraPosition, PlayerScale);
    // The depth comes from the partner, the exit on the screen being entered, not from this one.
    if (partner && partner->UseNewPosZ)
        SetPlayerZ(partner->PosZ);
    if (fader)
        fader->DontContinue = false;
    OnSwitchedDelegate.Invoke();
}

// Moves the player onto the new walk graph. SwapScreens does not do this itself, so for this kind
// of exit it takes a separate call.
void ToWindowMove::Switch()
{
    PlaceOnMap(MapToSwitchTo.Get(), EdgeToSetPlayerOn.Get(), VerticeToSetPlayerOn.Get(), EdgeTToSetPlayerOn, PlayerScale);
    if (ToggleCantStay)
        if (Vertice* v = VerticeToSetPlayerOn.Get())
            v->CanStayOn = false;
}

// ---------------------------------------------------------------- NoStateWindowMove

void NoStateWindowMove::Start()
{
    ManyClicks = true;
    if (ScreenFader* fader = ScreenFader::Current())
    {
        engine::Handle<NoStateWindowMove> self(this);
        _fadedToken = fader->FadedInDelegate.Add([self] {
            NoStateWindowMove* exit = self.Get();
            // As in ToWindowMove, the flag keeps fades of other exits from starting this swap.
            if (exit && exit->_usedFaid)
                exit->StartRoutine("Swap", exit->SwapScreens());
        });
    }
    InteractableObject::Start();
}

void NoStateWindowMove::OnDestroy()
{
    if (ScreenFader* fader = ScreenFader::Current())
        fader->FadedInDelegate.Remove(_fadedToken);
}

void NoStateWindowMove::OnMouseOn()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    // PlayerObjectMove is not in this list, unlike in ToWindowMove, but a player holding an object
    // is still refused below.
    if (!p || p->IsIn({StateID::PlayerTalking, StateID::PlayerOut, StateID::PlayerCutscene, StateID::PlayerMiniCutscene,
                       StateID::PlayerAnimating}))
        return;
    if (FadeInProgress() || HandsFull())
        return;
    _mouseOn = true;
}

void NoStateWindowMove::OnUse()
{
    // There is no walk-out state to occupy the player here, so input is blocked until SwapScreens
    // has given the new target.
    if (InputController* input = InputController::Instance())
        input->Blocked = true;
    _usedFaid = true;
    FadeToNextScreen();
}

engine::Routine NoStateWindowMove::SwapScreens()
{
    if (auto& save = ScreenServices::AutoSave())
        save();
    if (ScreenFader* fader = ScreenFader::Current())
        fader->DontContinue = true;
    co_await engine::NextFrame();

    ScreenFader* fader = ScreenFader::Current();
    if (fader)
        fader->FadeOut();
    _usedFaid = false;
    SwapWindows(*this, CameraPosition, PlayerScale);
    // Must come before PlaceOnMap or after it, but not be left out: PlaceOnMap keeps whatever
    // depth the player already has.
    SetPlayerZ(10.0f);
    PlaceOnMap(MapToSwitchTo.Get(), EdgeToSetPlayerOn.Get(), VerticeToSetPlayerOn.Get(), EdgeTToSetPlayerOn, PlayerScale);
    // The target edge is a number on the new map, so the player has to be placed there first.
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTarget(EdgeTarget, EdgeTTarget);
    // Released only after the walk target is set, so a click during the swap cannot get in before
    // it.
    if (InputController* input = InputController::Instance())
        input->Blocked = false;
    if (fader)
        fader->DontContinue = false;
    OnSwitchedDelegate.Invoke();
}
