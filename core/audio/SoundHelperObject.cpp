/*
 * Plays named clips through a pool of audio sources on its own object. A request looks its name up
 * in the clip map, takes a source from GetFreeSource, gives it the clip and volume and plays it.
 * No link from request to source is kept, so later calls find the source again by the name of the
 * clip it holds. Awake creates the pool, and until then nothing can play. Volume and pause changes
 * arrive through AudioManager's events and are applied across the pool.
 */
#include "core/audio/SoundHelperObject.h"

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

using engine::AudioSource;
using engine::Log;
using engine::Str;

ENGINE_DEFINE_CLASS(SoundHelperObjectBase, "SoundHelperObjectBase") {}

ENGINE_DEFINE_CLASS(SoundHelperObject, "SoundHelperObject")
{
    builder.Field("StringToAudioClipDictionary", &SoundHelperObject::StringToAudioClipDictionary);
    builder.Field("AudioClipToRelativeDictionary", &SoundHelperObject::AudioClipToRelativeDictionary);
    builder.Field("SpatialBlend", &SoundHelperObject::SpatialBlend);
    builder.Field("MinDistance", &SoundHelperObject::MinDistance);
    builder.Field("MaxDistance", &SoundHelperObject::MaxDistance);
    builder.Field("RandomPitch", &SoundHelperObject::RandomPitch);
    builder.Field("SoundsLimit", &SoundHelperObject::SoundsLimit);
    builder.Field("ToPlayOnStartWithLoop", &SoundHelperObject::ToPlayOnStartWithLoop);
    builder.Field("ToPlayOnStartWithoutLoop", &SoundHelperObject::ToPlayOnStartWithoutLoop);
    builder.Field("ListenToPause", &SoundHelperObject::ListenToPause);
    builder.Field("PlayInBubble", &SoundHelperObject::PlayInBubble);
    builder.Field("DontPlay", &SoundHelperObject::DontPlay);
    builder.Method("OnSoundPauseEvent", &SoundHelperObject::OnSoundPauseEvent);
    builder.Method("OnSoundUnpauseEvent", &SoundHelperObject::OnSoundUnpauseEvent);
    builder.Method("OnSoundStopEvent", &SoundHelperObject::OnSoundStopEvent);
    builder.Method("StopAll", &SoundHelperObject::StopAll);
    builder.Method("UpdateVolumeToRelative", &SoundHelperObject::UpdateVolumeToRelative);
}

namespace
{
constexpr float kMinRandomPitch = 0.95f;
constexpr float kMaxRandomPitch = 1.05f;
} // namespace

// ---- lifecycle ----

void SoundHelperObject::Awake()
{
    // Handlers hold a handle, so a registration that outlived its helper would do nothing.
    engine::Handle<SoundHelperObject> self(this);
    _volumeHandler = AudioManager::OnSoundVolumeChangedDelegate.Add([self](float v) {
        if (SoundHelperObject* h = self.Get())
            h->OnSoundVolumeChanged(v);
    });
    if (ListenToPause)
    {
        // The choice between the two pause handlers is fixed here; changing PlayInBubble after
        // Awake has no effect on it.
        bool bubble = PlayInBubble;
        _pauseHandler = AudioManager::OnSoundPauseChangedDelegate.Add([self, bubble](bool paused) {
            SoundHelperObject* h = self.Get();
            if (!h)
                return;
            if (bubble)
                h->AudioManager_OnSoundPauseBubble(paused);
            else
                h->AudioManager_OnSoundPauseChangedDelegate(paused);
        });
    }
    // The pool and its first source must exist before the start lists run, because a play call
    // without a pool starts nothing.
    _sources.emplace();
    AddSource();
    for (const std::string& name : ToPlayOnStartWithLoop)
        OnSoundLoopEvent(name, true);
    for (const std::string& name : ToPlayOnStartWithoutLoop)
        OnSoundEvent(name);
}

void SoundHelperObject::OnEnable()
{
    if (!_sources || DontPlay)
        return;
    // Only looping sources that hold a clip are restarted, so a one-shot is not played a second
    // time when the object is enabled again.
    for (AudioSource* s : Sources())
        if (s->loop() && s->clip())
        {
            s->Stop();
            s->Play();
        }
}

void SoundHelperObject::OnDestroy()
{
    // Exactly the registrations this helper made, whatever its flags say now.
    AudioManager::OnSoundVolumeChangedDelegate.Remove(_volumeHandler);
    AudioManager::OnSoundPauseChangedDelegate.Remove(_pauseHandler);
    _volumeHandler = _pauseHandler = 0;
}

// ---- the pool ----

std::vector<AudioSource*> SoundHelperObject::Sources() const
{
    // Sources that have been destroyed are left out, so callers need no null check, but the result
    // can be shorter than the pool itself.
    std::vector<AudioSource*> out;
    if (_sources)
        for (const auto& h : *_sources)
            if (AudioSource* s = h.Get())
                out.push_back(s);
    return out;
}

