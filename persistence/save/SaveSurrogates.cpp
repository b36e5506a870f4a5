/*
 * Builds the selectors that pair a type with the surrogate that writes and reads it. Both public
 * sets come from one builder, so they differ only in the interface transform. Each call returns a
 * new selector with its own surrogate objects.
 */
#include "persistence/save/SaveSurrogates.h"

#include <memory>

#include "engine/asset/AssetType.h"
#include "engine/interface/RectTransform.h"
#include "engine/math/MathTypes.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "persistence/save/ColorSurrogate.h"
#include "persistence/save/GameObjectSurrogate.h"
#include "persistence/save/QuaternionSurrogate.h"
#include "persistence/save/RectTransformSurrogate.h"
#include "persistence/save/SpriteSurrogate.h"
#include "persistence/save/Texture2DSurrogate.h"
#include "persistence/save/TransformSurrogate.h"
#include "persistence/save/Vector3Surrogate.h"

namespace
{
// T is the lookup key, so it is given in the form the values take: a handle for scene objects, a
// shared pointer for assets, the plain struct for math types.
template <class T, class S>
void Add(engine::NrbfSurrogateSelector& selector)
{
    selector.AddSurrogate(engine::TypeOf<T>(), engine::NrbfStreamingContext{engine::NrbfContextAll},
                          std::make_shared<S>());
}

engine::NrbfSurrogateSelector Build(bool withRectTransform)
{
    engine::NrbfSurrogateSelector s;
    Add<engine::Vector3, Vector3Surrogate>(s);
    Add<std::shared_ptr<engine::Texture2D>, Texture2DSurrogate>(s);
    Add<engine::Color, ColorSurrogate>(s);
    Add<engine::Handle<engine::GameObject>, GameObjectSurrogate>(s);
    Add<engine::Handle<engine::Transform>, TransformSurrogate>(s);
    // Sits between Transform and Quaternion to keep the save manager's order; leaving it out does
    // not disturb the order of the other seven.
    if (withRectTransform)
        Add<engine::Handle<engine::RectTransform>, RectTransformSurrogate>(s);
    Add<engine::Quaternion, QuaternionSurrogate>(s);
    Add<std::shared_ptr<engine::Sprite>, SpriteSurrogate>(s);
    return s;
}
} // namespace

engine::NrbfSurrogateSelector SaveSurrogates::ForSaveManager() { return Build(true); }

engine::NrbfSurrogateSelector SaveSurrogates::ForSlotIndex() { return Build(false); }
