/*
 * Plays the flock on two skeletons that are kept in step. A tap swaps the looping idle and its
 * sound for a single "click" animation, and the completion of that animation brings both back. The
 * _animationProcess flag spans the time between the two.
 */
#include "locations/location6/BirdsMain.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"
#include "persistence/services/AchievementsBase.h"

namespace location6
{

ENGINE_DEFINE_CLASS(BirdsMain, "InteractableObjects.Location6.BirdsMain")
{
    builder.Field("Animator1", &BirdsMain::Animator1).DontSave();
    builder.Field("Animator2", &BirdsMain::Animator2).DontSave();
    builder.Field("SoundHelper", &BirdsMain::SoundHelper).DontSave();
    builder.Private("_animationProcess", &BirdsMain::_animationProcess).DontSave();
}

void BirdsMain::Both(const char* animation, bool loop)
{
    Play(Animator1.Get(), 0, animation, loop);
    Play(Animator2.Get(), 0, animation, loop);
}

void BirdsMain::Start()
{
    Both("idle", true);
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundLoopEvent("birds_idle", true);
    // One skeleton is enough to listen to, since both are given the same animation at the same
    // moment.
    ListenComplete(Animator1.Get(), this, &BirdsMain::OnComplete);
}

void BirdsMain::BirdClicked(int)
{
    if (Blocked())
        return;
    if (AchievementsBase* a = AchievementsBase::Instance())
        a->UnlockAchievement(AchievementsBase::AchievementsEnum::CLICK_EVERY_9_BIRDS_L6);
    // A tap during the reaction does not restart it or its sound.
    if (_animationProcess)
        return;
    _animationProcess = true;
    Both("click", false);
    Sound(SoundHelper.Get(), "birds_click");
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundLoopEvent("birds_idle", false);
}

void BirdsMain::OnComplete(engine::TrackEntry* entry)
{
    // The looping idle can complete too, and must not be restarted here or clear the flag.
    if (entry->AnimationName() != "click")
        return;
    _animationProcess = false;
    Both("idle", true);
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundLoopEvent("birds_idle", true);
}

} // namespace location6
