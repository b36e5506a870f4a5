#pragma once
// Drives a transition scene between two locations: after the scene's start delay it plays its
// sound (fading it in when it has a relative volume), waits WaitTime with the pointer hidden and
// opens LocationName, after a fade to black (FadeAfter) or a short pause. Keeps the camera framed
// to the 16:9 picture.

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class Camera;
}
class SoundHelperObject;

class CutsceneGoToLocation : public engine::Behaviour
{
    ENGINE_CLASS(CutsceneGoToLocation, engine::Behaviour)

public:
    void Start() override;
    void Update() override;

    // ---- designer data ----
    engine::Handle<engine::Camera> Camera;
    std::string LocationName;
    float WaitTime = 0.0f;
    engine::Handle<SoundHelperObject> SoundHelper;
    std::string sound;
    bool FadeAfter = false;
    bool NotBundleScene = false;

private:
    engine::Routine Begin();
    engine::Routine Ending();
    void PlaySound();
};
