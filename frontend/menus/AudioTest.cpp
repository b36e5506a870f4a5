/*
 * Plays one of three music clips, picked by Theme, when the object starts, provided it becomes the
 * registered instance.
 */
#include "frontend/menus/AudioTest.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/HandleType.h"
#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"

ENGINE_DEFINE_CLASS(AudioTest, "AudioTest")
{
    builder.Field("Theme", &AudioTest::Theme);
    builder.Field("FirstTheme", &AudioTest::FirstTheme);
    builder.Field("SecondTheme", &AudioTest::SecondTheme);
    builder.Field("CutsceneTheme", &AudioTest::CutsceneTheme);
    builder.Field("AudioSource", &AudioTest::AudioSource);
}

AudioTest* AudioTest::Instance()
{
    // An instance already marked for destruction counts as absent, so callers must expect null.
    AudioTest* t = engine::Instance<AudioTest>::Peek();
    return t && !t->IsDestroyPending() ? t : nullptr;
}

void AudioTest::Start()
{
    // A refused registration ends Start here, so a second player never starts its music over the
    // first.
    if (!engine::Instance<AudioTest>::Register(this))
        return;
    engine::AudioSource* source = AudioSource.Get();
    if (!source)
        return;
    // The clip has to be set before Play is called below.
    switch (Theme)
    {
    case TestTheme::Piano:
        source->SetClip(FirstTheme);
        break;
    case TestTheme::Precursion:
        source->SetClip(SecondTheme);
        break;
    case TestTheme::Cutscene:
        source->SetClip(CutsceneTheme);
        break;
    }
    source->Play();
}
