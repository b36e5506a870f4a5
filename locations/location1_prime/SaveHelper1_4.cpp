/*
 * Keeps the mug gone across loads: Start hides a mug already recorded as taken, or else subscribes
 * to its destroy callback, through which handleMug records the taking and ends the subscription.
 */
#include "locations/location1_prime/SaveHelper1_4.h"

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(SaveHelper1_4, "Location1_.SaveHelper1_4")
{
    builder.Field("CutscenePlayed", &SaveHelper1_4::CutscenePlayed);
    builder.Private("_mugTaken", &SaveHelper1_4::_mugTaken);
    builder.Field("Mug", &SaveHelper1_4::Mug).DontSave();
    builder.Method("handleMug", &SaveHelper1_4::handleMug);
}

void SaveHelper1_4::Start()
{
    InventoryOnFloorObject* mug = Mug.Get();
    if (!mug)
        return;
    if (_mugTaken)
    {
        mug->GetGameObject()->SetActive(false);
        return;
    }
    engine::Handle<SaveHelper1_4> self(this);
    // The lambda holds a handle instead of a raw pointer, so a mug destroyed after this helper
    // finds null and does nothing.
    _mugToken = mug->OnDestroyCallback.Add([self] {
        if (SaveHelper1_4* h = self.Get())
            h->handleMug();
    });
}

void SaveHelper1_4::handleMug()
{
    if (InventoryOnFloorObject* mug = Mug.Get())
        mug->OnDestroyCallback.Remove(_mugToken);
    _mugToken = 0;
    _mugTaken = true;
}

} // namespace Location1_
