/*
 * On start, plays the antagonist's entrance and its sound if the shared SaveHelper1_4 has not
 * recorded it yet, and otherwise hides the antagonist.
 */
#include "locations/location1_prime/Cutscene14.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/SaveHelper1_4.h"
#include "locations/location1_prime/Spine.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Cutscene14, "Location1_.Cutscene14")
{
    builder.Field("Antagonist", &Cutscene14::Antagonist).DontSave();
    builder.Field("SaveHelper", &Cutscene14::SaveHelper).DontSave();
    builder.Field("SoundHelper", &Cutscene14::SoundHelper).DontSave();
}

void Cutscene14::Start()
{
    SaveHelper1_4* helper = SaveHelper.Get();
    // Without the helper there is no record to consult, so nothing plays and the antagonist is
    // left as the scene has it.
    if (!helper)
        return;
    if (helper->CutscenePlayed)
    {
        if (engine::SkeletonAnimation* a = Antagonist.Get())
            a->GetGameObject()->SetActive(false);
        return;
    }
    // The record is made as the entrance begins, not when it ends.
    helper->CutscenePlayed = true;
    spine::Set(Antagonist.Get(), 0, "Location 1'4 - enterence", false);
    calls::Sound(SoundHelper.Get(), "entrance_1'_4");
}

} // namespace Location1_
