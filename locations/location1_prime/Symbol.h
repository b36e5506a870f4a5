#pragma once
// A rune of the fifth screen: a tap while the body idles finds it; the find lights its socket on
// the stone. The third rune lies under dirt until the creature above it jumps off.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
class SpriteRenderer;
class TrackEntry;
} // namespace engine

namespace Location1_
{

class Cutscene15;
class Maze;

class Symbol : public InteractableObject
{
    ENGINE_CLASS(Symbol, InteractableObject)

public:
    void OnMouseClick() override;
    void EraseDirt(bool fast);
    void TryEnable();
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<Cutscene15> Cutscene;
    int Index = 0;
    engine::Handle<::Location1_::Maze> Maze;
    engine::Handle<engine::Collider2D> Collider;
    engine::Handle<engine::GameObject> Dirt;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine runeClick();
    engine::Routine EraseDirtRoutine();

    engine::Handle<engine::SpriteRenderer> SpriteDirt;
    uint64_t _completeToken = 0;
    bool _clicking = false;
};

} // namespace Location1_
