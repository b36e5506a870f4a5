/*
 * Runs the mole panel as a chain of routines. Enabling it holds the scene's input and sets up the
 * round that the board's State names; CountDown then starts Game or ThirdStageGame, both thin
 * wrappers over Round, which drops hammers until its time is up. roundPassed raises State and
 * either sets up the next round or goes on to GameSolved, which tells the board and hides the
 * panel. A hit comes in from MoleHole through OnDamage, which stops the round and replays it with
 * State unchanged.
 */
#include "locations/location7/MoleGame.h"

#include <string>

#include "core/audio/SoundHelperObject.h"
#include "core/input/InputController.h"
#include "locations/location7/PanelInput.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "locations/location7/ModalParticles.h"
#include "locations/location7/MoleBoard.h"
#include "locations/location7/MoleHole.h"
#include "locations/location7/Skeletons.h"

namespace InteractableObjects::Location7::MoleMinigame
{

ENGINE_DEFINE_CLASS(MoleGame, "InteractableObjects.Location7.MoleMinigame.MoleGame")
{
    builder.Field("AnimatorMove", &MoleGame::AnimatorMove).DontSave();
    builder.Field("Stages", &MoleGame::Stages).DontSave();
    builder.Field("MoleBoard", &MoleGame::MoleBoard).DontSave();
    builder.Field("Holes", &MoleGame::Holes).DontSave();
    builder.Field("TimeShowerImage", &MoleGame::TimeShowerImage).DontSave();
    builder.Field("StageShowersBackground", &MoleGame::StageShowersBackground).DontSave();
    builder.Field("StageShowers", &MoleGame::StageShowers).DontSave();
    builder.Field("SchemeTime", &MoleGame::SchemeTime).DontSave();
    builder.Field("FirstScheme", &MoleGame::FirstScheme).DontSave();
    builder.Field("SecondScheme", &MoleGame::SecondScheme).DontSave();
    builder.Field("ThirdScheme", &MoleGame::ThirdScheme).DontSave();
    builder.Field("CountDownText", &MoleGame::CountDownText).DontSave();
    builder.Field("CountDownNumber", &MoleGame::CountDownNumber).DontSave();
    builder.Field("ModalParticles", &MoleGame::ModalParticles).DontSave();
    builder.Field("CloseImage", &MoleGame::CloseImage).DontSave();
    builder.Field("Animator", &MoleGame::Animator).DontSave();
    builder.Private("_hammersTime", &MoleGame::_hammersTime).DontSave();
    builder.Private("_hammersSchemeTime", &MoleGame::_hammersSchemeTime).DontSave();
    builder.Private("_currentlyActiveHammers", &MoleGame::_currentlyActiveHammers).DontSave();
    builder.Private("_clickEnable", &MoleGame::_clickEnable).DontSave();
    builder.Private("_closing", &MoleGame::_closing).DontSave();
    builder.Method("Close", &MoleGame::Close);
}

namespace
{

void SetText(const engine::Handle<engine::Text>& text, std::string value)
{
    if (engine::Text* t = text.Get())
        t->SetText(std::move(value));
}

std::string Term(const char* term) { return engine::LocalizationManager::Get().GetTranslation(term); }

} // namespace

// Counts the rounds won: 0, 1 and 2 name the round to play, and 3 means the tent is won. Without a
// board it falls back to 0.
int MoleGame::State() const
{
    const Location7::MoleBoard* board = MoleBoard.Get();
    return board ? board->State : 0;
}

void MoleGame::OnEnable()
{
    if (!_opened)
    {
        _opened = true;
        soundHelper = GetGameObject()->GetComponentInParent<SoundHelperObject>(true);
    }
    // Close and GameSolved leave this set, so without clearing it a reopened panel would ignore
    // Close.
    _closing = false;
    if (engine::Animator* a = AnimatorMove.Get())
        a->Play("Enable");
    panel::HoldInput(true);
    RoundSetUp();
}

void MoleGame::OnDisable()
{
    if (!InputController::Instance())
        return;
    _clickEnable = false;
    ResetHoles();
    panel::HoldInput(false);
}

void MoleGame::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Close();
}

void MoleGame::ResetHoles()
{
    for (size_t i = 0; i < Holes.Length(); ++i)
        if (MoleHole* h = Holes[i].Get())
            h->Reset();
}

// The panel object is found from the text, two levels up in the hierarchy, so moving CountDownText
// to another depth would switch the wrong object or none.
void MoleGame::ShowCountDownPanel(bool on)
{
    engine::Text* text = CountDownText.Get();
    engine::Transform* t = text ? text->GetTransform() : nullptr;
    engine::Transform* panel = t && t->parent() ? t->parent()->parent() : nullptr;
    if (panel)
        panel->GetGameObject()->SetActive(on);
}

