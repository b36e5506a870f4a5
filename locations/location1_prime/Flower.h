#pragma once
// The lotus flower under the frog: it opens when the frog jumps off, loses a petal with every
// eaten leaf and shows its seeds once no leaf is left.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

namespace engine
{
class Collider2D;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace Location1_
{

class LotusLeaf;

class Flower : public engine::Behaviour
{
    ENGINE_CLASS(Flower, engine::Behaviour)

public:
    void Start() override;
    void Load(bool opened);
    void LeafTaken(int index);
    void TakeSeeds() { SeedsTaken = true; }
    int leafsCount() const { return _leafsCount; }
    void OnComplete(engine::TrackEntry* entry);
    // The petal slot that leaf `index` (1 to 5) takes with it; empty for another number.
    static const char* PetalFor(int index);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::Collider2D> SeedsCollider;
    engine::Array<engine::Handle<LotusLeaf>> Leafs;
    bool SeedsTaken = false;

private:
    void HidePetal(int index);
    void EnableSeeds();
    engine::Routine LeafGone(int index);

    engine::Array<bool> _leafsTaken;
    int _leafsCount = 5;
};

} // namespace Location1_
