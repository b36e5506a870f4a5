#pragma once
// The automatic credits roll with its music. It runs once per Destroyer marker (kept across scene
// loads since the ending), which it consumes; without a marker the component switches its object
// off at once. The roll moves up until MaxY, then the black cover fades away and the object goes.

#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

namespace engine
{
class Image;
class Material;
class RectTransform;
} // namespace engine
class SoundHelperObject;

class LastCredits : public engine::Behaviour
{
    ENGINE_CLASS(LastCredits, engine::Behaviour)

public:
    void Start() override;
    void Update() override;

    bool Stopped() const { return _stop; }

    // ---- designer data ----
    engine::Array<std::shared_ptr<engine::Material>> Materials;
    float MaxY = 0.0f;
    engine::Handle<engine::RectTransform> Transform;
    float Speed = 0.0f;
    engine::Handle<engine::Image> FadeImage;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine Unfade();

    bool _stop = false;
};