void MoleGame::RoundSetUp()
{
    const int state = State();
    for (size_t j = 0; j < StageShowers.Length(); ++j)
    {
        if (j < StageShowersBackground.Length())
            if (engine::GameObject* back = StageShowersBackground[j].Get())
                back->SetActive(static_cast<int>(j) != state);
        if (engine::GameObject* current = StageShowers[j].Get())
            current->SetActive(static_cast<int>(j) == state);
    }
    StartRoutine("CountDown", CountDown());
}

// Takes five seconds: two for the round title, then one for each digit. The hammer limit goes back
// to one just before the round starts, so a replay does not keep the extra hammers of the failed
// try.
engine::Routine MoleGame::CountDown()
{
    ShowCountDownPanel(true);
    SetText(CountDownText, Term("Round") + " " + std::to_string(State() + 1));
    co_await engine::WaitForSeconds(2.0);
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundEvent("countdown");
    for (const char* digit : {"3", "2", "1"})
    {
        SetText(CountDownNumber, digit);
        co_await engine::WaitForSeconds(1.0);
    }
    ShowCountDownPanel(false);
    SetText(CountDownNumber, "");
    _clickEnable = true;
    // The two routine names are the ones OnDamage stops; a State past 2 starts nothing.
    const int state = State();
    if (state == 0 || state == 1)
    {
        _hammersTime = 0.0f;
        _currentlyActiveHammers = 1;
        StartRoutine("Game", Game());
    }
    else if (state == 2)
    {
        _hammersTime = 0.0f;
        _currentlyActiveHammers = 1;
        StartRoutine("ThirdStageGame", ThirdStageGame());
    }
}

engine::Routine MoleGame::Game() { co_await Round(false); }

engine::Routine MoleGame::ThirdStageGame() { co_await Round(true); }

engine::Routine MoleGame::Round(bool third)
{
    const int state = State();
    // Stages must have an entry for the State being played; otherwise the routine ends here and no
    // hammer falls.
    if (state < 0 || static_cast<size_t>(state) >= Stages.Length())
    {
        engine::Log::Warning("MoleGame: no stage for round " + std::to_string(state));
        co_return;
    }
    const MoleGameStage stage = Stages[static_cast<size_t>(state)];
    float t = 0.0f;
    while (true)
    {
        // Checked before anything falls, so a GameTime of zero or less passes the round at once.
        if (t >= stage.GameTime)
        {
            StartRoutine("roundPassed", roundPassed());
            co_return;
        }
        const float dt = engine::Time::deltaTime();
        t += dt;
        _hammersTime += dt;
        if (third)
            _hammersSchemeTime += dt;
        // With MoreHammersTime 3 and MaxHammersActive 3, a second hammer is allowed just after 3 s
        // and a third just after 6 s, because the timer restarts at each step; from then on the
        // cap holds.
        if (_hammersTime > stage.MoreHammersTime && _currentlyActiveHammers < stage.MaxHammersActive)
        {
            _hammersTime = 0.0f;
            ++_currentlyActiveHammers;
        }
        // Whenever SchemeTime has run out, the third round strikes a whole pattern at once,
        // regardless of the _currentlyActiveHammers limit. Entry i of a pattern stands for hole i;
        // a shorter pattern leaves the remaining holes out, and StartHammer ignores a hole whose
        // hammer is already falling.
        if (third && _hammersSchemeTime > SchemeTime)
        {
            const engine::Array<bool>* schemes[] = {&FirstScheme, &SecondScheme, &ThirdScheme};
            const engine::Array<bool>& scheme = *schemes[engine::Random::Range(0, 3)];
            for (size_t i = 0; i < Holes.Length() && i < scheme.Length(); ++i)
                if (scheme[i])
                    if (MoleHole* h = Holes[i].Get())
                        h->StartHammer();
            _hammersSchemeTime = 0.0f;
        }
        if (engine::Image* bar = TimeShowerImage.Get())
            bar->SetFillAmount(stage.GameTime > 0.0f ? t / stage.GameTime : 1.0f);
        StartOneHammer();
        co_await engine::WaitForEndOfFrame{};
    }
}

