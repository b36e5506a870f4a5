/*
 * Moves a jar between the floor and the cube's hands and shows how many fireflies it holds.
 * OnInHands, for a pick-up, and CheckoutSave, after a load, both go through HoldInHands, which
 * sets the pose and raises AquaInHands; PutOnFloor clears that flag. SetLightersCount passes one
 * number to the label, the save helper and the sprite.
 */
#include "locations/location2/GlassJar.h"

#include <algorithm>

#include "core/character/CubeheadShell.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/log/Log.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/BoneFollower.h"
#include "locations/location2/LighterCounter.h"
#include "locations/location2/Players.h"
#include "locations/location2/SaveHelp21.h"
#include "persistence/save/SaveLoadMenu.h"

namespace location2
{

ENGINE_DEFINE_CLASS(GlassJar, "InteractableObjects.Location2.GlassJar")
{
    builder.Field("CollectedSprite", &GlassJar::CollectedSprite).DontSave();
    builder.Field("Savehelper", &GlassJar::Savehelper).DontSave();
    builder.Field("LighterCounter", &GlassJar::LighterCounter).DontSave();
    builder.Field("SoundHelper", &GlassJar::SoundHelper).DontSave();
    builder.Private("_lightersK", &GlassJar::_lightersK).DontSave();
}

void GlassJar::Start() { InventoryOnFloorObject::Start(); }

void GlassJar::OnMouseClick()
{
    // Set on every click, so the base handler finds the jar active whatever the flag was before.
    Active = true;
    InventoryOnFloorObject::OnMouseClick();
}

void GlassJar::OnUse()
{
    // Only the cube reaches the base OnUse; the girl gets a gesture and a sound instead.
    if (PlayerIsCube())
    {
        InventoryOnFloorObject::OnUse();
        return;
    }
    BroadcastToPlayer("picking_vase");
    PlayClip(SoundHelper.Get(), "try_take_glass");
}

void GlassJar::HoldInHands()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    CubeheadShell* cube = p ? p->CubeHeadShell.Get() : nullptr;
    if (engine::Transform* hands = cube ? cube->InHandsTransform.Get() : nullptr)
    {
        engine::Transform* t = GetTransform();
        // Parented first, since the pose set below is local and has to be measured from the hands.
        t->SetParent(hands, false);
        t->SetLocalPosition({-0.135f, -0.0325f, -1.1f});
        t->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, -90.0f));
        t->SetLocalScale(engine::Vector3::One());
    }
    else
        engine::Log::Warning("GlassJar \"" + GetGameObject()->Name() + "\": the cube head has no InHandsTransform");
    // Reached even without a hands transform, so the collider and the save flag change in either
    // case.
    SetOwnCollider(GetGameObject(), false);
    if (SaveHelp21* s = Savehelper.Get())
        s->AquaInHands = true;
}

void GlassJar::OnInHands()
{
    PlayClip(SoundHelper.Get(), "take_glass");
    // Unlike a small item the jar stays drawn by its own sprite, at its own pose in the hands.
    HoldInHands();
    if (SaveLoadMenu* saves = SaveLoadMenu::Instance())
        saves->CheckPointSave();
}

void GlassJar::PutOnFloor(HandObjectPlaceLightup* place)
{
    PlayClip(SoundHelper.Get(), "put_glass");
    if (SaveHelp21* s = Savehelper.Get())
        s->AquaInHands = false;
    InventoryOnFloorObject::PutOnFloor(place);
    // Saved last: the flag is cleared and the base has handled the jar, so the checkpoint does not
    // record it as still carried.
    if (SaveLoadMenu* saves = SaveLoadMenu::Instance())
        saves->CheckPointSave();
}

void GlassJar::CheckoutSave()
{
    // Switched off before HoldInHands, so that the follower does not compete with the pose set
    // there.
    if (engine::BoneFollower* f = GetComponent<engine::BoneFollower>())
        f->SetEnabled(false);
    if (engine::SpriteRenderer* r = SpriteRenderer.Get())
        r->SetEnabled(true);
    PlayClip(SoundHelper.Get(), "take_glass");
    HoldInHands();
    if (_lightersK > 0)
        ShowCount(_lightersK);
}

void GlassJar::ShowCount(int count)
{
    if (CollectedSprite.Length() == 0)
        return;
    // The return above keeps this from wrapping round on an empty array. With four sprites last is
    // 3: a count of 2 shows sprite 2, while a count of 6 warns once and shows sprite 3.
    const size_t last = CollectedSprite.Length() - 1;
    if (static_cast<size_t>(count) > last && !_reportedMissingSprite)
    {
        _reportedMissingSprite = true;
        engine::Log::Warning("GlassJar \"" + GetGameObject()->Name() + "\": no sprite for " + std::to_string(count) +
                             " fireflies; the jar shows its last one");
    }
    if (engine::SpriteRenderer* r = SpriteRenderer.Get())
        r->SetSprite(CollectedSprite[std::min(static_cast<size_t>(std::max(count, 0)), last)]);
}

void GlassJar::SetLightersCount(int count)
{
    _lightersK = count;
    if (location2::LighterCounter* c = LighterCounter.Get())
        c->ShowText(count);
    if (SaveHelp21* s = Savehelper.Get())
        s->LightCount = count;
    ShowCount(count);
}

} // namespace location2
