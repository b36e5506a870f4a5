#pragma once
// The mole machine's designer table: which figures each colour and kind of mole places.

#include "engine/collections/SerializableDictionary.h"
#include "locations/location2/MoleInfo.h"
#include "locations/location2/MoleType.h"

namespace location2
{

ENGINE_EDITOR_DICTIONARY(MoleTypeToMoleInfoDictionary, "InteractableObjects.Location2.MoleTypeToMoleInfoDictionary",
                         ::location2::MoleType, ::location2::MoleInfos)

} // namespace location2
