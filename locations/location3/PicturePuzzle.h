#pragma once
// The picture behind the theatre's curtains: its cover comes off as the bags drop; once every tile
// stands upright it comes to life and the show starts.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"
#include "locations/location3/Location3Calls.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace InteractableObjects::Location3
{

class PicturePuzzlePart;
class SceneController;

class PicturePuzzle : public engine::Behaviour
{
    ENGINE_CLASS(PicturePuzzle, engine::Behaviour)

public:
    PicturePuzzle();
    void Start() override;
    void LoadOnBag(int step);
    void OnBag(int step);
    void Activate();
    void Deactivate();
    void OnPartRotated();
    bool Solved() const { return _solved; }
    static const char* CoverAnimation(int step);

    engine::Array<engine::Handle<PicturePuzzlePart>> Parts;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<::InteractableObjects::Location3::SceneController> SceneController;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void EnableParts(bool on);
    void HideEyes();
    engine::Routine Eyes();

    bool _solved = false;
    SkeletonListener _completion;
};

} // namespace InteractableObjects::Location3
