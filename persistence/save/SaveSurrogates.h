#pragma once
// The surrogate sets of the save system, registered for every context: the save manager's (all
// eight, in its order) and the slot-index owner's (the same without the interface transform).

#include "engine/serialization/NrbfSurrogateSelector.h"

class SaveSurrogates
{
public:
    // Vector3, Texture2D, Color, GameObject, Transform, RectTransform, Quaternion, Sprite.
    static engine::NrbfSurrogateSelector ForSaveManager();
    // The same without RectTransform.
    static engine::NrbfSurrogateSelector ForSlotIndex();
};
