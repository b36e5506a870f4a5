#pragma once
// One clickable candy of the monster's puzzle: used, it sings and glows, and a moustache that can
// reach it grabs it.

#include "core/interaction/InteractableObject.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SpriteRenderer;
}

namespace location2
{

class Monster;

enum class CandyType
{
    Red = 0,
    Blue = 1,
    Gray = 2,
    Green = 3,
    Violet = 4,
};
ENGINE_ENUM(CandyType, "InteractableObjects.Location2.Candy+CandyType", Red = 0, Blue = 1, Gray = 2, Green = 3,
            Violet = 4)

class Candy : public InteractableObject
{
    ENGINE_CLASS(Candy, InteractableObject)

public:
    void Start() override;
    void OnUse() override;

    void RemoveGlow();
    engine::Routine Glow(bool appear);
    void SetCollider(bool on);

    engine::Handle<location2::Monster> Monster;
    location2::CandyType TypeOfCandy = location2::CandyType::Red;
    engine::Array<int> ConnectsToMustache;
    int Index = 0;
    engine::Handle<engine::SpriteRenderer> GlowSp;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine UnGlowDelayed();
};

} // namespace location2
