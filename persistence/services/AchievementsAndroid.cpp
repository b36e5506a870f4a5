/*
 * Extends the base achievements with reporting to the games service. Start copies the store
 * identifiers from the data file, and an unlock reports whichever identifier its entry holds by
 * then.
 */
#include "persistence/services/AchievementsAndroid.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/services/Social.h"

using engine::Log;
using engine::Str;

ENGINE_DEFINE_CLASS(AchievementsAndroid, "Assets.Scripts.Achievements.AchievementsAndroid") {}

void AchievementsAndroid::Start()
{
    GetGameObject()->DontDestroyOnLoad();
    ApplyDescriptions(true);
}

void AchievementsAndroid::UnlockAchievement(AchievementsEnum id)
{
    AchievementsBase::UnlockAchievement(id);
    // The base call has already logged an unknown id, so the quiet lookup is enough here.
    Achievement* a = Entry(id);
    if (!a)
        return;
    std::string member = engine::EnumName(id);
    // The callback owns a copy of the name, so it depends on neither this call nor the component.
    engine::Social::ReportProgress(a->StoreID, 100.0, [member](bool success) {
        Log::Info(Str("Unlocking achievement ", member, " went as", success ? "True" : "False"));
    });
}
