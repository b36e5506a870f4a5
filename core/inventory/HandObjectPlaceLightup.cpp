/*
 * Marks a place where the carried item can be put down. Each frame Update compares Fits with the
 * last shown state and starts a fade only when the answer changes; the fades drive the shared
 * material's alpha, the collider and the renderer. A click goes through the base class to start
 * the walk, and on arrival OnUse takes the item out of the player's hands. InteractableObject's
 * own Start and Update must still run, for Transform and the hover flag.
 */
#include "core/inventory/HandObjectPlaceLightup.h"

#include <algorithm>

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"

ENGINE_DEFINE_CLASS(HandObjectPlaceLightup, "HandObjectPlaceLightup")
{
    builder.Field("Renderer", &HandObjectPlaceLightup::Renderer);
    builder.Field("BaseMaterial", &HandObjectPlaceLightup::BaseMaterial);
    builder.Field("LookForTransform", &HandObjectPlaceLightup::LookForTransform);
    // The save encoder has no form for designer tables: checkpoints leave this one out.
    builder.Field("KeyToObjectHolder", &HandObjectPlaceLightup::KeyToObjectHolder).DontSave();
    builder.Field("AppearTime", &HandObjectPlaceLightup::AppearTime);
    builder.Protected("_enabled", &HandObjectPlaceLightup::_enabled);
    builder.Field("ToIgnore", &HandObjectPlaceLightup::ToIgnore);
    builder.Field("Sounds", &HandObjectPlaceLightup::Sounds);
    builder.Field("SoundHelper", &HandObjectPlaceLightup::SoundHelper);
    builder.Field("NewPutAnimation", &HandObjectPlaceLightup::NewPutAnimation);
    builder.Field("NewGrabAnimation", &HandObjectPlaceLightup::NewGrabAnimation);
    builder.Field("NewUpCursor", &HandObjectPlaceLightup::NewUpCursor);
    builder.Field("NewDownCursor", &HandObjectPlaceLightup::NewDownCursor);
    builder.Method("SetState", &HandObjectPlaceLightup::SetState);
    builder.Method("OnGrab", &HandObjectPlaceLightup::OnGrab);
}

engine::Transform* HandObjectPlaceLightup::HolderFor(const std::string& key) const
{
    // An unknown key and a known key with an empty handle both give null.
    const auto* holder = KeyToObjectHolder.dictionary().Find(key);
    return holder ? holder->Get() : nullptr;
}

void HandObjectPlaceLightup::WriteAlpha(float a)
{
    // Only the alpha changes; the remembered colour keeps its other channels.
    _baseCol.a = a;
    if (_mat)
        _mat->SetColor("_Color", _baseCol);
}

void HandObjectPlaceLightup::Start()
{
    InteractableObject::Start();
    _collider = GetComponent<engine::Collider2D>();
    // The material is shared rather than copied, so the alpha written here shows on every renderer
    // that uses it.
    if (engine::MeshRenderer* r = Renderer.Get())
        r->SetSharedMaterial(BaseMaterial);
    _mat = BaseMaterial;
    WriteAlpha(0.0f);
    if (engine::Collider2D* c = _collider.Get())
        c->SetEnabled(false);
}

void HandObjectPlaceLightup::OnDestroy()
{
    // The material is shared: leave it fully visible for whoever uses it next.
    WriteAlpha(1.0f);
}

// Switches only the collider. The fade and _enabled are untouched, so Update does not undo the
// change until the result of Fits flips.
void HandObjectPlaceLightup::SetState(bool active)
{
    if (engine::Collider2D* c = _collider.Get())
        c->SetEnabled(active);
}

bool HandObjectPlaceLightup::Fits() const
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    InventoryOnFloorObject* carried = player ? player->ObjectInHands.Get() : nullptr;
    if (!carried)
        return false;
    engine::Transform* look = LookForTransform.Get();
    // A child under LookForTransform means that the place is already occupied.
    if (look && look->childCount() > 0)
        return false;
    InputController* input = InputController::Instance();
    // The place must lie on the map the player is looking at; one without an edge has no map and
    // never fits.
    if (!input || !Map() || input->CurrentMap.Get() != Map())
        return false;
    // ToIgnore lists the keys of items this place does not light up for.
    std::string key = carried->InventoryObject ? carried->InventoryObject->Key : std::string();
    for (size_t i = 0; i < ToIgnore.Length(); ++i)
        if (ToIgnore[i] == key)
            return false;
    return true;
}

