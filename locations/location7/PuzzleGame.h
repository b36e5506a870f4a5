#pragma once
// The picture-part puzzle's panel: a tap shifts parts of a cut picture one place each; the puzzle
// is solved when every part is in its centre place.

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Animator;
class Image;
class SkeletonGraphic;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location7
{
class PuzzleBoard;
class ModalParticles;
} // namespace InteractableObjects::Location7

namespace InteractableObjects::Location7::PuzzleMinigame
{

class PuzzleGamePart;

class PuzzleGame : public engine::Behaviour
{
    ENGINE_CLASS(PuzzleGame, engine::Behaviour)

public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Close();
    void OnPartsSwitched();
    void OnSolved();
    // The win or a closing is under way: taps change nothing any more.
    bool Closing() const { return _closing; }

    engine::Handle<engine::Animator> Animator;
    engine::Handle<InteractableObjects::Location7::PuzzleBoard> PuzzleBoard;
    engine::Array<engine::Handle<PuzzleGamePart>> Parts;
    engine::Handle<engine::SkeletonGraphic> head;
    engine::Handle<engine::SkeletonGraphic> legs;
    engine::Handle<engine::Image> CloseImage;
    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<InteractableObjects::Location7::ModalParticles> ModalParticles;
    std::string lastflag;
    bool Blocked = false;

private:
    engine::Routine WinRoutine();
    engine::Routine ClosingRoutine();
    void OnPictureComplete(engine::TrackEntry* entry);

    bool _closing = false;
    bool _prepared = false;
};

} // namespace InteractableObjects::Location7::PuzzleMinigame
