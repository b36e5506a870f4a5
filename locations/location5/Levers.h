#pragma once
// The three levers of the lower level and the cells and partitions they close. A lever that is up
// closes: the cells follow the table of checkoutColliders, the partition between baskets k and k + 1
// is closed while lever BasketToLever[k] is up.

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location5
{

class Basket;

class Levers : public engine::Behaviour
{
    ENGINE_CLASS(Levers, engine::Behaviour)

public:
    void Start() override;
    bool IsUp(int index) const;
    // True while partition `index` (between baskets index and index + 1) is closed.
    bool CheckForCell(int index) const;
    void HandleLever(int index);
    // Raises every lever that is down, 0 to 2.
    void Correct();
    // Which cells are open for these lever positions (cell 0, 1, 2).
    static void OpenCells(const bool leverUp[3], bool open[3]);
    void completeHandle(engine::TrackEntry* entry);

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> CellsAnimator;
    engine::Array<std::string> DownAnimation;
    engine::Array<std::string> UpAnimation;
    engine::Array<std::string> DownAnimationGirl;
    engine::Array<std::string> UpAnimationGirl;
    engine::Array<std::string> CellsDownAnimation;
    engine::Array<std::string> CellsUpAnimation;
    engine::Array<engine::Handle<engine::Collider2D>> VerticeColliders;
    engine::Array<engine::Handle<Basket>> HandObjectPlaces;
    engine::Array<int> BasketToLever;

private:
    void checkoutColliders();
    void SetCell(int cell, bool open);
    engine::Routine HookCompletionsLater();

    engine::Array<bool> _leverUp;
};

} // namespace InteractableObjects::Location5
