/*
 * Keeps the in-memory list of achievements and finds or creates the component that owns it. The
 * constructor fills one entry per enum value, and Awake then adds the display names from the data
 * file; the subclass's Start uses the same routine for the store identifiers. Unlocking and
 * progress look an entry up by id, and progress ends in the virtual unlock, so an override sees
 * both paths.
 */
#include "persistence/services/AchievementsBase.h"

#include "engine/asset/AssetCatalog.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/SceneManager.h"

using engine::Log;
using engine::Str;

ENGINE_DEFINE_CLASS(AchievementsBase, "Assets.Scripts.Achievements.AchievementsBase")
{
    builder.Method("UnlockAchievement", &AchievementsBase::UnlockAchievement);
    builder.Method("ProgressAchievement", &AchievementsBase::ProgressAchievement);
}

namespace
{
const char* const kDescriptionsFile = "services/achievements.json";

engine::Handle<AchievementsBase>& Cached()
{
    static engine::Handle<AchievementsBase> cached;
    return cached;
}
} // namespace

AchievementsBase::Achievement::Achievement(AchievementsEnum id, std::string name, std::string desc, int parts)
    : ID(id), Name(std::move(name)), Description(std::move(desc)), ProgressParts(parts)
{
}

// Counting goes on past the goal, and Achieved is not reset. With ProgressParts 1, the first call
// takes _progress from 0 to 1 and achieves it.
void AchievementsBase::Achievement::Progress()
{
    ++_progress;
    if (_progress >= ProgressParts)
        Achieved = true;
}

AchievementsBase::AchievementsBase()
{
    Achievements.reserve(kCount);
    // Relies on the enum running from 0 to kCount - 1 without gaps. Each entry starts with one
    // part and an empty name.
    for (int i = 0; i < kCount; ++i)
        Achievements.emplace_back(static_cast<AchievementsEnum>(i), std::string(), std::string(), 1);
}

AchievementsBase* AchievementsBase::Instance()
{
    // An object already marked for destruction can still resolve through the handle, so it is
    // passed over and the search starts again.
    if (AchievementsBase* a = Cached().Get(); a && !a->IsDestroyPending())
        return a;
    AchievementsBase* found = engine::FindObjectOfType<AchievementsBase>();
    if (!found)
    {
        engine::GameObject* o = engine::GameObject::Create("achievements base for tests");
        found = o->AddComponent<AchievementsBase>();
    }
    Cached() = found;
    return found;
}

AchievementsBase::Achievement* AchievementsBase::Entry(AchievementsEnum id)
{
    for (Achievement& a : Achievements)
        if (a.ID == id)
            return &a;
    return nullptr;
}

AchievementsBase::Achievement* AchievementsBase::EntryOrLog(AchievementsEnum id)
{
    Achievement* a = Entry(id);
    if (!a)
        Log::Error(Str("there is no achievement ", static_cast<int>(id)));
    return a;
}

void AchievementsBase::UnlockAchievement(AchievementsEnum id)
{
    Achievement* a = EntryOrLog(id);
    if (!a)
        return;
    a->Achieved = true;
    Log::Info(Str("Unlocking Achievement ", engine::EnumName(id)));
}

void AchievementsBase::ProgressAchievement(AchievementsEnum id)
{
    Achievement* a = EntryOrLog(id);
    if (!a)
        return;
    a->Progress();
    if (a->Achieved)
        UnlockAchievement(id);
}

void AchievementsBase::Awake() { ApplyDescriptions(false); }

// Fills one kind of data per call. Entries are applied in file order, so a repeated member keeps
// its last value; an unknown member is logged and the rest still apply.
void AchievementsBase::ApplyDescriptions(bool storeIds)
{
    const engine::EnumInfo& members = EngineEnumInfo(static_cast<AchievementsEnum*>(nullptr));
    for (const Described& d : ReadDescriptions())
    {
        int64_t value = 0;
        Achievement* a = members.ValueOf(d.member, value) ? Entry(static_cast<AchievementsEnum>(value)) : nullptr;
        if (!a)
            Log::Error(Str("the achievements file '", kDescriptionsFile, "' names no achievement '", d.member, "'"));
        else if (storeIds)
            a->StoreID = d.storeId;
        else
            a->Name = d.name;
    }
    // Catches achievements the file left out as well as entries with no storeId, since both leave
    // StoreID empty.
    if (storeIds)
        for (const Achievement& a : Achievements)
            if (a.StoreID.empty())
                Log::Error(Str("achievement ", engine::EnumName(a.ID),
                               " has no games-service identifier; its unlocks cannot be reported"));
}

std::vector<AchievementsBase::Described> AchievementsBase::ReadDescriptions()
{
    std::vector<Described> out;
    nlohmann::json doc = engine::AssetCatalog::Get().ReadContentFile(kDescriptionsFile);
    // The key is looked up only in an object; any other document takes the error path and yields
    // an empty list.
    auto list = doc.is_object() ? doc.find("achievements") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array())
    {
        Log::Error(Str("the achievements file '", kDescriptionsFile, "' is missing or has no \"achievements\" list"));
        return out;
    }
    for (const nlohmann::json& e : *list)
    {
        if (!e.is_object() || !e.contains("id") || !e["id"].is_string())
        {
            Log::Error(Str("the achievements file '", kDescriptionsFile, "' has an entry without an \"id\"; skipped"));
            continue;
        }
        // A missing name or storeId becomes an empty string; only the id is required.
        out.push_back({e["id"].get<std::string>(), e.value("name", std::string()), e.value("storeId", std::string())});
    }
    return out;
}