void HandObjectPlaceLightup::Update()
{
    InteractableObject::Update();
    // While not Usable, the place keeps its present look and collider, whatever the player
    // carries.
    if (!Usable)
        return;
    bool fits = Fits();
    if (fits && !_enabled)
    {
        // The opposite fade has to stop first, since both write the same alpha and would fight
        // over it. The routine name, spelled this way, must match the one used to start it.
        StopRoutine("Dissappear");
        StartRoutine("Appear", Appear());
        _enabled = true;
    }
    else if (!fits && _enabled)
    {
        StopRoutine("Appear");
        StartRoutine("Dissappear", Dissappear());
        _enabled = false;
    }
}

engine::Routine HandObjectPlaceLightup::Appear()
{
    if (engine::MeshRenderer* r = Renderer.Get())
        r->SetEnabled(true);
    // Enabled at the start of the fade, so the place can be clicked before it is fully visible.
    if (engine::Collider2D* c = _collider.Get())
        c->SetEnabled(true);
    float elapsed = 0.0f;
    for (;;)
    {
        // Writing before the test ensures that the end value is reached: with AppearTime 0.5 and
        // frames of 0.25 the alphas are 0, 0.5 and 1. An AppearTime of 0 skips the division and
        // finishes at once with 1.
        WriteAlpha(AppearTime > 0.0f ? elapsed / AppearTime : 1.0f);
        if (elapsed >= AppearTime)
            break;
        elapsed += engine::Time::deltaTime();
        co_await engine::WaitForEndOfFrame();
    }
}

engine::Routine HandObjectPlaceLightup::Dissappear()
{
    // Turned off before the fade, so a vanishing place no longer takes clicks.
    if (engine::Collider2D* c = _collider.Get())
        c->SetEnabled(false);
    float elapsed = 0.0f;
    for (;;)
    {
        WriteAlpha(AppearTime > 0.0f ? 1.0f - elapsed / AppearTime : 0.0f);
        if (elapsed >= AppearTime)
        {
            // The renderer goes off only after the last alpha is written; doing it earlier would
            // cut the fade short.
            if (engine::MeshRenderer* r = Renderer.Get())
                r->SetEnabled(false);
            break;
        }
        elapsed += engine::Time::deltaTime();
        co_await engine::WaitForEndOfFrame();
    }
}

void HandObjectPlaceLightup::OnMouseClick()
{
    // Needed because the base starts a walk only for an active object. The base also turns away a
    // player with full hands unless IgnoreHands is set, so a place meant for carried items depends
    // on that flag.
    Active = true;
    InteractableObject::OnMouseClick();
}

void HandObjectPlaceLightup::OnMouseOn()
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    // Replaces the base hover entirely: it needs an item in hands, and neither the player's state
    // nor the cursor is involved.
    if (player && player->ObjectInHands)
        _mouseOn = true;
}

void HandObjectPlaceLightup::OnUse()
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    InventoryOnFloorObject* carried = player ? player->ObjectInHands.Get() : nullptr;
    if (!carried)
    {
        // The hands may be empty by the time the player arrives. Clearing Active makes the base
        // play its refusal gesture.
        Active = false;
        InteractableObject::OnUse();
        return;
    }
    InteractableObject::OnUse();
    std::string sound;
    // With two or more entries only the first two are used: a random value of 0.7 picks the first,
    // 0.3 the second. An empty name plays nothing.
    if (Sounds.Length() >= 2)
        sound = engine::Random::Value() > 0.5f ? Sounds[0] : Sounds[1];
    else if (Sounds.Length() == 1)
        sound = Sounds[0];
    if (!sound.empty())
        if (SoundHelperObject* s = SoundHelper.Get())
            s->OnSoundEvent(sound);
    carried->PlaySound();
    // Set before the item leaves the hands, so it already has this place's animations when
    // RemoveFromHands runs. An empty name keeps the item's own.
    if (!NewPutAnimation.empty())
        carried->DownAnimation = NewPutAnimation;
    if (!NewGrabAnimation.empty())
        carried->TakeAnimation = NewGrabAnimation;
    player->RemoveFromHands(this, false);
    // Raised last, so listeners run after RemoveFromHands has returned.
    OnUseAction.Invoke();
}
