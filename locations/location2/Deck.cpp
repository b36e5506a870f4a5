/*
 * Keeps the board's picture, colliders, parent and take animation in step with where it is:
 * standing at its first place, lying over a hole, or in the player's hands. The place is stored in
 * Saves as BoardParentIndex, where 0 means the first place. PutOnFloor writes that index and
 * CheckoutSave reads it at the start to put the board back, falling back on Reset.
 */
#include "locations/location2/Deck.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/inventory/HandObjectPlaceLightup.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "locations/location2/FloorHole.h"
#include "locations/location2/SaveHelper21.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Deck, "InteractableObjects.Location2.Deck")
{
    builder.Field("BoardUpSprite", &Deck::BoardUpSprite).DontSave();
    builder.Field("BoardDownSprite", &Deck::BoardDownSprite).DontSave();
    builder.Field("InitialPos", &Deck::InitialPos).DontSave();
    builder.Private("_startingEdge", &Deck::_startingEdge).DontSave();
    builder.Private("_startingEdgeT", &Deck::_startingEdgeT).DontSave();
    builder.Field("RegularPlace", &Deck::RegularPlace).DontSave();
    builder.Field("UpCollider", &Deck::UpCollider).DontSave();
    builder.Field("DownCollider", &Deck::DownCollider).DontSave();
    builder.Field("Parents", &Deck::Parents).DontSave();
    builder.Field("ParentsToCheck", &Deck::ParentsToCheck).DontSave();
    builder.Field("FloorToSet", &Deck::FloorToSet).DontSave();
    builder.Private("_started", &Deck::_started).DontSave();
    builder.Field("Saves", &Deck::Saves).DontSave();
    builder.Field("SoundHelper", &Deck::SoundHelper).DontSave();
}

void Deck::Start()
{
    InventoryOnFloorObject::Start();
    _started = true;
    CheckoutSave();
}

void Deck::SetSprite(const std::shared_ptr<engine::Sprite>& sprite)
{
    if (engine::SpriteRenderer* r = SpriteRenderer.Get())
        r->SetSprite(sprite);
}

// One collider is for the standing board and one for the lying board; they are switched as a pair
// so that both are not on together.
void Deck::SetColliders(bool standing)
{
    if (engine::Collider2D* c = UpCollider.Get())
        c->SetEnabled(standing);
    if (engine::Collider2D* c = DownCollider.Get())
        c->SetEnabled(!standing);
}

void Deck::CheckoutSave()
{
    // The scene's own edge values are kept before anything changes them, because Reset restores
    // the board from these copies.
    _startingEdge = ConnectedToEdge;
    _startingEdgeT = EdgeT;
    PlayerCharacter* p = PlayerCharacter::Instance();
    // A board in the player's hands has no place on the floor, so the saved index is not applied
    // to it.
    if (p && p->ObjectInHands.Get() == this)
    {
        InventoryOnFloorObject::OnInHands();
        return;
    }
    const int k = Saves ? Saves->BoardParentIndex : 0;
    if (k <= 0)
    {
        Reset();
        return;
    }
    // Parents is indexed by k itself but FloorToSet by k - 1, as the first place has no hole.
    // Index 2 thus needs Parents[2] and FloorToSet[1], and both lengths are checked before either
    // is read.
    if (k >= static_cast<int>(Parents.Length()) || k - 1 >= static_cast<int>(FloorToSet.Length()) ||
        !Parents[static_cast<size_t>(k)])
    {
        engine::Log::Error("Deck: the saved board place " + std::to_string(k) +
                           " has no parent in this scene; the board goes back to its first place");
        Reset();
        return;
    }
    GetTransform()->SetParent(Parents[static_cast<size_t>(k)].Get(), true);
    // The board takes over the hole's edge, so that the player walks to where the board now lies
    // and not to its first place.
    if (FloorHole* hole = FloorToSet[static_cast<size_t>(k - 1)].Get())
        ConnectedToEdge = hole->ConnectedToEdge;
    SetSprite(BoardDownSprite);
    TakeAnimation = _take_lying;
}

void Deck::Reset()
{
    TakeAnimation = _take_standing;
    SetColliders(true);
    SetSprite(BoardUpSprite);
    engine::Transform* t = GetTransform();
    // The parent is set before the local position, rotation and scale below, which are relative to
    // it; zero then means exactly at InitialPos.
    t->SetParent(InitialPos.Get(), true);
    ConnectedToEdge = _startingEdge;
    EdgeT = _startingEdgeT;
    if (Saves)
        Saves->BoardParentIndex = 0;
    if (engine::SpriteRenderer* r = SpriteRenderer.Get())
        r->SetEnabled(true);
    t->SetLocalPosition({0.0f, 0.0f, 0.0f});
    t->SetLocalRotation(engine::Quaternion::Identity());
    t->SetLocalScale(ScaleStandart);
    Usable = true;
    // A bone follower moves its object along with a bone and would pull the board away from the
    // pose just set.
    if (engine::BoneFollower* f = GetComponent<engine::BoneFollower>())
        engine::Engine::Destroy(f);
}

void Deck::OnMouseClick()
{
    engine::Transform* parent = GetTransform()->parent();
    // Only a board away from its first place has a choice of ends. With the player at x = 5 and
    // the board at x = 2, EdgeT becomes 0; from the left, or at equal x, it becomes 1.
    if (parent != InitialPos.Get())
        if (PlayerCharacter* p = PlayerCharacter::Instance())
            // The player walks to the board's near end.
            EdgeT = p->GetTransform()->position().x > GetTransform()->position().x ? 0.0f : 1.0f;
    InventoryOnFloorObject::OnMouseClick();
}

void Deck::OnUse()
{
    // The sound is picked before the base use runs, while ConnectedToPlace still tells where the
    // board is being taken from.
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent(ConnectedToPlace && ConnectedToPlace.Get() == RegularPlace.Get() ? "grab_surf_1" : "grab_surf_2");
    InventoryOnFloorObject::OnUse();
}

void Deck::PutOnFloor(HandObjectPlaceLightup* place)
{
    SetSprite(BoardDownSprite);
    TakeAnimation = _take_lying;
    SetColliders(false);
    InventoryOnFloorObject::PutOnFloor(place);
    // The stored index is one higher than the position in ParentsToCheck, keeping 0 free for the
    // first place: a match at i = 0 is saved as 1, which CheckoutSave reads as Parents[1] and
    // FloorToSet[0].
    for (size_t i = 0; i < ParentsToCheck.Length(); ++i)
        if (place && ParentsToCheck[i].Get() == place && Saves)
            Saves->BoardParentIndex = static_cast<int>(i) + 1;
    // Set back on its usual place, the board must not come back over its last hole after a load.
    if (place && place == RegularPlace.Get() && Saves)
        Saves->BoardParentIndex = 0;
}

} // namespace location2
