#pragma once
// A sprite mole along a curve; kept for the scene data, no other object uses it.

#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/EnumInfo.h"

class BezierSpline;
namespace engine
{
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace location2
{

class MoleHole;

class Mole : public engine::Behaviour
{
    ENGINE_CLASS(Mole, engine::Behaviour)

public:
    enum class MoleType
    {
        RedRegular = 0,
        BlueRegular = 1,
        RedEye = 2,
        BlueEye = 3,
        RedFat = 4,
        BlueFat = 5,
        RedBeard = 6,
        BlueBeard = 7,
    };

    MoleType TypeOfMole() const { return _moleType; }
    // Once a special kind has been chosen, later special kinds are ignored; the regular ones always
    // apply.
    void SetTypeOfMole(MoleType value);

    float MoveSpeed = 1.0f;
    engine::Handle<location2::MoleHole> MoleHole;
    engine::Handle<BezierSpline> Spline;
    engine::Handle<engine::SpriteRenderer> SpriteRenderer;
    engine::Array<std::shared_ptr<engine::Sprite>> MoleSprites;

private:
    bool _switched = false;
    float _t = 0.0f;
    MoleType _moleType = MoleType::RedRegular;
};
ENGINE_ENUM(Mole::MoleType, "InteractableObjects.Location2.Mole+MoleType", RedRegular = 0, BlueRegular = 1, RedEye = 2,
            BlueEye = 3, RedFat = 4, BlueFat = 5, RedBeard = 6, BlueBeard = 7)

} // namespace location2