AudioSource* SoundHelperObject::AddSource()
{
    AudioSource* s = GetGameObject()->AddComponent<AudioSource>();
    if (!s)
        return nullptr;
    s->SetPlayOnAwake(false);
    // This is the global volume alone. The relative factor depends on the sound, so it is applied
    // later by UpdateVolumeToRelative, once a clip is set.
    s->SetVolume(AudioManager::CurrentSoundVolume());
    s->SetSpatialBlend(SpatialBlend);
    s->SetMinDistance(MinDistance);
    s->SetMaxDistance(MaxDistance);
    s->SetRolloffMode(engine::AudioRolloffMode::Linear);
    _sources->emplace_back(s);
    return s;
}

AudioSource* SoundHelperObject::GetFreeSource()
{
    for (const auto& h : *_sources)
    {
        AudioSource* s = h.Get();
        if (!s)
        {
            Log::Info(Str("SoundHelperObject on '", Name(), "': a source of its pool was destroyed"));
            return nullptr;
        }
        if (!s->isPlaying())
            return s;
    }
    // Reached only when every source is busy. With SoundsLimit 2 and one busy source, a second is
    // added and returned below as the last element; with two busy sources nothing is added, and
    // that same last element is taken over.
    if (SoundsLimit <= 0 || static_cast<int>(_sources->size()) < SoundsLimit)
        if (!AddSource())
        {
            Log::Info(Str("SoundHelperObject on '", Name(), "': no audio source could be added"));
            return nullptr;
        }
    // At the limit the newest source is taken over, cutting what it plays.
    return _sources->empty() ? nullptr : _sources->back().Get();
}

const engine::AudioClip* SoundHelperObject::MappedClip(const std::string& name) const
{
    const auto* clip = StringToAudioClipDictionary.Find(name);
    return clip ? clip->get() : nullptr;
}

AudioSource* SoundHelperObject::GetSourceByClipName(const std::string& key) const
{
    const engine::AudioClip* clip = MappedClip(key);
    if (!_sources || !clip)
        return nullptr;
    // Names are compared, not pointers, so different keys whose clips share a name find the same
    // source. When several sources hold the clip, the earliest created one is returned, and pause,
    // stop or pitch by name affects only that one.
    for (AudioSource* s : Sources())
        if (s->clip() && s->clip()->Name() == clip->Name())
            return s;
    return nullptr;
}

// ---- playing ----

void SoundHelperObject::OnSoundEvent(const std::string& clipname, bool range, int min, int max, float offset)
{
    if (DontPlay || !_sources)
        return;
    AudioSource* source = GetFreeSource();
    if (!source)
        return;
    // The upper bound of the integer Range is exclusive, hence the + 1: "click" with min 1 and max
    // 2 gives "click1" or "click2".
    std::string name = range ? clipname + std::to_string(engine::Random::Range(min, max + 1)) : clipname;
    // Recorded after a source was found but before the name is looked up, so a name without a clip
    // is listed too, while a request that got no source is not.
    _requested.push_back(name);
    const auto* clip = StringToAudioClipDictionary.Find(name);
    if (!clip || !*clip)
        return;
    // The clip has to be set before the volume, because UpdateVolumeToRelative picks its sources
    // by the clip they hold.
    source->SetClip(*clip);
    source->SetTime(offset);
    UpdateVolumeToRelative(name);
    if (RandomPitch)
        source->SetPitch(engine::Random::Range(kMinRandomPitch, kMaxRandomPitch));
    source->Play();
}

void SoundHelperObject::OnSoundLoopEvent(const std::string& clipname, bool active)
{
    // Recorded ahead of all the checks, so requests that are muted or name an unknown sound appear
    // in the list as well.
    _requested.push_back(clipname + (active ? " loop" : " stop"));
    const auto* clip = StringToAudioClipDictionary.Find(clipname);
    if (!clip || !*clip || DontPlay || !_sources)
        return;
    AudioSource* holder = GetSourceByClipName(clipname);
    if (!active)
    {
        if (holder)
        {
            // Clearing the loop flag as well as stopping keeps OnEnable from starting this loop
            // again.
            holder->SetLoop(false);
            holder->Stop();
        }
        return;
    }
    // Without this return a repeated start would take another source and play the loop over
    // itself.
    if (holder && holder->isPlaying())
        return;
    AudioSource* source = GetFreeSource();
    if (!source)
        return;
    source->SetClip(*clip);
    source->SetLoop(true);
    UpdateVolumeToRelative(clipname);
    source->Play();
}

// The shared lookup behind pause, resume and stop. A name missing from the clip map is logged,
// while a known name that no source holds at the moment passes silently.
template <class F>
void SoundHelperObject::WithSourceOf(const char* operation, const std::string& clipname, F&& action)
{
    if (!_sources)
        return;
    if (!StringToAudioClipDictionary.ContainsKey(clipname))
    {
        Log::Info(Str("SoundHelperObject on '", Name(), "': ", operation, " of '", clipname,
                      "', which is not among its sounds"));
        return;
    }
    if (AudioSource* s = GetSourceByClipName(clipname))
        action(*s);
}

