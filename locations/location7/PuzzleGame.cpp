/*
 * Drives the puzzle panel from opening through the win to closing. Each accepted tap on a part
 * ends in OnPartsSwitched, which compares the arrangement with the last one and looks for a solved
 * picture. A win plays the picture's animation, shows particles, tells the tent board and then
 * closes the panel. _closing is shared by the win and the closing: once set, it makes Close do
 * nothing and parts refuse taps until the panel is next enabled.
 */
#include "locations/location7/PuzzleGame.h"

#include "core/audio/SoundHelperObject.h"
#include "core/input/InputController.h"
#include "locations/location7/PanelInput.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/Image.h"
#include "locations/location7/ModalParticles.h"
#include "locations/location7/PuzzleBoard.h"
#include "locations/location7/PuzzleGamePart.h"
#include "locations/location7/Skeletons.h"

namespace InteractableObjects::Location7::PuzzleMinigame
{

ENGINE_DEFINE_CLASS(PuzzleGame, "InteractableObjects.Location7.PuzzleMinigame.PuzzleGame")
{
    using G = PuzzleGame;
    builder.Field("Animator", &G::Animator).DontSave();
    builder.Field("PuzzleBoard", &G::PuzzleBoard).DontSave();
    builder.Field("Parts", &G::Parts).DontSave();
    builder.Field("head", &G::head).DontSave();
    builder.Field("legs", &G::legs).DontSave();
    builder.Field("CloseImage", &G::CloseImage).DontSave();
    builder.Field("soundHelper", &G::soundHelper).DontSave();
    builder.Field("ModalParticles", &G::ModalParticles).DontSave();
    builder.Field("lastflag", &G::lastflag).DontSave();
    builder.Field("Blocked", &G::Blocked).DontSave();
    builder.Private("_closing", &G::_closing).DontSave();
    builder.Method("Close", &G::Close);
}

void PuzzleGame::OnEnable()
{
    // The last closing left this flag true, and without the reset a reopened panel would refuse
    // both taps and Close.
    _closing = false;
    if (engine::Animator* a = Animator.Get())
        a->Play("Enable");
    panel::HoldInput(true);
    // The rest runs on the first opening only. Repeating it would add the completion listeners
    // again, and later openings keep the parts where the player left them.
    if (_prepared)
        return;
    _prepared = true;
    for (engine::SkeletonGraphic* g : {head.Get(), legs.Get()})
    {
        skeleton::OnComplete(g, this, &PuzzleGame::OnPictureComplete);
        skeleton::Play(g, 0, "idle", true);
    }
    for (size_t i = 0; i < Parts.Length(); ++i)
        if (PuzzleGamePart* p = Parts[i].Get())
            p->SetPosition(true);
}

void PuzzleGame::OnDisable()
{
    panel::HoldInput(false);
}

void PuzzleGame::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Close();
}

void PuzzleGame::OnPictureComplete(engine::TrackEntry* entry)
{
    if (!entry || entry->AnimationName() != "win")
        return;
    // Both halves report to this one handler, so the finished entry is matched against each half's
    // current one. Only the half that has ended its win moves on to the looping one.
    for (engine::SkeletonGraphic* g : {head.Get(), legs.Get()})
        if (skeleton::Current(g) == entry)
            skeleton::Play(g, 0, "win idle", true);
}

void PuzzleGame::OnPartsSwitched()
{
    std::string key;
    bool solved = true;
    for (size_t i = 0; i < Parts.Length(); ++i)
        if (const PuzzleGamePart* p = Parts[i].Get())
        {
            // The key joins the positions in order: 0, -1 and 1 give "0-11". A tap that leaves
            // every part where it was gives the same key and makes no move sound.
            key += std::to_string(p->CurrentPosition);
            solved = solved && p->CurrentPosition == 0;
        }
    if (key != lastflag)
        if (SoundHelperObject* s = soundHelper.Get())
            s->OnSoundEvent("move");
    lastflag = key;
    if (!solved)
        return;
    OnSolved();
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundEvent("win");
}

void PuzzleGame::OnSolved()
{
    skeleton::Play(head.Get(), 0, "win", false);
    skeleton::Play(legs.Get(), 0, "win", false);
    StartRoutine("WinRoutine", WinRoutine());
}

engine::Routine PuzzleGame::WinRoutine()
{
    // Set for the whole celebration, so Escape or the close button cannot start a second closing
    // during the wait.
    _closing = true;
    if (Location7::ModalParticles* p = ModalParticles.Get())
        p->Show();
    if (engine::Image* close = CloseImage.Get())
        close->raycastTarget = false;
    co_await engine::WaitForSeconds(2.1);
    if (Location7::ModalParticles* p = ModalParticles.Get())
        p->Reset();
    // The board learns of the win 2.1 s after the celebration starts, just before the panel begins
    // its 0.9 s closing.
    if (Location7::PuzzleBoard* board = PuzzleBoard.Get())
        board->OnSolved();
    StartRoutine("Closing", ClosingRoutine());
}

void PuzzleGame::Close()
{
    if (!_closing)
        StartRoutine("Closing", ClosingRoutine());
}

engine::Routine PuzzleGame::ClosingRoutine()
{
    _closing = true;
    if (engine::Animator* a = Animator.Get())
        a->Play("Disable");
    // Leaves time for the "Disable" animation before the object is switched off.
    co_await engine::WaitForSeconds(0.9);
    GetGameObject()->SetActive(false);
}

} // namespace InteractableObjects::Location7::PuzzleMinigame
