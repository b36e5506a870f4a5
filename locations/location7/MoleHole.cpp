/*
 * Plays one hole: it takes the press that moves the figure here, drops the hammer and decides
 * whether it hits. HasPlayer says where the figure is, while _canBeHited and _hited tie the two
 * routines together: Appear opens the hole to hits after a short delay, and Hit makes a running
 * Appear stop. MoleGame starts the hammers, hears of a hit through OnDamage and calls Reset before
 * the next round.
 */
#include "locations/location7/MoleHole.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/core/Time.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "locations/location7/MoleGame.h"
#include "locations/location7/Skeletons.h"

namespace InteractableObjects::Location7::MoleMinigame
{

ENGINE_DEFINE_CLASS(MoleHole, "InteractableObjects.Location7.MoleMinigame.MoleHole")
{
    builder.Field("MoleGame", &MoleHole::MoleGame).DontSave();
    builder.Field("HasPlayer", &MoleHole::HasPlayer).DontSave();
    builder.Field("HammerAnimator", &MoleHole::HammerAnimator).DontSave();
    builder.Field("ShadowAnimator", &MoleHole::ShadowAnimator).DontSave();
    builder.Field("Animating", &MoleHole::Animating).DontSave();
    builder.Field("FakePlayer", &MoleHole::FakePlayer).DontSave();
    builder.Field("ClickEnabled", &MoleHole::ClickEnabled).DontSave();
    builder.Private("_hited", &MoleHole::_hited).DontSave();
    builder.Private("_canBeHited", &MoleHole::_canBeHited).DontSave();
    builder.Method("StartHammer", &MoleHole::StartHammer);
    builder.Method("StartHammerSlow", &MoleHole::StartHammerSlow);
}

namespace
{
// A drop that misses lasts 1.433 + 0.067 + 0.251 = 1.751 s: the fall, the window in which it can
// hit, and the rest before the hole is free again.
constexpr float kFall = 1.433f;
constexpr float kHitWindow = 0.067f;
constexpr float kAfterWindow = 0.251f;
constexpr float kHitDrop = 195.75f;
} // namespace

void MoleHole::ResetAnimators()
{
    for (engine::Animator* a : {HammerAnimator.Get(), ShadowAnimator.Get()})
        if (a)
            a->Play("Reset");
}

void MoleHole::ShowFigure(bool on)
{
    if (engine::SkeletonGraphic* f = FakePlayer.Get())
        f->GetGameObject()->SetActive(on);
}

void MoleHole::OnEnable()
{
    // Done once: a second pass would subscribe OnFigureComplete again and could take a position
    // lowered by a hit as the resting one.
    if (!_prepared)
    {
        _prepared = true;
        soundHelper = GetGameObject()->GetComponentInParent<SoundHelperObject>(true);
        if (engine::SkeletonGraphic* f = FakePlayer.Get())
        {
            f->Initialize(true);
            skeleton::OnComplete(f, this, &MoleHole::OnFigureComplete);
            _rectTransform = f->GetGameObject()->GetComponent<engine::RectTransform>();
            if (engine::RectTransform* r = _rectTransform.Get())
                _initPosition = r->anchoredPosition();
        }
    }
    ResetAnimators();
    ShowFigure(HasPlayer);
}

// Left set, the flag would make StartHammer refuse this hole and StartOneHammer count it as busy.
void MoleHole::OnDisable() { Animating = false; }

void MoleHole::OnFigureComplete(engine::TrackEntry* entry)
{
    if (entry && entry->AnimationName() == "Modalka_moles_hide")
        ShowFigure(false);
}

void MoleHole::OnPointerDown(engine::PointerEventData&)
{
    MoleMinigame::MoleGame* game = MoleGame.Get();
    if (!game || !game->clickEnable() || !ClickEnabled || HasPlayer)
        return;
    // Must come before HasPlayer is set below, because it clears that flag on the holes of the
    // panel, this one included.
    game->OnHoleClicked();
    StartRoutine("Appear", Appear());
    HasPlayer = true;
    ClickEnabled = false;
    _canBeHited = false;
    game->SetClickEnable(false);
}

void MoleHole::OnOtherClick()
{
    if (HasPlayer)
    {
        if (SoundHelperObject* s = soundHelper.Get())
            s->OnSoundEvent("miss_", true, 1, 4);
        skeleton::Play(FakePlayer.Get(), 0, "Modalka_moles_hide", false, 0.3f);
    }
    HasPlayer = false;
}

engine::Routine MoleHole::Appear()
{
    co_await engine::WaitForSeconds(0.3);
    _canBeHited = true;
    co_await engine::WaitForSeconds(0.05);
    if (_hited)
        co_return;
    ShowFigure(true);
    skeleton::Play(FakePlayer.Get(), 0, "Modalka_moles_appear", false);
    co_await engine::WaitForSeconds(0.1);
    if (_hited)
        co_return;
    if (MoleMinigame::MoleGame* game = MoleGame.Get())
        game->SetClickEnable(true);
    ClickEnabled = true;
}

void MoleHole::StartHammer()
{
    if (!Animating)
        StartRoutine("HammerAnimating", HammerAnimating());
}

engine::Routine MoleHole::HammerAnimating()
{
    Animating = true;
    if (engine::Animator* a = HammerAnimator.Get())
        a->Play("HammerFallAnimation");
    if (engine::Animator* a = ShadowAnimator.Get())
        a->Play("ShadowFall");
    co_await engine::WaitForSeconds(kFall);
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundEvent("Hammer");
    float progress = 0.0f;
    while (progress < kHitWindow)
    {
        // Tested on each frame of the window, so a figure that becomes hittable late in it is
        // still caught.
        if (HasPlayer && _canBeHited)
        {
            Hit(progress);
            co_return;
        }
        progress += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    co_await engine::WaitForSeconds(kAfterWindow);
    ResetAnimators();
    Animating = false;
}

void MoleHole::Hit(float progress)
{
    // The figure is lowered in proportion to the part of the window used up: halfway, at 0.0335 s,
    // by 97.875. Reset puts it back.
    if (engine::RectTransform* r = _rectTransform.Get())
        r->SetAnchoredPosition(r->anchoredPosition() - engine::Vector2{0.0f, kHitDrop * (progress / kHitWindow)});
    // A hit may come before Appear has shown the figure.
    ShowFigure(true);
    _hited = true;
    ResetAnimators();
    Animating = false;
    if (MoleMinigame::MoleGame* game = MoleGame.Get())
        game->OnDamage();
    skeleton::Play(FakePlayer.Get(), 0, "Modalka_moles_hit", false, 0.0f);
}

void MoleHole::Reset()
{
    Animating = false;
    // A stopped hammer cannot strike later. HasPlayer is not touched, so the figure starts the
    // next round in the same hole.
    StopRoutine("HammerAnimating");
    ResetAnimators();
    ClickEnabled = true;
    _hited = false;
    _canBeHited = true;
    if (engine::RectTransform* r = _rectTransform.Get())
        r->SetAnchoredPosition(_initPosition);
}

void MoleHole::Win(bool last)
{
    if (HasPlayer)
        skeleton::Play(FakePlayer.Get(), 0, last ? "Modalka_moles_global_win" : "Modalka_moles_win_round", false);
}

} // namespace InteractableObjects::Location7::MoleMinigame
