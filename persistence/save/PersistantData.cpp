/*
 * Exposes two flags to reflection and keeps the component in the engine's instance registry: Start
 * puts it there, and Instance looks it up there.
 */
#include "persistence/save/PersistantData.h"

#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(PersistantData, "PersistantData")
{
    builder.Field("CanSwitch", &PersistantData::CanSwitch);
    builder.Field("Inventory", &PersistantData::Inventory);
}

PersistantData* PersistantData::Instance() { return engine::Instance<PersistantData>::Peek(); }

void PersistantData::Start() { engine::Instance<PersistantData>::Register(this); }
