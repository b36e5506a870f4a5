#pragma once
// The stone monument that hides the bagpipes: only the cube head pushes it away.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
}

namespace Location1_
{

class Backpipes;

class Monument : public InteractableObject
{
    ENGINE_CLASS(Monument, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void OnMouseClick() override;
    // Takes the monument away, making the colliders behind it usable when asked.
    void Hide(bool enableColliders);

    engine::Array<engine::Handle<engine::Collider2D>> CollidersToEnable;
    engine::Handle<engine::GameObject> backpipesObject;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void EnableColliders();

    engine::Handle<::Location1_::Backpipes> _backpipes;
};

} // namespace Location1_
