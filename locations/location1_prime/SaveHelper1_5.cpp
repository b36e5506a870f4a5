/*
 * Registers the flower monster's two flags by name, neither marked DontSave, so both are kept in a
 * save.
 */
#include "locations/location1_prime/SaveHelper1_5.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(SaveHelper1_5, "Location1_.SaveHelper1_5")
{
    builder.Field("MonsterSolved", &SaveHelper1_5::MonsterSolved);
    builder.Field("MonsterActive", &SaveHelper1_5::MonsterActive);
}

} // namespace Location1_
