// The water puzzle: the buckets, the spout that fills them and the trap they are emptied into.

#include <algorithm>

#include "core/character/CubeheadShell.h"
#include "core/inventory/HandObjectPlaceLightup.h"
#include "core/movement/Edge.h"
#include "engine/core/Engine.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/BoneFollower.h"
#include "locations/location1_double_prime/Bucket.h"
#include "locations/location1_double_prime/Calls.h"
#include "locations/location1_double_prime/Trap.h"
#include "locations/location1_double_prime/WaterFiller.h"

namespace location1pp
{

ENGINE_DEFINE_CLASS(Bucket, "Location1__.Bucket")
{
    builder.Field("WaterRenderer", &Bucket::WaterRenderer).DontSave();
    builder.Field("LevelSprites", &Bucket::LevelSprites).DontSave();
    builder.Field("MaxWaterAmount", &Bucket::MaxWaterAmount);
    builder.Field("_waterAmount", &Bucket::_waterAmount);
}

ENGINE_DEFINE_CLASS(WaterFiller, "Location1__.WaterFiller")
{
    builder.Field("Buckets", &WaterFiller::Buckets).DontSave();
    builder.Field("EdgeToWatch", &WaterFiller::EdgeToWatch).DontSave();
    builder.Field("EdgeTToWatch", &WaterFiller::EdgeTToWatch);
}

ENGINE_DEFINE_CLASS(Trap, "Location1__.Trap")
{
    // ToAdd is registered without DontSave, unlike the sprites below; Start deals with the picture
    // it may have lost.
    builder.Field("ToAdd", &Trap::ToAdd);
    builder.Field("SpriteRenderer", &Trap::SpriteRenderer).DontSave();
    builder.Field("LowWater", &Trap::LowWater).DontSave();
    builder.Field("NeededWater", &Trap::NeededWater).DontSave();
    builder.Field("TooMuchWater", &Trap::TooMuchWater).DontSave();
    builder.Field("BucketLarge", &Trap::BucketLarge).DontSave();
    builder.Field("BucketSmall", &Trap::BucketSmall).DontSave();
    builder.Field("ToDisable", &Trap::ToDisable).DontSave();
}

namespace
{

// The bucket the cube carries; null when it carries nothing or something else.
Bucket* CarriedBucket()
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    InventoryOnFloorObject* carried = player ? player->ObjectInHands.Get() : nullptr;
    return carried ? dynamic_cast<Bucket*>(carried) : nullptr;
}

// True for any carried object, not just a bucket, so callers can tell empty hands from the wrong
// item.
bool CarriesSomething()
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    return player && player->ObjectInHands.Get();
}

void SetOwnCollider(engine::Component* c, bool on)
{
    if (engine::Collider2D* collider = c->GetGameObject()->GetComponent<engine::Collider2D>())
        collider->SetEnabled(on);
}

} // namespace

// ---- Bucket ----

void Bucket::OnMouseClick()
{
    CanPick = true;
    InventoryOnFloorObject::OnMouseClick();
}

// With empty hands the base class handles the use. With another bucket in hand, water moves from
// that one into this one.
void Bucket::OnUse()
{
    if (!CarriesSomething())
    {
        InventoryOnFloorObject::OnUse();
        return;
    }
    // Only water pours; anything else the cube carries is ignored.
    Bucket* from = CarriedBucket();
    // A bucket cannot pour into itself.
    if (!from || from == this)
        return;
    // The amount is limited by both the free room and the source. With a maximum of 5, 3 units
    // here and 4 in the source, room is 2, so this bucket ends at 5 and the source at 2. The lower
    // bound of 0 keeps an overfull bucket from giving a negative amount, which would pour
    // backwards.
    const int room = std::max(0, MaxWaterAmount - _waterAmount);
    const int amount = std::min(room, from->GetWaterAmount());
    from->AddWater(-amount);
    AddWater(amount);
}

void Bucket::OnInHands()
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    CubeheadShell* cube = player ? player->CubeHeadShell.Get() : nullptr;
    if (engine::Transform* hands = cube ? cube->InHandsTransform.Get() : nullptr)
        GetTransform()->SetParent(hands);
    // Position, angle and scale are local, so they are set after the parent changes and describe
    // the pose relative to the hands.
    GetTransform()->SetLocalPosition({0.0f, 0.0f, -0.1f});
    GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 25.0f});
    GetTransform()->SetLocalScale({0.6f, 0.6f, 1.0f});
    // The collider stays off while the bucket is carried.
    SetOwnCollider(this, false);
}

void Bucket::AddWater(int amount)
{
    // Taking 5 from 3 leaves 0. The inner max keeps the upper bound from falling below 0, since
    // std::clamp needs ordered bounds.
    _waterAmount = std::clamp(_waterAmount + amount, 0, std::max(0, MaxWaterAmount));
    SetWaterImages();
}

// The amount is used directly as the sprite index, so a bucket holding up to 4 needs five sprites,
// the empty one first. An amount without a sprite leaves the current picture in place.
void Bucket::SetWaterImages()
{
    engine::SpriteRenderer* water = WaterRenderer.Get();
    if (water && _waterAmount >= 0 && static_cast<size_t>(_waterAmount) < LevelSprites.Length())
        water->SetSprite(LevelSprites[static_cast<size_t>(_waterAmount)]);
}