void SoundHelperObject::OnSoundPauseEvent(const std::string& clipname)
{
    WithSourceOf("pause", clipname, [](AudioSource& s) { s.Pause(); });
}

void SoundHelperObject::OnSoundUnpauseEvent(const std::string& clipname)
{
    // A paused source continues where it stopped; a stopped one starts again.
    WithSourceOf("resume", clipname, [](AudioSource& s) {
        if (!s.isPlaying())
            s.Play();
    });
}

void SoundHelperObject::OnSoundStopEvent(const std::string& clipname)
{
    WithSourceOf("stop", clipname, [](AudioSource& s) { s.Stop(); });
}

void SoundHelperObject::StopAll()
{
    for (AudioSource* s : Sources())
        s->Pause();
}

void SoundHelperObject::OnSoundSpeedChanged(const std::string& clipname, float speed)
{
    // Unlike pause, resume and stop, a name that finds no source is ignored here without a log
    // line.
    if (AudioSource* s = GetSourceByClipName(clipname))
        s->SetPitch(speed);
}

// ---- volumes ----

void SoundHelperObject::UpdateVolumeToRelative(const std::string& key)
{
    const engine::AudioClip* clip = MappedClip(key);
    if (DontPlay || !_sources || !clip)
        return;
    const float* relative = AudioClipToRelativeDictionary.Find(key);
    // A global volume of 0.5 with a factor of 0.4 gives 0.2; a sound without a factor plays at
    // 0.5.
    float volume = AudioManager::CurrentSoundVolume() * (relative ? *relative : 1.0f);
    for (AudioSource* s : Sources())
        if (s->clip() && s->clip()->Name() == clip->Name())
            s->SetVolume(volume);
}

void SoundHelperObject::OnSoundVolumeChanged(float)
{
    for (AudioSource* s : Sources())
    {
        if (!s->clip())
            continue;
        // A source knows its clip but not the sound name, which is the key to the relative factor,
        // so the map is searched backwards. The first hit ends the search: a clip mapped under two
        // names gets the factor of whichever comes first in the map's order.
        for (const auto& [name, clip] : StringToAudioClipDictionary)
            if (clip == s->clip())
            {
                UpdateVolumeToRelative(name);
                break;
            }
    }
}

void SoundHelperObject::SetRelativeVolume(const std::string& key, float vol, float t)
{
    if (DontPlay || !_sources)
        return;
    // A fade only changes an existing factor. A sound that relies on the default of 1 needs an
    // entry in the map before it can be faded.
    if (!AudioClipToRelativeDictionary.ContainsKey(key))
    {
        Log::Info(Str("SoundHelperObject on '", Name(), "': a fade of '", key, "', which has no relative volume"));
        return;
    }
    StartRoutine(FadeRelative(key, vol, t));
}

// The key is taken by value because the routine goes on in later frames, when a reference to the
// caller's string might no longer be valid.
engine::Routine SoundHelperObject::FadeRelative(std::string key, float vol, float t)
{
    // Entries are looked up afresh each step: other code may add to the map meanwhile.
    const float* entry = AudioClipToRelativeDictionary.Find(key);
    // The starting factor is read once; reading it again at each step would blend from an already
    // faded value and bend the straight line.
    float start = entry ? *entry : vol;
    float elapsed = 0.0f;
    while (elapsed < t)
    {
        co_await engine::WaitForEndOfFrame();
        elapsed += engine::Time::deltaTime();
        // Fading from 1 to 0 over 2 seconds in frames of 0.5 seconds writes 0.75, 0.5, 0.25 and 0.
        if (float* e = AudioClipToRelativeDictionary.Find(key))
            *e = engine::Mathf::Lerp(start, vol, elapsed / t);
        UpdateVolumeToRelative(key);
    }
    // The last frame rarely lands exactly on t, so the target is written outright. This also
    // serves t <= 0, where the loop never runs.
    if (float* e = AudioClipToRelativeDictionary.Find(key))
        *e = vol;
    UpdateVolumeToRelative(key);
}

// ---- the global pause ----

void SoundHelperObject::AudioManager_OnSoundPauseChangedDelegate(bool val)
{
    for (AudioSource* s : Sources())
    {
        if (val)
            s->Pause();
        else
            s->UnPause();
    }
}

void SoundHelperObject::AudioManager_OnSoundPauseBubble(bool val)
{
    const auto& pauseMenuOpened = AudioManager::PauseMenuOpened();
    // A query that was not installed counts as a closed menu, so the pause is ignored. Only
    // pausing is filtered: a resume goes through whatever the menu's state, since the menu may
    // already be closed by then.
    if (val && !(pauseMenuOpened && pauseMenuOpened()))
        return;
    AudioManager_OnSoundPauseChangedDelegate(val);
}
