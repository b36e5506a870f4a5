/*
 * Turns animation starts into one-shot sounds by using the animation name as the sound name. Start
 * hooks the listener to the skeleton, falls back to the helper on its own object and then, if
 * asked, merges the clips; the fallback has to come before the merge, which needs the helper.
 * After that, start notices reach OnAnimationStart, which filters them by prefix and by the
 * helper's clip map.
 */
#include "core/audio/PlayerSounds.h"

#include <algorithm>
#include <set>
#include <vector>

#include "core/audio/SoundHelperObject.h"
#include "engine/asset/AssetType.h"
#include "engine/log/Log.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletalAnimation.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"

using engine::Log;
using engine::Str;

ENGINE_DEFINE_CLASS(PlayerSounds, "PlayerSounds")
{
    builder.Field("ScenePrefix", &PlayerSounds::ScenePrefix);
    builder.Field("soundHelper", &PlayerSounds::soundHelper);
    builder.Field("Clips", &PlayerSounds::Clips);
    builder.Field("Animator", &PlayerSounds::Animator);
    builder.Field("AddClips", &PlayerSounds::AddClips);
    builder.Method("AddClips2SoundHelper", &PlayerSounds::AddClips2SoundHelper);
}

void PlayerSounds::Start()
{
    // The handler captures a handle instead of the raw pointer, so a notice that arrives after
    // this component is gone does nothing.
    engine::Handle<PlayerSounds> self(this);
    if (!_listener.Add(Animator.Get(), [self](engine::TrackEntry* e) {
            if (PlayerSounds* p = self.Get())
                p->OnAnimationStart(e);
        }))
        Log::Error(Str("PlayerSounds on '", Name(), "': no skeleton animation to listen to"));
    if (!soundHelper)
        soundHelper = GetComponent<SoundHelperObject>();
    if (AddClips)
        AddClips2SoundHelper();
}

void PlayerSounds::OnDestroy() { _listener.Remove(); }

void PlayerSounds::AddClips2SoundHelper()
{
    engine::SkeletonAnimation* animator = Animator.Get();
    const engine::SkeletonData* data = animator ? animator->GetSkeletonData() : nullptr;
    if (!data)
    {
        Log::Error(Str("PlayerSounds on '", Name(), "': no skeleton data to match the clips against"));
        return;
    }
    std::set<std::string, std::less<>> animations;
    for (const auto& a : data->Animations())
        animations.insert(a->Name());

    // Remembers the names already reported: a clip listed twice without a matching animation gives
    // one log line, not two.
    std::set<std::string> reported;
    std::vector<std::shared_ptr<engine::AudioClip>> kept;
    for (const auto& clip : Clips)
    {
        if (!clip)
            continue;
        if (animations.count(clip->Name()))
            kept.push_back(clip);
        else if (reported.insert(clip->Name()).second)
            Log::Info(Str("No anim for ", clip->Name(), " found : ", animator->Name()));
    }
    // The list is filtered before the helper is checked, so the clips without an animation are
    // dropped even when there is no helper to receive the rest.
    if (Clips)
        Clips.Items() = kept;

    SoundHelperObject* helper = soundHelper.Get();
    if (!helper)
    {
        Log::Error(Str("PlayerSounds on '", Name(), "': no sound helper to add the clips to"));
        return;
    }
    for (const auto& clip : kept)
        helper->StringToAudioClipDictionary.dictionary().TryAdd(clip->Name(), clip);
}

void PlayerSounds::OnAnimationStart(engine::TrackEntry* entry)
{
    SoundHelperObject* helper = soundHelper.Get();
    if (!helper || !entry)
        return;
    const std::string& name = entry->AnimationName();
    // The prefix may stand anywhere in the name, and an empty one matches every name: "run"
    // accepts both "run_fast" and "boy_run". Without the map check, an animation that has no sound
    // would still claim a source and be recorded as a request.
    if (name.find(ScenePrefix) != std::string::npos && helper->StringToAudioClipDictionary.ContainsKey(name))
        helper->OnSoundEvent(name, false, 0, 0);
}
