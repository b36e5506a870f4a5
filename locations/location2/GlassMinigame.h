#pragma once
// The mirror's shard panel: the shards put into the mirror are dragged onto their places in the
// frame and turned to the right angle; when all sit in place the mirror is mended.

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Animator;
}

namespace location2
{
class MainMirror;
}

namespace location2::glass
{

class GlassPart;

class GlassMinigame : public engine::Behaviour
{
    ENGINE_CLASS(GlassMinigame, engine::Behaviour)

public:
    static constexpr const char* kAmbience = "new_hint_monsters_ambience_loop";

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnClose();
    void RegisterPartComplete(GlassPart* part);
    // The background's click: closes at once, except while the win plays.
    void CloseAtOnce();
    bool WinRunning() const { return _winRunning; }

    engine::Handle<engine::Animator> Animator;
    engine::Handle<location2::MainMirror> MainMirror;
    engine::Handle<engine::GameObject> Flare;
    float DeltaCorrect = 1.0f;
    engine::Array<bool> PartsCompleted;
    engine::Array<engine::Handle<GlassPart>> Parts;
    int GlassPartsInserted = 0;
    bool Completed = false;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<SoundHelperObject> RoomSoundHelper;
    bool _winStarted = false;
    bool _closing = false;

private:
    engine::Routine DraggingAgain();
    engine::Routine Win();
    engine::Routine Closing();
    void StartClosing();
    void HelliumSound(bool enable);

    bool _winRunning = false;
    bool _reportedParts = false;
};

} // namespace location2::glass
