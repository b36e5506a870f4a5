/*
 * Registers the table's Dog handle for reflection; the tap handling is in the header.
 */
#include "locations/location1/Table.h"

#include "engine/reflect/ClassBuilder.h"
#include "locations/location1/Dog.h"

namespace location1
{

ENGINE_DEFINE_CLASS(Table, "InteractableObjects.Location1.Table")
{
    builder.Field("Dog", &Table::Dog);
}

} // namespace location1
