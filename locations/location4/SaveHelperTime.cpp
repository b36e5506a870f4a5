/*
 * Turns scene objects on or off from two flags, which unlike the object handles are not marked
 * DontSave.
 */
#include "locations/location4/SaveHelperTime.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace location4
{

ENGINE_DEFINE_CLASS(SaveHelperTime, "InteractableObjects.Location4.SaveHelperTime")
{
    builder.Field("ToActivate", &SaveHelperTime::ToActivate).DontSave();
    builder.Field("ToDeactivate", &SaveHelperTime::ToDeactivate).DontSave();
    builder.Field("ToActivate2", &SaveHelperTime::ToActivate2).DontSave();
    builder.Field("Active", &SaveHelperTime::Active);
    builder.Field("Active2", &SaveHelperTime::Active2);
}

// Each flag works by itself and each object is optional. Repeated calls set the same states, so
// Start and OnEnable can both run it.
void SaveHelperTime::Apply()
{
    if (Active)
    {
        if (engine::GameObject* o = ToActivate.Get())
            o->SetActive(true);
        if (engine::GameObject* o = ToDeactivate.Get())
            o->SetActive(false);
    }
    if (Active2)
        if (engine::GameObject* o = ToActivate2.Get())
            o->SetActive(true);
}

} // namespace location4
