#pragma once
// The second screen's opening sequence: started once per game when the screen first becomes active
// (the player is still held in the cutscene by the front door), with timed sounds and props; the
// first frame the player is out of the cutscene it removes its props and itself.

#include <functional>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class PlayableDirector;
}

namespace location1
{

class Window2CutHelper : public engine::Behaviour
{
    ENGINE_CLASS(Window2CutHelper, engine::Behaviour)

public:
    // Switches the display's vertical sync (the engine's quality setting).
    static std::function<void(bool)>& SetVerticalSync();

    void Start() override;
    void Update() override;

    engine::Routine CameraSound();
    engine::Routine Vsync();
    engine::Routine FlyThief();
    engine::Routine bubWait();
    engine::Routine moverWait();

    engine::Handle<engine::PlayableDirector> Director;
    engine::Array<engine::Handle<engine::GameObject>> ToDisable;
    engine::Handle<engine::GameObject> Bub;
    engine::Handle<engine::GameObject> To;
    engine::Handle<engine::GameObject> From;
    engine::Handle<engine::GameObject> Window;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void Finish();

    bool _played = false;
    bool _playing = false;
    float _t = 0.0f;
};

} // namespace location1
