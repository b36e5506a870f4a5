/*
 * Holds a mole's kind and changes its sprite to match, letting a special kind be chosen once.
 */
#include "locations/location2/Mole.h"

#include "core/movement/BezierSpline.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "locations/location2/MoleHole.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Mole, "InteractableObjects.Location2.Mole")
{
    builder.Field("MoveSpeed", &Mole::MoveSpeed);
    builder.Field("MoleHole", &Mole::MoleHole).DontSave();
    builder.Field("Spline", &Mole::Spline).DontSave();
    builder.Field("SpriteRenderer", &Mole::SpriteRenderer).DontSave();
    builder.Field("MoleSprites", &Mole::MoleSprites).DontSave();
    builder.Private("_switched", &Mole::_switched);
    builder.Private("_t", &Mole::_t);
    builder.Private("_moleType", &Mole::_moleType);
}

void Mole::SetTypeOfMole(MoleType value)
{
    // Values above 1 are the special kinds. After RedEye (2), a call with BlueFat (5) returns
    // here, while RedRegular (0) still goes through and replaces the type.
    if (static_cast<int>(value) > 1)
    {
        if (_switched)
            return;
        _switched = true;
    }
    // The enum value is the index, so MoleSprites must follow the enum's order and reach the
    // highest value used.
    if (engine::SpriteRenderer* r = SpriteRenderer.Get())
        r->SetSprite(MoleSprites[static_cast<size_t>(value)]);
    _moleType = value;
}

} // namespace location2
