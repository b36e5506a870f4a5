#pragma once
// The bamboo shower's panel: a chain of leaves that the water runs along as far as they stand
// right; when every leaf is right the panel closes with a win.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

namespace engine
{
class Animator;
class SkeletonGraphic;
} // namespace engine

namespace location6
{

class Bamboo;

namespace BambooUI
{
class Leaf;
}

namespace BambooUI
{

class BambooMinigame : public engine::Behaviour
{
    ENGINE_CLASS(BambooMinigame, engine::Behaviour)

public:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void Close();
    // fromStart: the panel opens or a leaf was just tapped; else a turn has ended.
    void CheckoutWater(bool fromStart);
    // A win (the exit routine starts) when every leaf is right and the panel is not closing.
    bool CheckoutFinish();

    engine::Handle<engine::Animator> AnimatorMove;
    engine::Handle<engine::SkeletonGraphic> MainAnimator;
    engine::Array<engine::Handle<Leaf>> Leaves;
    engine::Handle<location6::Bamboo> Bamboo;
    bool Blocked = false;

private:
    engine::Routine Exit(bool win);
    void ResetLeaves();

    bool _closing = false;
};

} // namespace BambooUI
} // namespace location6