void MoleGame::StartOneHammer()
{
    int busy = 0;
    size_t playerHole = 0;
    for (size_t i = 0; i < Holes.Length(); ++i)
        if (const MoleHole* h = Holes[i].Get())
        {
            busy += h->Animating ? 1 : 0;
            if (h->HasPlayer)
                playerHole = i;
        }
    // Hammers of a pattern count as busy too, so single ones wait until the count drops below the
    // limit. Then each frame has a one in ten chance, which at 60 frames a second makes an average
    // gap of about a sixth of a second.
    if (busy >= _currentlyActiveHammers || engine::Random::Value() >= 0.1f || Holes.Length() == 0)
        return;
    auto idle = [this](size_t i) {
        MoleHole* h = Holes[i].Get();
        return h && !h->Animating ? h : nullptr;
    };
    // The figure's own hole comes first, which forces the player to keep moving; playerHole stays
    // 0 when no hole has the figure.
    if (MoleHole* h = idle(playerHole))
    {
        h->StartHammer();
        return;
    }
    const int count = static_cast<int>(Holes.Length());
    for (int attempt = 0; attempt < 3; ++attempt)
        if (MoleHole* h = idle(static_cast<size_t>(engine::Random::Range(0, count))))
        {
            h->StartHammer();
            return;
        }
    // The three random picks may all land on busy holes; this ordered search then finds an idle
    // one if there is any.
    for (size_t i = 0; i < Holes.Length(); ++i)
        if (MoleHole* h = idle(i))
        {
            h->StartHammer();
            return;
        }
}

void MoleGame::OnHoleClicked()
{
    for (size_t i = 0; i < Holes.Length(); ++i)
        if (MoleHole* h = Holes[i].Get())
            h->OnOtherClick();
}

void MoleGame::OnDamage()
{
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundEvent("hit_girl");
    // Whichever kind of round is running must end now, or its timer could pass the round during
    // the three-second wait in Restart.
    StopRoutine("Game");
    StopRoutine("ThirdStageGame");
    _clickEnable = false;
    StartRoutine("Restart", Restart());
}

engine::Routine MoleGame::Restart()
{
    co_await engine::WaitForSeconds(3.0);
    ResetHoles();
    RoundSetUp();
}

void MoleGame::OnSolved() { StartRoutine("roundPassed", roundPassed()); }

engine::Routine MoleGame::roundPassed()
{
    _clickEnable = false;
    // Stops hammers in mid-fall, so that none can hit the figure while it celebrates.
    ResetHoles();
    Location7::MoleBoard* board = MoleBoard.Get();
    if (!board)
        co_return;
    // Raised before the branch and before RoundSetUp reads it: 0 becomes 1 and play goes on, 2
    // becomes 3 and the game is won.
    ++board->State;
    const bool last = board->State > 2;
    for (size_t i = 0; i < Holes.Length(); ++i)
        if (MoleHole* h = Holes[i].Get())
            h->Win(last);
    if (last)
    {
        skeleton::Play(Animator.Get(), 0, "Modalka_moles_win", false);
        StartRoutine("GameSolved", GameSolved());
        if (SoundHelperObject* s = soundHelper.Get())
            s->OnSoundEvent("modal_win");
        co_return;
    }
    SetText(CountDownText, Term("Well done!"));
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundEvent("round_win");
    ShowCountDownPanel(true);
    co_await engine::WaitForSeconds(2.0);
    SetText(CountDownNumber, "");
    ShowCountDownPanel(false);
    RoundSetUp();
}

engine::Routine MoleGame::GameSolved()
{
    // Blocks Close for the whole ending, since a close here could hide the panel before the board
    // hears of the win.
    _closing = true;
    if (engine::Image* close = CloseImage.Get())
        close->raycastTarget = false;
    if (Location7::ModalParticles* p = ModalParticles.Get())
        p->Show();
    co_await engine::WaitForSeconds(2.0);
    if (engine::Animator* a = AnimatorMove.Get())
        a->Play("Disable");
    co_await engine::WaitForSeconds(0.9);
    if (Location7::ModalParticles* p = ModalParticles.Get())
        p->Reset();
    if (Location7::MoleBoard* board = MoleBoard.Get())
        board->OnSolved();
    GetGameObject()->SetActive(false);
}

void MoleGame::Close()
{
    if (_closing)
        return;
    _closing = true;
    if (engine::Animator* a = AnimatorMove.Get())
        a->Play("Disable");
    StartRoutine("Closing", Closing());
}

engine::Routine MoleGame::Closing()
{
    // Leaves the Disable animation 0.9 s before hiding; the input stays held until then, because
    // OnDisable is what releases it.
    co_await engine::WaitForSeconds(0.9);
    GetGameObject()->SetActive(false);
}

} // namespace InteractableObjects::Location7::MoleMinigame
