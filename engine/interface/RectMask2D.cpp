/*
 * Answers from the object's RectTransform, looked up on each call; when its scale is near zero the
 * point cannot be mapped and counts as outside.
 */
#include "engine/interface/RectMask2D.h"

#include "engine/interface/RectTransform.h"
#include "engine/math/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"

namespace engine
{

ENGINE_DEFINE_CLASS(RectMask2D, "Engine.RectMask2D") {}

bool RectMask2D::Lets(Vector2 screenPoint, const Camera* camera) const
{
    const RectTransform* rect = GetGameObject()->GetComponent<RectTransform>();
    return !rect || rect->ContainsScreenPoint(screenPoint, camera);
}

} // namespace engine
