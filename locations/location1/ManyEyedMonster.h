#pragma once
// The creature covered with eyes: they blink in waves that spread outwards from a random eye.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location1
{

class ManyEyedMonster : public InteractableObject
{
    ENGINE_CLASS(ManyEyedMonster, InteractableObject)

public:
    void Start() override;
    void OnEnable() override;
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> AnimatorMonster;
    engine::Array<engine::Handle<engine::Transform>> EyesTransfroms;
    engine::Array<std::string> Animations;
    float BlinkWide = 1.0f;
    float SpreadSpeed = 1.0f;
    float MaxRad = 10.0f;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine EyesBlink();
};

} // namespace location1
