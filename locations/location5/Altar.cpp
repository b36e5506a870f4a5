/*
 * Joins two conditions for freeing the wolf: three lit fires and all singers agreeing on song 3. A
 * FirePot takes the torch and calls HandleFire at an event of the character's animation, while
 * SingersProcess reports songs to OnSingers. Both routes end in CheckWin, so they may be met in
 * either order. FireLook matches each fire's animation and the sound loop to the remembered song.
 * Animation tracks 0 to 2 belong to the fires and track 3 to the melting ice.
 */
#include "locations/location5/Altar.h"

#include "core/audio/SoundHelperObject.h"
#include "core/interaction/CharacterUtils.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location5/Calls.h"
#include "locations/location5/FirePot.h"
#include "locations/location5/FlozenWolf.h"
#include "locations/location5/SaveHelper52.h"
#include "locations/location5/SingersProcess.h"
#include "locations/location5/Wolf.h"

namespace InteractableObjects::Location5
{

ENGINE_DEFINE_CLASS(Altar, "InteractableObjects.Location5.Altar")
{
    builder.Field("soundHelper", &Altar::soundHelper).DontSave();
    builder.Field("Animator", &Altar::Animator).DontSave();
    builder.Field("WolfAnimator", &Altar::WolfAnimator).DontSave();
    builder.Field("OffIdle", &Altar::OffIdle).DontSave();
    builder.Field("RegularIdle", &Altar::RegularIdle).DontSave();
    builder.Field("ShamanIdle", &Altar::ShamanIdle).DontSave();
    builder.Field("SleepIdle", &Altar::SleepIdle).DontSave();
    builder.Field("DiscoIdle", &Altar::DiscoIdle).DontSave();
    builder.Field("OnAnimation", &Altar::OnAnimation).DontSave();
    builder.Field("Sounds", &Altar::Sounds).DontSave();
    builder.Field("SingerProcess", &Altar::SingerProcess).DontSave();
    builder.Field("ToActivateOnSolve", &Altar::ToActivateOnSolve).DontSave();
    builder.Field("TipsToActivate", &Altar::TipsToActivate).DontSave();
    builder.Field("TipsToActivate2", &Altar::TipsToActivate2).DontSave();
    builder.Field("TipsToDeactivate", &Altar::TipsToDeactivate).DontSave();
    builder.Private("_rememberSongIndex", &Altar::_rememberSongIndex).DontSave();
    builder.Private("_fireActive", &Altar::_fireActive);
    builder.Private("_solved", &Altar::_solved);
    builder.Private("_lastIndex", &Altar::_lastIndex);
}

ENGINE_DEFINE_CLASS(FirePot, "InteractableObjects.Location5.FirePot")
{
    builder.Field("Altar", &FirePot::Altar).DontSave();
    builder.Field("Index", &FirePot::Index);
    builder.Field("soundHelper", &FirePot::soundHelper).DontSave();
}

ENGINE_DEFINE_CLASS(FlozenWolf, "InteractableObjects.Location5.FlozenWolf") {}

// ---- Altar ----

void Altar::Start()
{
    // HandleFire writes entries 0 to 2 without checking the length, so the array needs three of
    // them before a pot is lit.
    CheckedArray(*this, "_fireActive", _fireActive, 3);
    // Here -1 means that no song loop has been started yet; FireLook then has nothing to stop.
    _lastIndex = CheckedIndex(*this, "_lastIndex", _lastIndex, -1, 3, -1);
    // A solved altar goes straight to its final look: the wolf is out, the frozen one hidden and
    // the ice shown melted, with no input block to release.
    if (_solved)
    {
        FreeWolf();
        SetObjectActive(WolfAnimator, false);
        PlayAtEnd(Animator.Get(), 3, "melting ice", 0.0f);
    }
    if (SingersProcess* row = SingerProcess.Get())
    {
        // The callback holds a handle instead of a raw pointer, so a call that comes after the
        // altar is gone does nothing.
        engine::Handle<Altar> self(this);
        row->OnStateChanged.Add([self](bool allAgree, int song) {
            if (Altar* a = self.Get())
                a->OnSingers(allAgree, song);
        });
    }
    OnEveryComplete(Animator.Get(), this, &Altar::OnComplete);
}

void Altar::FreeWolf()
{
    if (Wolf* wolf = ToActivateOnSolve.Get())
    {
        if (SaveHelper52* helper = wolf->SaveHelper.Get())
            helper->Appear = true;
        wolf->GetGameObject()->SetActive(true);
    }
}

// An index outside the array counts as an unlit fire.
bool Altar::CheckFire(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < _fireActive.Length() && _fireActive[static_cast<size_t>(index)];
}

int Altar::ActiveFire() const
{
    int n = 0;
    for (int i = 0; i < 3; ++i)
        n += CheckFire(i) ? 1 : 0;
    return n;
}

void Altar::OnSingers(bool allAgree, int song)
{
    // Without agreement the song counts as 0: a report of song 3 with allAgree false gives the
    // regular flames and can't win.
    _rememberSongIndex = allAgree ? song : 0;
    for (int i = 0; i < 3; ++i)
        FireLook(i, _rememberSongIndex);
    CheckWin();
}

// Also runs when a fire's clip ends, so it must give the right look from the saved flags and the
// remembered song alone.
void Altar::FireLook(int fire, int song)
{
    if (!CheckFire(fire))
    {
        Play(Animator.Get(), fire, NameAt(OffIdle, fire), false);
        return;
    }
    // Song 3, the winning one, takes the last branch, DiscoIdle.
    const auto& idles = song == 2 ? SleepIdle : song == 1 ? ShamanIdle : song == 0 ? RegularIdle : DiscoIdle;
    Play(Animator.Get(), fire, NameAt(idles, fire), true);
    const std::string loop = NameAt(Sounds, song);
    if (loop.empty())
        return;
    // The loop started last is stopped before the new one begins, so two songs don't sound
    // together. A song without a sound name returned above, leaving the current loop and
    // _lastIndex as they were.
    if (_lastIndex >= 0)
        Loop(soundHelper.Get(), NameAt(Sounds, _lastIndex), false);
    Loop(soundHelper.Get(), loop, true);
    _lastIndex = song;
}

void Altar::OnComplete(engine::TrackEntry* entry)
{
    static const char* const prefixes[] = {"01", "02", "03"};
    const int track = entry->TrackIndex();
    // A clip leads on to FireLook only if its name starts with its own track's prefix, such as
    // "02" on track 1. Track 3 is left out, so the melting ice keeps its last pose.
    if (track >= 0 && track <= 2 && StartsWith(entry->AnimationName(), prefixes[track]))
        FireLook(track, _rememberSongIndex);
}

void Altar::HandleFire(int index)
{
    if (index < 0 || index > 2)
        return;
    // Set before CheckWin, so the third fire already counts there.
    _fireActive[static_cast<size_t>(index)] = true;
    Play(Animator.Get(), index, NameAt(OnAnimation, index), false, 0.0f);
    CheckWin();
}

void Altar::CheckWin()
{
    // Because _solved is set below, later songs or fires can't start the release again.
    if (_solved || ActiveFire() < 3 || _rememberSongIndex != 3)
        return;
    SetActive(TipsToActivate, true);
    SetActive(TipsToActivate2, true);
    SetActive(TipsToDeactivate, false);
    if (HintWindowController* w = HintWindowController::Instance())
        w->NewMessage();
    FreeWolf();
    Sound(soundHelper.Get(), "unfreeze");
    _solved = true;
    // Input stays blocked until the frozen wolf's "unfreeze" clip ends; the callback below then
    // hides that figure and lifts the block.
    GlobalBlock(true);
    Play(Animator.Get(), 3, "melting ice", false);
    UntilComplete<Altar>(Animator.Get(), this,
                         [](Altar&, engine::TrackEntry* e) { return e->AnimationName() == "melting ice"; });
    if (engine::SkeletonAnimation* frozen = WolfAnimator.Get())
    {
        frozen->TimeScale = 1.0f;
        UntilComplete<Altar>(frozen, this, [](Altar& a, engine::TrackEntry* e) {
            if (e->AnimationName() != "unfreeze")
                return false;
            SetObjectActive(a.WolfAnimator, false);
            GlobalBlock(false);
            return true;
        });
    }
}

// ---- FirePot ----

bool FirePot::OnDropObject(InventoryObjectRef obj)
{
    const Location5::Altar* altar = Altar.Get();
    // Decided before the base class handles the drop: the object must be the torch, and this pot's
    // fire must still be out.
    DropActive = obj && obj->Key == "Torch" && altar && !altar->CheckFire(Index);
    return InteractableObject::OnDropObject(obj);
}

void FirePot::OnDropReached(InventoryObjectRef obj)
{
    soundHelper = GetGameObject()->GetComponentInParent<SoundHelperObject>(true);
    const Location5::Altar* altar = Altar.Get();
    // Two fires already burning make this the third, which uses up the torch and has its own
    // throwing animation.
    const bool last = altar && altar->ActiveFire() == 2;
    const bool cube = IsCube();
    // Pot indices start at 0 and animation names at 1: the girl at Index 1 plays "burn2", or
    // "burnF_2" for the last fire. The cube uses the first name at each pot.
    const std::string n = std::to_string(Index + 1);
    if (last)
    {
        _rememberObj = obj;
        BodyKey(cube ? "burnF_1" : "burnF_" + n, true);
        Sound(soundHelper.Get(), cube ? "burn_throw_cube" : "burn_throw_girl");
    }
    else
    {
        BodyKey(cube ? "burn1" : "burn" + n, true);
        Sound(soundHelper.Get(), cube ? "burn_cube" : "burn_gril");
    }
    UntilEvent<FirePot>(CharacterUtils::GetCurrentAnimator(), this,
                        [](FirePot& pot, engine::TrackEntry*, const engine::SkeletonEvent& ev) {
                            // The fire is lit at the moment the animation marks with an "altar" or
                            // "flame" event; other events leave the listener waiting.
                            if (!Contains(ev.Name(), "altar") && !Contains(ev.Name(), "flame"))
                                return false;
                            Location5::Altar* a = pot.Altar.Get();
                            // Must come before HandleFire, which raises the count to 3 and would
                            // make this test fail, leaving the torch in place.
                            if (a && a->ActiveFire() == 2 && pot._rememberObj)
                            {
                                pot._rememberObj->Destroy();
                                pot._rememberObj = nullptr;
                            }
                            if (a)
                                a->HandleFire(pot.Index);
                            return true;
                        });
}

} // namespace InteractableObjects::Location5
