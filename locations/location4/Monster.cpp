/*
 * Counts freed parts and, when the count reaches three, gives out an item and switches off the
 * alarm object.
 */
#include "locations/location4/Monster.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location4/MonsterHeads.h"

namespace location4
{

ENGINE_DEFINE_CLASS(Monster, "InteractableObjects.Location4.Monster")
{
    // Saved, so parts freed before a reload still count.
    builder.Private("_partsFreed", &Monster::_partsFreed);
    builder.Field("ObjectToAdd", &Monster::ObjectToAdd);
    builder.Field("Alarm", &Monster::Alarm).DontSave();
}

void Monster::OnPartFreed()
{
    // Counting goes on past three: a fourth call makes it 4 and gives nothing.
    ++_partsFreed;
    // The item comes once, with the third part.
    if (_partsFreed != 3)
        return;
    GiveItem(ObjectToAdd);
    SetActive(Alarm.Get(), false);
}

} // namespace location4
