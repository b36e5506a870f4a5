/*
 * Runs a panel of three stages whose progress lives in the board's Stage counter, not here. The
 * first enabling sets up the current stage: it hands the pointer that stage's signs, sequence and
 * lifetime, and leaves only those signs active. The pointer reports a win through OnSolved, which
 * raises the counter and either sets up the next stage or starts the final sequence. That sequence
 * bars manual closing, waits, tells the board the game is won and then closes the panel. Timed
 * steps run as routines.
 */
#include "locations/location7/SpiritualGame.h"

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
#include "locations/location7/Skeletons.h"
#include "locations/location7/SpiritualBoard.h"
#include "locations/location7/SpiritualPointer.h"
#include "locations/location7/SpiritualSign.h"

namespace InteractableObjects::Location7::SpiritualMinigame
{

// Every field listed here is marked DontSave, so none of the panel's own values carries the
// progress. _setUp is not listed at all.
ENGINE_DEFINE_CLASS(SpiritualGame, "InteractableObjects.Location7.SpiritualMinigame.SpiritualGame")
{
    using G = SpiritualGame;
    builder.Field("Animator", &G::Animator).DontSave();
    builder.Field("Images", &G::Images).DontSave();
    builder.Field("SpiritualBoard", &G::SpiritualBoard).DontSave();
    builder.Field("SpiritualPointer", &G::SpiritualPointer).DontSave();
    builder.Field("SignsFirst", &G::SignsFirst).DontSave();
    builder.Field("SignsSecond", &G::SignsSecond).DontSave();
    builder.Field("SignsThird", &G::SignsThird).DontSave();
    builder.Field("CorrectSignsFirst", &G::CorrectSignsFirst).DontSave();
    builder.Field("CorrectSignsSecond", &G::CorrectSignsSecond).DontSave();
    builder.Field("CorrectSignsThird", &G::CorrectSignsThird).DontSave();
    builder.Field("FirstTime", &G::FirstTime).DontSave();
    builder.Field("SecondTime", &G::SecondTime).DontSave();
    builder.Field("ThirdTime", &G::ThirdTime).DontSave();
    builder.Field("CloseButtonImg", &G::CloseButtonImg).DontSave();
    builder.Field("ModalParticles", &G::ModalParticles).DontSave();
    builder.Private("_closing", &G::_closing).DontSave();
    builder.Method("Close", &G::Close);
}

namespace
{
// Empty handles are skipped. With reset, a sign is made transparent and unregistered before it is
// switched on, so it does not appear still lit.
void ActivateAll(const engine::Array<engine::Handle<SpiritualSign>>& signs, bool on, bool reset)
{
    for (size_t i = 0; i < signs.Length(); ++i)
        if (SpiritualSign* s = signs[i].Get())
        {
            if (reset)
                s->Reset();
            s->GetGameObject()->SetActive(on);
        }
}
} // namespace

// Without a board the game counts as being in stage 0, so the first set of signs is used.
int SpiritualGame::Stage() const
{
    const Location7::SpiritualBoard* board = SpiritualBoard.Get();
    return board ? board->Stage : 0;
}

void SpiritualGame::OnEnable()
{
    if (engine::Animator* a = Animator.Get())
        a->Play("Enable");
    panel::HoldInput(true);
    // Set up once only: reopening the panel must not reset the signs already lit in a half-played
    // stage.
    if (!_setUp)
    {
        _setUp = true;
        StageSetUp();
    }
}

void SpiritualGame::OnDisable()
{
    panel::HoldInput(false);
}

void SpiritualGame::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Close();
}

// Marks up to and including the stage are open. Stage 0 opens the first of three; the final
// sequence passes 3, which opens all of them.
void SpiritualGame::SetMarks(int stage)
{
    for (size_t i = 0; i < Images.Length() && i < 3; ++i)
        skeleton::Play(Images[i].Get(), 0, static_cast<int>(i) <= stage ? "open idle" : "close idle", true);
}

void SpiritualGame::StageSetUp()
{
    const int stage = Stage();
    SetMarks(stage);
    const engine::Array<engine::Handle<SpiritualSign>>* sets[] = {&SignsFirst, &SignsSecond, &SignsThird};
    const engine::Array<int>* sequences[] = {&CorrectSignsFirst, &CorrectSignsSecond, &CorrectSignsThird};
    const float times[] = {FirstTime, SecondTime, ThirdTime};
    // The tables hold three entries, so the range is checked before they are indexed. The marks
    // above are already updated by then, whatever the stage.
    if (stage < 0 || stage > 2)
        return;
    // The three values must change together, because the sequence holds indices into this very
    // list of signs. Stage 1, for example, gives SignsSecond, CorrectSignsSecond and SecondTime.
    if (Location7::SpiritualMinigame::SpiritualPointer* pointer = SpiritualPointer.Get())
    {
        pointer->Signs = *sets[stage];
        pointer->CorrectSigns = *sequences[stage];
        pointer->MaxTime = times[stage];
    }
    for (int i = 0; i < 3; ++i)
        if (i != stage)
            ActivateAll(*sets[i], false, false);
    ActivateAll(*sets[stage], true, true);
}

// Called by the pointer once all signs are lit. Stage going from 1 to 2 sets up the third set;
// going from 2 to 3 starts the ending instead. Without a board there is no counter to raise, so
// nothing happens.
void SpiritualGame::OnSolved()
{
    Location7::SpiritualBoard* board = SpiritualBoard.Get();
    if (!board)
        return;
    ++board->Stage;
    StartRoutine("Particles", Particles());
    if (board->Stage > 2)
        StartRoutine("FinalSequence", FinalSequence());
    else
        StageSetUp();
}

engine::Routine SpiritualGame::Particles()
{
    if (Location7::ModalParticles* p = ModalParticles.Get())
        p->Show();
    co_await engine::WaitForSeconds(2.1);
    // Looked up again after the wait, since the particles may be gone by then.
    if (Location7::ModalParticles* p = ModalParticles.Get())
        p->Reset();
}

engine::Routine SpiritualGame::FinalSequence()
{
    // From here Close() does nothing and the pointer refuses new drags, so the panel stays until
    // the board has been told of the win.
    _closing = true;
    if (engine::Image* close = CloseButtonImg.Get())
        close->raycastTarget = false;
    SetMarks(Stage());
    co_await engine::WaitForSeconds(2.1);
    if (Location7::SpiritualBoard* board = SpiritualBoard.Get())
        board->OnSolved();
    // The routine is started directly, because Close() would refuse while _closing is set.
    StartRoutine("Closing", ClosingRoutine());
}

void SpiritualGame::Close()
{
    if (!_closing)
        StartRoutine("Closing", ClosingRoutine());
}

engine::Routine SpiritualGame::ClosingRoutine()
{
    if (engine::Animator* a = Animator.Get())
        a->Play("Disable");
    // Leaves the "Disable" animation 0.9 seconds before the panel's object is switched off.
    co_await engine::WaitForSeconds(0.9);
    GetGameObject()->SetActive(false);
}

} // namespace InteractableObjects::Location7::SpiritualMinigame
