/*
 * Turns the start of a skeletal animation into a sound request. Start hooks a callback onto the
 * animator through _listener; each call reaches OnAnimationStart, which maps the animation's name
 * to a sound name and hands it to the sound helper. OnDestroy takes the callback off again.
 */
#include "core/audio/SoundOnAnimationStartHelper.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/log/Log.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"

using engine::Log;
using engine::Str;

ENGINE_DEFINE_CLASS(SoundOnAnimationStartHelper, "SoundOnAnimationStartHelper")
{
    builder.Field("Animator", &SoundOnAnimationStartHelper::Animator);
    builder.Field("AnimationToSoundDictionary", &SoundOnAnimationStartHelper::AnimationToSoundDictionary);
    builder.Field("SoundHelper", &SoundOnAnimationStartHelper::SoundHelper);
}

void SoundOnAnimationStartHelper::Start()
{
    // The callback captures a handle instead of this, so a call that arrives after the component
    // is gone finds null and does nothing.
    engine::Handle<SoundOnAnimationStartHelper> self(this);
    if (!_listener.Add(Animator.Get(), [self](engine::TrackEntry* e) {
            if (SoundOnAnimationStartHelper* h = self.Get())
                h->OnAnimationStart(e);
        }))
        Log::Error(Str("SoundOnAnimationStartHelper on '", Name(), "': no skeleton animation to listen to"));
}

void SoundOnAnimationStartHelper::OnDestroy() { _listener.Remove(); }

void SoundOnAnimationStartHelper::OnAnimationStart(engine::TrackEntry* entry)
{
    // A null entry and an animation without a row in the dictionary both end silently; a missing
    // sound helper is logged below.
    const std::string* sound = entry ? AnimationToSoundDictionary.Find(entry->AnimationName()) : nullptr;
    if (!sound)
        return;
    if (SoundHelperObject* helper = SoundHelper.Get())
        helper->OnSoundEvent(*sound);
    else
        Log::Error(Str("SoundOnAnimationStartHelper on '", Name(), "': no sound helper to play '", *sound, "'"));
}
