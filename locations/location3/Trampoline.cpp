/*
 * Keeps the trampoline's colliders in step with the player's form and the block's place. Update()
 * polls CubeActive() each frame, and Arrange() acts only when the form changes or when Start() or
 * OnEnable() forces it. In cube form the take collider is on and the jump colliders are off;
 * otherwise the block's edge and position pick one jump collider. Start() also restores a girl
 * saved on top and subscribes to the fade, whose handler sets down a carried object or resets the
 * block.
 */
#include "locations/location3/Trampoline.h"

#include "core/character/PlayerCharacter.h"
#include "core/inventory/HandObjectPlaceLightup.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "core/movement/Edge.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "locations/location3/BatutCube.h"
#include "locations/location3/JumpPoint.h"
#include "locations/location3/Location3Calls.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(Trampoline, "InteractableObjects.Location3.Trampoline")
{
    // Its fade handler must run before a screen exit's autosave on the same fade.
    builder.ExecutionOrder(-5);
    builder.Field("InventoryObjectToLookAfter", &Trampoline::InventoryObjectToLookAfter).DontSave();
    builder.Field("BatutCube", &Trampoline::BatutCube).DontSave();
    builder.Field("PlaceLightup", &Trampoline::PlaceLightup).DontSave();
    builder.Field("JumpPointsColliders", &Trampoline::JumpPointsColliders).DontSave();
    builder.Field("CubeTakeCollider", &Trampoline::CubeTakeCollider).DontSave();
    builder.Field("ForChange", &Trampoline::ForChange).DontSave();
    builder.Field("JumpPoints", &Trampoline::JumpPoints).DontSave();
    builder.Field("Uppers", &Trampoline::Uppers).DontSave();
    builder.Field("GirlPushCollider", &Trampoline::GirlPushCollider).DontSave();
    // Unlike the scene references above, these four fields are saved, and Start() relies on the
    // first two to put the girl back.
    builder.Field("PlayerOnTop", &Trampoline::PlayerOnTop);
    builder.Field("PointIndex", &Trampoline::PointIndex);
    builder.Private("_inCubeState", &Trampoline::_inCubeState);
    builder.Field("InHands", &Trampoline::InHands);
}

// Zero-length arrays let the loops and index checks below find nothing to touch if an array is
// never filled.
Trampoline::Trampoline()
{
    JumpPointsColliders = engine::Array<engine::Handle<engine::Collider2D>>::New(0);
    ForChange = engine::Array<engine::Handle<engine::Collider2D>>::New(0);
    JumpPoints = engine::Array<engine::Handle<JumpPoint>>::New(0);
    Uppers = engine::Array<engine::Handle<engine::GameObject>>::New(0);
}

// The edge's half decides: edge 0 at 0.3 gives 0, edge 0 at 0.7 gives 2, and edge 1 at 0.8 gives
// 4. Exactly 0.5, the lower half of edge 1 and other edges give -1.
int Trampoline::JumpColliderFor(int edge, float t)
{
    if (edge == 0 && t < 0.5f)
        return 0;
    if (edge == 0 && t > 0.5f)
        return 2;
    if (edge == 1 && t > 0.5f)
        return 4;
    return -1;
}

void Trampoline::Start()
{
    // The flag keeps a second handler from being added. The handler holds a handle, not a bare
    // pointer, and looks the trampoline up at each fade.
    if (FadeInOut* fader = FadeInOut::Instance(); fader && !_fadeSubscribed)
    {
        _fadeSubscribed = true;
        engine::Handle<Trampoline> self(this);
        fader->FadedInDelegate.Add([self] {
            if (Trampoline* t = self.Get())
                t->OnFadedIn();
        });
    }
    if (Location3::BatutCube* block = BatutCube.Get())
    {
        block->SetPlaceIndex(PointIndex);
        block->CheckoutSave();
    }
    if (PlayerOnTop)
    {
        // A saved index outside the array, or an empty entry, yields null and leads to the
        // fallback that clears the saved place.
        JumpPoint* point = PointIndex >= 0 && static_cast<size_t>(PointIndex) < JumpPoints.Length()
                               ? JumpPoints[static_cast<size_t>(PointIndex)].Get()
                               : nullptr;
        if (point)
        {
            point->LoadOnUse();
            // Only the ForChange colliders go off here; the jump colliders are left to the forced
            // Arrange() at the end.
            DisableAll(false);
        }
        else
        {
            engine::Log::Warning(GetGameObject()->Path() + ": no jump point " + std::to_string(PointIndex) +
                                 " for the girl on top; she stands on the floor");
            PlayerOnTop = false;
            PointIndex = 0;
        }
    }
    // Until this is set, OnEnable() does nothing, so the first arrangement comes after the saved
    // place has been restored.
    _started = true;
    Arrange(true);
}

