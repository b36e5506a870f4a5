/*
 * On enable, goes through the clips the sound helper lists, so no separate list of tracks to
 * silence has to be kept.
 */
#include "locations/location4/MusicVolume.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace location4
{

ENGINE_DEFINE_CLASS(MusicVolume, "InteractableObjects.Location4.MusicVolume")
{
    builder.Field("soundHelper", &MusicVolume::soundHelper).DontSave();
    builder.Field("BgMusic", &MusicVolume::BgMusic);
}

void MusicVolume::OnEnable()
{
    SoundHelperObject* s = soundHelper.Get();
    if (!s)
        return;
    // When BgMusic matches no key, each listed clip goes to 0.
    for (const std::string& name : s->AudioClipToRelativeDictionary.dictionary().Keys())
        s->SetRelativeVolume(name, name == BgMusic ? 0.5f : 0.0f, 0.5f);
}

} // namespace location4
