/*
 * Prepares the bodies, props and queries that the location's tests run on. BeforeBodies merges the
 * animations from BodyAnimations and a set of mask slots into the girl's and the cube head's
 * skeleton files, then provides the results under the same names, so it has to run before the
 * bodies load their data. Skeleton and Graphic build small props in memory and activate each one
 * only once its data is set. The remaining helpers step time, handle inventory items and report
 * what is playing or shown, answering with an empty string or false when there is nothing to find.
 */
#include "tests/locations/location6/Location6Fixture.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneLoader.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonSystem.h"

namespace location6_tests
{

namespace
{

// The mask's slots on both bodies.
const char* const kMaskSlots[] = {"maskbody", "dragoneyes", "glasses", "eyes", "morda", "antigas", "nose", "dirt"};

} // namespace

// The lengths and event times are part of the tests' timing, so changing one moves the moments
// they wait for. For example, take_umbrella has its event at 0.5 s of 1 s, and a test allows 1 s
// for the umbrella to be taken.
std::vector<BodyKey> Location6Fixture::BodyAnimations() const
{
    std::vector<BodyKey> keys = {
        {"intro1", A("intro1", 10.0f)},
        {"intro2", A("intro2", 4.0f, false, {{1.0f, "Location6-2_intro_babka_start"}})},
        {"feed_small", A("feed_small", 1.0f)},
        {"feed_mid", A("feed_mid", 1.0f)},
        {"feed_big", A("feed_big", 1.0f)},
        {"mask_try_chameleon", A("mask_try_chameleon", 1.0f, false, {{0.2f, "mask on"}, {0.8f, "mask off"}})},
        {"mask_off", A("mask_off", 1.0f, false, {{0.5f, "mask off"}})},
        {"mask_try", A("mask_try", 1.0f, false, {{0.3f, "mask on"}})},
        {"outro1", A("outro1", 1.0f, false, {{0.5f, "hide"}})},
        {"modal", A("modal", 0.5f)},
        {"modal_out", A("modal_out", 0.5f)},
        {"wash_mask", A("wash_mask", 1.0f)},
        {"mask_from_desk", A("mask_from_desk", 4.5f)},
        {"fog", A("fog", 2.3f)},
        {"fog_root", A("fog_root", 1.0f)},
        {"umbrella_root", A("umbrella_root", 1.0f)},
        {"take_umbrella", A("take_umbrella", 1.0f, false, {{0.5f, "take_podmena"}})},
        {"log_break", A("log_break", 1.0f)},
    };
    // Each size adds two animations, so "small" gives umbrella_put_small and mask_put_small. In
    // the second, the swap event at 0.5 s falls between "mask on" at 0.2 s and "mask off" at 0.8
    // s.
    for (const char* size : {"small", "mid", "huge", "big"})
    {
        keys.push_back({std::string("umbrella_put_") + size,
                        {std::string("umbrella_put_") + size, 1.0f, false, {{0.5f, "umbrella_podmena"}}}});
        keys.push_back({std::string("mask_put_") + size,
                        {std::string("mask_put_") + size,
                         1.0f,
                         false,
                         {{0.2f, "mask on"}, {0.5f, "mask_podmena"}, {0.8f, "mask off"}}}});
    }
    return keys;
}

void Location6Fixture::BeforeBodies()
{
    std::vector<StandInAnimation> animations;
    for (const BodyKey& k : BodyAnimations())
        animations.push_back(k.animation);
    nlohmann::json extension = location_tests::StandInJson(animations);
    for (const char* name : {"girl", "cubehead"})
    {
        const std::string relative = std::string("skeletons/") + name + ".json";
        nlohmann::json base = engine::SceneLoader::ReadFile(E().ContentPath(relative));
        nlohmann::json merged = engine::SkeletonJson::ExtendBase(base, extension);
        // The loop below writes into skins[0], so a base file without skins first gets an empty
        // default one.
        if (!merged.contains("skins"))
            merged["skins"] = nlohmann::json::array({{{"name", "default"}, {"attachments", nlohmann::json::object()}}});
        for (const char* slot : kMaskSlots)
        {
            // The slot's name gets a "2" while its attachment keeps the plain name: slot
            // "maskbody2" holds attachment "maskbody". The attachment objects are empty because
            // the tests only ask for names.
            merged["slots"].push_back({{"name", std::string(slot) + "2"}, {"bone", "root"}});
            merged["skins"][0]["attachments"][std::string(slot) + "2"][slot] = nlohmann::json::object();
        }
        engine::SkeletonSystem::Get()->Provide(name, engine::SkeletonJson::Read(merged, name, relative));
    }
}

// Each entry of `slots` is either "slot" or "slot:attachment". "hand:lamp" makes slot "hand" with
// attachment "lamp", and plain "hand" uses the name for both.
engine::SkeletonAnimation* Location6Fixture::Skeleton(const std::string& object,
                                                      const std::vector<A>& list,
                                                      std::initializer_list<const char*> slots)
{
    const std::vector<StandInAnimation> animations(list.begin(), list.end());
    nlohmann::json doc = location_tests::StandInJson(animations);
    doc["bones"] = nlohmann::json::array({{{"name", "root"}}});
    doc["slots"] = nlohmann::json::array();
    nlohmann::json skin = nlohmann::json::object();
    for (const char* s : slots)
    {
        const std::string spec = s;
        const size_t colon = spec.find(':');
        // Without a colon, find returns npos and substr(0, npos) takes the whole text, so no
        // separate case is needed here.
        const std::string slot = spec.substr(0, colon);
        doc["slots"].push_back({{"name", slot}, {"bone", "root"}});
        skin[slot][colon == std::string::npos ? slot : spec.substr(colon + 1)] = nlohmann::json::object();
    }
    doc["skins"] = nlohmann::json::array({{{"name", "default"}, {"attachments", skin}}});
    engine::GameObject* o = engine::GameObject::Create(object);
    // The component must not wake before DataAsset is set, hence the object is inactive until
    // then.
    o->SetActive(false);
    auto* s = o->AddComponent<engine::SkeletonAnimation>();
    s->DataAsset = engine::SkeletonDataAsset::FromData(engine::SkeletonJson::Read(doc, object, "test " + object));
    o->SetActive(true);
    return s;
}

// The counterpart of Skeleton for a SkeletonGraphic, without slots of its own. It returns the base
// component type, which Playing and Shows accept for both kinds.
engine::SkeletonComponent* Location6Fixture::Graphic(const std::string& object, const std::vector<A>& list)
{
    const std::vector<StandInAnimation> animations(list.begin(), list.end());
    engine::GameObject* o = engine::GameObject::Create(object);
    o->SetActive(false);
    auto* s = o->AddComponent<engine::SkeletonGraphic>();
    s->DataAsset = engine::SkeletonDataAsset::FromData(location_tests::StandInData(animations, object));
    o->SetActive(true);
    return s;
}

SoundHelperObject* Location6Fixture::Sounds(const std::string& object)
{
    return engine::GameObject::Create(object)->AddComponent<SoundHelperObject>();
}

// Looks through the whole list of requests for an exact name, so it tells that a sound was asked
// for at some point, not when or how often.
bool Location6Fixture::Requested(const SoundHelperObject* s, const std::string& name)
{
    const auto& all = s->Requested();
    return std::find(all.begin(), all.end(), name) != all.end();
}

// A null component, a missing state, a free track and the empty animation all give "", so a test
// can compare with "" to say that nothing plays.
std::string Location6Fixture::Playing(engine::SkeletonComponent* s, int track)
{
    engine::AnimationState* st = s ? s->GetAnimationState() : nullptr;
    engine::TrackEntry* e = st ? st->GetCurrent(track) : nullptr;
    return e && !e->IsEmptyAnimation() ? e->AnimationName() : "";
}

// Gives "" both for a slot that does not exist and for one with no attachment, so a misspelt slot
// name looks like an empty slot.
std::string Location6Fixture::Shows(engine::SkeletonComponent* s, const std::string& slot)
{
    engine::Slot* sl = s && s->GetSkeleton() ? s->GetSkeleton()->FindSlot(slot) : nullptr;
    return sl && sl->GetAttachment() ? sl->AttachmentName() : "";
}

void Location6Fixture::StepSeconds(double seconds)
{
    const double end = engine::Time::timeAsDouble() + seconds;
    // Steps whole frames, so it can run past the target by part of a frame. The 1e-6 absorbs
    // rounding: if 60 frames add up to 0.9999999 s, one second does not cost a 61st frame. Zero or
    // negative seconds step nothing.
    while (engine::Time::timeAsDouble() < end - 1e-6)
        E().Step();
}

InventoryObjectRef Location6Fixture::GiveItem(const std::string& key)
{
    auto item = std::make_shared<InventoryObject>();
    item->Key = key;
    player->PlayerInventory->AddObjectToInventory(item, true);
    return item;
}

bool Location6Fixture::HasItem(const std::string& key) const
{
    // The list itself may be null, which counts as not having the item, and empty entries are
    // skipped in the search.
    const auto& items = player->PlayerInventory->InventoryObjects;
    if (!items)
        return false;
    for (const auto& i : items.Items())
        if (i && i->Key == key)
            return true;
    return false;
}

} // namespace location6_tests