void Trampoline::OnEnable()
{
    if (_started)
        Arrange(true);
}

void Trampoline::Update() { Arrange(false); }

// Force matters after a load: _inCubeState is saved and may already match the current form, and
// without force the early returns would leave the colliders unset.
void Trampoline::Arrange(bool force)
{
    if (CubeActive())
    {
        if (_inCubeState && !force)
            return;
        _inCubeState = true;
        Enable(CubeTakeCollider.Get(), true);
        for (size_t i = 0; i < JumpPointsColliders.Length(); ++i)
            SetJumpCollider(i, false);
        return;
    }
    if (!force && !_inCubeState)
        return;
    Enable(CubeTakeCollider.Get(), false);
    _inCubeState = false;
    ChooseJumpColliders();
}

void Trampoline::SetJumpCollider(size_t i, bool on)
{
    if (i < JumpPointsColliders.Length())
        Enable(JumpPointsColliders[i].Get(), on);
}

// Only entries 0, 2 and 4 are switched. With the block on edge 0 at 0.7, entry 2 goes on while 0
// and 4 go off. A block without an edge, or a result of -1, changes nothing.
void Trampoline::ChooseJumpColliders()
{
    Location3::BatutCube* block = InventoryObjectToLookAfter.Get();
    if (!block || !block->ConnectedToEdge.Get())
        return;
    const int on = JumpColliderFor(block->ConnectedToEdge->EdgeI, block->EdgeT);
    if (on < 0)
        return;
    for (size_t i : {0u, 2u, 4u})
        SetJumpCollider(i, static_cast<int>(i) == on);
}

// With disableJump false, only the ForChange colliders go off, so the jump points and the take
// collider keep their state.
void Trampoline::DisableAll(bool disableJump)
{
    for (size_t i = 0; i < ForChange.Length(); ++i)
        Enable(ForChange[i].Get(), false);
    if (!disableJump)
        return;
    for (size_t i = 0; i < JumpPointsColliders.Length(); ++i)
        SetJumpCollider(i, false);
    Enable(CubeTakeCollider.Get(), false);
}

void Trampoline::EnableAll(bool enableJump)
{
    for (size_t i = 0; i < ForChange.Length(); ++i)
        Enable(ForChange[i].Get(), true);
    if (!enableJump)
        return;
    Enable(CubeTakeCollider.Get(), true);
    ChooseJumpColliders();
}

void Trampoline::RefreshHands()
{
    InHands = false;
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    // The carried object is made usable and put down while the player still refers to it; only
    // then is the hand emptied and the player sent to idle.
    if (InventoryOnFloorObject* carried = p->ObjectInHands.Get())
    {
        carried->Usable = true;
        carried->PutOnFloor(PlaceLightup.Get());
    }
    p->ObjectInHands = nullptr;
    p->SetTransition(Transition::PlayerIdle);
}

// One or the other happens per fade: with something in hand the block is not reset, and with empty
// hands or no player it is.
void Trampoline::OnFadedIn()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (p && p->ObjectInHands.Get())
        RefreshHands();
    else if (Location3::BatutCube* block = InventoryObjectToLookAfter.Get())
        block->Reset();
}

} // namespace InteractableObjects::Location3
