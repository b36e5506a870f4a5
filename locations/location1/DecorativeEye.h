#pragma once
// A group of decorative eyes that idle in step, picking one of two idles at random but never the
// same one more than twice in a row.

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location1
{

class DecorativeEye : public engine::Behaviour
{
    ENGINE_CLASS(DecorativeEye, engine::Behaviour)

public:
    DecorativeEye();
    void Start() override;
    void OnComplete(engine::TrackEntry* entry);
    // Picks and plays the next idle after `previous`.
    void Choose(const std::string& previous);

    engine::Array<engine::Handle<engine::SkeletonAnimation>> Animators;
    int k = 0;

private:
    engine::Array<std::string> _animations;
};

} // namespace location1
