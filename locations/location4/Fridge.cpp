/*
 * Counts the uses of a fridge in _clicks, from 0 (closed) to 4 (emptied), and changes its look and
 * contents by that count. A separate path lets the cube head drop a "Rope" on it, which removes
 * the fridge and tells the monster. The count is saved, so Start can restore the open sprite.
 */
#include "locations/location4/Fridge.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "locations/location4/Monster.h"
#include "locations/location4/MonsterHeads.h"

namespace location4
{

ENGINE_DEFINE_CLASS(Fridge, "InteractableObjects.Location4.Fridge")
{
    builder.Field("SpriteRenderer", &Fridge::SpriteRenderer).DontSave();
    builder.Field("OpenedSprite", &Fridge::OpenedSprite).DontSave();
    builder.Field("Products", &Fridge::Products).DontSave();
    builder.Field("ObjectToAdd", &Fridge::ObjectToAdd);
    builder.Field("Monster", &Fridge::Monster).DontSave();
    builder.Private("_clicks", &Fridge::_clicks);
}

void Fridge::Start()
{
    InteractableObject::Start();
    // OnUse takes both the product index and the final gift from this count, so it must stay in
    // range: a saved 7 becomes 4 and a saved -2 becomes 0.
    if (_clicks < 0 || _clicks > 4)
    {
        engine::Log::Warning(GetGameObject()->Path() + ": Fridge: saved _clicks " + std::to_string(_clicks) +
                             " is out of 0..4; clamped");
        _clicks = _clicks < 0 ? 0 : 4;
    }
    // An opened fridge shows open after a load too.
    if (_clicks >= 1 && SpriteRenderer && OpenedSprite)
        SpriteRenderer->SetSprite(OpenedSprite);
}

void Fridge::OnMouseClick()
{
    Active = _clicks < 4;
    InteractableObject::OnMouseClick();
}

void Fridge::OnUse()
{
    if (_clicks >= 4)
    {
        InteractableObject::OnUse();
        return;
    }
    // The first use opens the door and shows the products. Use 2 finds _clicks at 1 and hides
    // Products[0], use 4 hides Products[2] and gives the item; a shorter list just hides nothing.
    if (_clicks == 0)
    {
        if (SpriteRenderer && OpenedSprite)
            SpriteRenderer->SetSprite(OpenedSprite);
        for (auto& p : Products)
            SetActive(p.Get(), true);
    }
    else if (static_cast<size_t>(_clicks - 1) < Products.Length())
    {
        SetActive(Products[static_cast<size_t>(_clicks - 1)].Get(), false);
    }
    ++_clicks;
    if (_clicks == 4)
        GiveItem(ObjectToAdd);
    InteractableObject::OnUse();
}

bool Fridge::OnDropObject(InventoryObjectRef obj)
{
    // OnDropReached reads this flag again before it uses up the rope.
    DropActive = obj && obj->Key == "Rope" && IsCube();
    return InteractableObject::OnDropObject(obj);
}

void Fridge::OnDropReached(InventoryObjectRef obj)
{
    InteractableObject::OnDropReached(obj);
    if (!DropActive)
        return;
    GetGameObject()->SetActive(false);
    if (obj)
        obj->Destroy();
    if (location4::Monster* m = Monster.Get())
        m->OnPartFreed();
}

} // namespace location4
