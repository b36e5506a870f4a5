/*
 * Handles taking the bowl and tells the diving suit when the bowl item is destroyed. Start hooks
 * the destroy callback, which sets BowlTaken on the suit and hides the bowl's game object.
 */
#include "locations/location3/Bowl.h"

#include "core/audio/SoundHelperObject.h"
#include "core/input/InputController.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "locations/location3/Location3Calls.h"
#include "locations/location3/Scafandr.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(Bowl, "InteractableObjects.Location3.Bowl")
{
    builder.Field("Scafandr", &Bowl::Scafandr).DontSave();
    builder.Field("SoundHelper", &Bowl::SoundHelper).DontSave();
}

void Bowl::Start()
{
    InventoryOnFloorObject::Start();
    engine::Handle<Bowl> self(this);
    // The callback holds a handle instead of a raw pointer, so it does nothing if the bowl is
    // already gone. It reads the token through the bowl because Add has not returned it yet when
    // the lambda is built.
    _destroyToken = OnDestroyCallback.Add([self] {
        Bowl* b = self.Get();
        if (!b)
            return;
        if (Location3::Scafandr* suit = b->Scafandr.Get())
            suit->BowlTaken = true;
        b->OnDestroyCallback.Remove(b->_destroyToken);
        SetActive(b->_go.Get(), false);
    });
    _go = GetGameObject();
}

void Bowl::OnUse()
{
    if (InputController* input = InputController::Instance(); input && input->DontContinue)
        return;
    Sound(SoundHelper.Get(), ByForm("take_bowl"));
    InventoryOnFloorObject::OnUse();
}

} // namespace InteractableObjects::Location3