int Bucket::FlushWater()
{
    // The amount is copied before the reset because the caller judges the result by it.
    const int amount = _waterAmount;
    _waterAmount = 0;
    SetWaterImages();
    return amount;
}

void Bucket::DestroyBucket()
{
    // A used-up bucket still in the hands is left at the place it last stood on, where a restore
    // finds it again, rather than under the cube's hands, which no save names.
    PlayerCharacter* player = PlayerCharacter::Instance();
    CubeheadShell* cube = player ? player->CubeHeadShell.Get() : nullptr;
    engine::Transform* hands = cube ? cube->InHandsTransform.Get() : nullptr;
    // The bucket is moved only if it still hangs under the hands and remembers a place; otherwise
    // it keeps its parent.
    if (HandObjectPlaceLightup* place = ConnectedToPlace.Get(); hands && GetTransform()->parent() == hands && place)
        if (engine::Transform* holder = place->HolderFor(InventoryObject ? InventoryObject->Key : std::string()))
            GetTransform()->SetParent(holder, true);
    // The bucket object is switched off, not destroyed; only its BoneFollower component is
    // destroyed.
    GetGameObject()->SetActive(false);
    if (engine::BoneFollower* follower = GetComponent<engine::BoneFollower>())
        engine::Engine::Destroy(follower);
}

// ---- WaterFiller ----

void WaterFiller::Start()
{
    // The callbacks hold a handle instead of the raw pointer, so a bucket that outlives the filler
    // calls nothing.
    engine::Handle<WaterFiller> self(this);
    for (size_t i = 0; i < Buckets.Length(); ++i)
        if (Bucket* b = Buckets[i].Get())
            b->ObjectWasPutOnFloorEvent.Add([self](InventoryOnFloorObject* obj) {
                if (WaterFiller* filler = self.Get())
                    filler->OnBucketPlaced(obj);
            });
}

void WaterFiller::OnBucketPlaced(InventoryOnFloorObject* obj)
{
    Bucket* bucket = obj ? dynamic_cast<Bucket*>(obj) : nullptr;
    HandObjectPlaceLightup* place = bucket ? bucket->ConnectedToPlace.Get() : nullptr;
    // Only the watched spot fills a bucket: the edge must be the same and EdgeT exactly equal,
    // with no tolerance, so 0.5 does not match 0.5001.
    if (!place || place->ConnectedToEdge.Get() != EdgeToWatch.Get() || place->EdgeT != EdgeTToWatch)
        return;
    // The bucket becomes full whatever it held before.
    bucket->_waterAmount = bucket->MaxWaterAmount;
    bucket->SetWaterImages();
}

// ---- Trap ----

void Trap::Awake()
{
    // The picture has to be captured here, because by Start the record may have lost it.
    _sceneSprite = ToAdd ? ToAdd->Sprite : nullptr;
}

void Trap::Start()
{
    InteractableObject::Start();
    // A restored record comes back without its picture: the scene's one is put back.
    if (ToAdd && !ToAdd->Sprite)
        ToAdd->Sprite = _sceneSprite;
}

void Trap::OnMouseClick()
{
    // Active is refreshed on each tap, before the base class handles the click, so it reflects
    // what the hands hold at that moment.
    Active = CarriesSomething();
    InteractableObject::OnMouseClick();
}

void Trap::ShowLevel(const std::shared_ptr<engine::Sprite>& level)
{
    if (engine::SpriteRenderer* r = SpriteRenderer.Get())
        r->SetSprite(level);
}

// Empties the carried bucket and judges the amount: 0 to 3 is too little, 4 solves the puzzle, 5
// or more is too much. A carried object that is not a bucket, or empty hands, ends the use early
// without the base handling.
void Trap::OnUse()
{
    Bucket* bucket = CarriedBucket();
    if (!bucket)
    {
        // Only a bucket's water goes in.
        BodyCall("false", true);
        return;
    }
    // The water is gone whatever the verdict, so a wrong amount means filling the bucket again.
    const int amount = bucket->FlushWater();
    if (amount <= 3)
        ShowLevel(LowWater);
    else if (amount == 4)
    {
        PlayerCharacter* player = PlayerCharacter::Instance();
        // The reward needs a player, an inventory and a record; the rest of the solved state is
        // applied even if one is missing.
        if (player && player->PlayerInventory && ToAdd)
            player->PlayerInventory->AddObjectToInventory(ToAdd, false);
        // The hands are cleared before the buckets are retired below.
        if (player)
            player->RemoveFromHands(nullptr, true);
        ShowLevel(NeededWater);
        // With its collider off, the solved trap can no longer be hit through it.
        SetOwnCollider(this, false);
        // Both buckets are retired, whichever one brought the water.
        if (Bucket* b = BucketLarge.Get())
            b->DestroyBucket();
        if (Bucket* b = BucketSmall.Get())
            b->DestroyBucket();
        Show(ToDisable.Get(), false);
    }
    else
        ShowLevel(TooMuchWater);
    // The base handling follows all three verdicts, not just the solved one.
    InteractableObject::OnUse();
}

} // namespace location1pp
