#pragma once
// The monster with three moustaches: it first wants its eye; then each used candy is grabbed by a
// moustache that can reach it; with three held it judges: all right and it eats them, falls asleep
// and leaves a lollipop; otherwise the moustaches let go.

#include <memory>

#include "core/interaction/InteractableObject.h"
#include "engine/event/Event.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"
#include "locations/location2/Mustache.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location2
{

class Candy;

class Monster : public InteractableObject
{
    ENGINE_CLASS(Monster, InteractableObject)

public:
    using SolvedDelegate = engine::Event<>;

    void Start() override;
    void Update() override;
    void PointerCursor() override {}
    void OnMouseClick() override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnDropReached(InventoryObjectRef obj) override;

    void HandleCandyClick(Candy* candy);
    void CandyTaken(bool sound);
    void CheckoutSave();
    void checkoutForBlock();
    void CheckForRightCandies();

    bool HasEye() const { return _hasEye; }
    bool Solved() const { return _solved; }
    bool CandyWasTaken() const { return _candyTaken; }
    void MarkCandyTaken() { _candyTaken = true; }

    float TimeForCandyToChoose = 0.0f;
    SolvedDelegate OnSolved;
    engine::Handle<engine::GameObject> LollipopTransform;
    engine::Array<engine::Handle<Candy>> Candies;
    engine::Handle<engine::SkeletonAnimation> AnimatorMonster;
    engine::Handle<engine::SkeletonAnimation> AnimatorMonsterCopy;
    engine::Array<std::shared_ptr<Mustache>> Mustaches;
    engine::Handle<engine::GameObject> CandyToActivate;
    engine::Array<engine::Handle<engine::GameObject>> CandiesToDeactivate;
    engine::Handle<engine::GameObject> Bubble;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine GettingEye();
    engine::Routine GetEyeSound();
    engine::Routine Check(engine::Handle<Candy> candy);
    engine::Routine NoEye(engine::Handle<Candy> candy);
    engine::Routine ReapplyMustache(engine::Handle<Candy> candy);
    engine::Routine Lollipop();
    engine::Routine DisableCandies();
    engine::Routine ClearMustaches();
    void OnMonsterComplete(engine::TrackEntry* entry);
    // Both drawings and, with `mustaches`, every moustache (only the empty ones with `emptyOnly`).
    void PlayAll(const char* animation, bool loop, bool mustaches, bool emptyOnly = false);
    void Sound(const char* name);
    void SetCandiesUsable(bool usable);
    Candy* CandyAt(int index) const;
    void ShowLollipop();
    void ReleaseCandy(int index);

    float _lastCandyTime = -1.0f;
    bool _hasEye = false;
    bool _solved = false;
    bool _candyTaken = false;
};

} // namespace location2
