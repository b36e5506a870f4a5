/*
 * Runs the shard puzzle from opening to the mended mirror. OnEnable takes over the input, quiets
 * the room and shows the shards inserted so far; OnDisable gives the input and the sound back.
 * Each shard that fits calls RegisterPartComplete, and the last missing flag starts Win, which
 * fixes the mirror and closes the panel. Escape closes through the animated Closing routine, while
 * CloseAtOnce skips it.
 */
#include "locations/location2/GlassMinigame.h"

#include "core/audio/SoundHelperObject.h"
#include "core/input/InputController.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"
#include "locations/location2/GlassMinigameGlassPart.h"
#include "locations/location2/Hellium.h"
#include "locations/location2/MainMirror.h"
#include "locations/location2/Players.h"

namespace location2::glass
{

ENGINE_DEFINE_CLASS(GlassMinigame, "InteractableObjects.Location2.GlassMinigame")
{
    using G = GlassMinigame;
    builder.Field("Animator", &G::Animator).DontSave();
    builder.Field("MainMirror", &G::MainMirror).DontSave();
    builder.Field("Flare", &G::Flare).DontSave();
    builder.Field("DeltaCorrect", &G::DeltaCorrect).DontSave();
    // The fields without DontSave are the lasting progress: place flags, inserted shards and the
    // finished state.
    builder.Field("PartsCompleted", &G::PartsCompleted);
    builder.Field("Parts", &G::Parts).DontSave();
    builder.Field("GlassPartsInserted", &G::GlassPartsInserted);
    builder.Field("Completed", &G::Completed);
    builder.Field("SoundHelper", &G::SoundHelper).DontSave();
    builder.Field("RoomSoundHelper", &G::RoomSoundHelper).DontSave();
    builder.Field("_winStarted", &G::_winStarted).DontSave();
    builder.Field("_closing", &G::_closing).DontSave();
    builder.Method("OnClose", &G::OnClose);
}

namespace
{
void PlayState(engine::Animator* a, const char* state)
{
    if (a)
        a->Play(state);
}
} // namespace

void GlassMinigame::HelliumSound(bool enable)
{
    location2::MainMirror* m = MainMirror.Get();
    if (location2::Hellium* h = m ? m->Hellium.Get() : nullptr)
        h->SoundEnable(enable);
}

void GlassMinigame::OnEnable()
{
    _closing = false;
    PlayState(Animator.Get(), "On");
    if (InputController* input = InputController::Instance())
    {
        input->Dragging = true;
        input->Blocked = true;
    }
    StartRoutine(DraggingAgain());
    const size_t flags = PartsCompleted.Length();
    // A shard without its flag could never count; it stays out of the panel.
    if (Parts.Length() > flags && !_reportedParts)
    {
        _reportedParts = true;
        engine::Log::Warning("GlassMinigame \"" + GetGameObject()->Name() + "\": " + std::to_string(Parts.Length()) +
                             " shards but " + std::to_string(flags) + " place flags; the extra shards stay hidden");
    }
    for (size_t i = 0; i < Parts.Length(); ++i)
        if (GlassPart* part = Parts[i].Get())
        {
            // A shard's index is its position in Parts and also picks its flag in PartsCompleted,
            // so both arrays must keep the same order.
            part->Index = static_cast<int>(i);
            // GlassPartsInserted is the last index shown, not a count: at 2, with enough flags,
            // shards 0, 1 and 2 appear.
            part->GetGameObject()->SetActive(i < flags && static_cast<int>(i) <= GlassPartsInserted);
        }
    if (SoundHelperObject* room = RoomSoundHelper.Get())
        room->SetRelativeVolume(kAmbience, 0.25f, 1.0f);
    HelliumSound(false);
}

engine::Routine GlassMinigame::DraggingAgain()
{
    // Sets Dragging a second time three frames after opening, so a reset during those frames does
    // not last.
    for (int i = 0; i < 3; ++i)
        co_await engine::NextFrame();
    if (InputController* input = InputController::Instance())
        input->Dragging = true;
}

void GlassMinigame::OnDisable()
{
    // Both ways of closing end in SetActive(false), so the input is released here and not in
    // either of them.
    if (InputController* input = InputController::Instance())
    {
        input->Dragging = false;
        input->Blocked = false;
    }
    _winRunning = false;
    if (SoundHelperObject* room = RoomSoundHelper.Get())
        room->SetRelativeVolume(kAmbience, 0.5f, 1.0f);
    HelliumSound(true);
}

void GlassMinigame::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        OnClose();
}

void GlassMinigame::OnClose()
{
    // A second Escape must not restart the closing, and once the win has started Win closes the
    // panel itself.
    if (!_winStarted && !_closing)
        StartClosing();
}

void GlassMinigame::CloseAtOnce()
{
    if (!_winRunning)
        GetGameObject()->SetActive(false);
}

void GlassMinigame::StartClosing() { StartRoutine("Closing", Closing()); }

engine::Routine GlassMinigame::Closing()
{
    _closing = true;
    PlayState(Animator.Get(), "Off");
    co_await engine::WaitForSeconds(0.9);
    GetGameObject()->SetActive(false);
}

void GlassMinigame::RegisterPartComplete(GlassPart* part)
{
    // An empty PartsCompleted is turned away here too, so the loop below cannot take no flags for
    // all flags done.
    if (!part || part->Index < 0 || static_cast<size_t>(part->Index) >= PartsCompleted.Length())
    {
        engine::Log::Warning("GlassMinigame \"" + GetGameObject()->Name() + "\": a shard outside the place flags");
        return;
    }
    PartsCompleted[static_cast<size_t>(part->Index)] = true;
    for (bool done : PartsCompleted)
        if (!done)
            return;
    // Raised before the routine starts, so CloseAtOnce refuses from this moment; OnDisable lowers
    // it again.
    _winRunning = true;
    StartRoutine("Win", Win());
}

engine::Routine GlassMinigame::Win()
{
    PlayClip(SoundHelper.Get(), "win");
    _winStarted = true;
    if (engine::GameObject* f = Flare.Get())
        f->SetActive(true);
    co_await engine::WaitForSeconds(2.5);
    Completed = true;
    if (location2::MainMirror* m = MainMirror.Get())
        m->FixMirror();
    // Called directly, because OnClose refuses once _winStarted is set.
    StartClosing();
    // Shorter than the 0.9 seconds in Closing, so the broadcast goes out while the panel is still
    // active.
    co_await engine::WaitForSeconds(0.8);
    BroadcastToPlayer("win");
}

} // namespace location2::glass
