/*
 * Keeps two floor pickups from coming back once taken. Start watches each of them: one already
 * marked as taken is hidden, and for the other case a destroy callback sets the saved flag.
 */
#include "locations/location6/SaveHelper63.h"

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(SaveHelper63, "SaveHelper63")
{
    builder.Field("Mask", &SaveHelper63::Mask).DontSave();
    builder.Field("Carrot", &SaveHelper63::Carrot).DontSave();
    builder.Field("EyesIndex", &SaveHelper63::EyesIndex);
    builder.Field("FaceIndex", &SaveHelper63::FaceIndex);
    builder.Field("MaskOn", &SaveHelper63::MaskOn);
    builder.Private("_carrotTaken", &SaveHelper63::_carrotTaken);
    builder.Private("_maskTaken", &SaveHelper63::_maskTaken);
}

void SaveHelper63::Start()
{
    Watch(Mask, &SaveHelper63::_maskTaken, "Mask");
    Watch(Carrot, &SaveHelper63::_carrotTaken, "Carrot");
}

// The flag comes as a pointer to member, so one method serves both pickups and the callback can
// reach the flag through the handle.
void SaveHelper63::Watch(const engine::Handle<InventoryOnFloorObject>& item, bool SaveHelper63::*taken, const char* name)
{
    InventoryOnFloorObject* floor = item.Get();
    if (!floor)
    {
        engine::Log::Error(std::string("SaveHelper63: no ") + name + " item is set on " + GetGameObject()->Name());
        return;
    }
    if (this->*taken)
    {
        // The flag is already true here, so no callback is needed.
        floor->GetGameObject()->SetActive(false);
        return;
    }
    // The holder may be gone by the time the pickup is destroyed, hence a handle and not a bare
    // this.
    engine::Handle<SaveHelper63> self(this);
    floor->OnDestroyCallback.Add([self, taken] {
        if (SaveHelper63* h = self.Get())
            h->*taken = true;
    });
}
