#include "tests/locations/location3/Location3Fixture.h"

#include <algorithm>

#include "core/character/PlayerCharacter.h"
#include "core/movement/BezierSpline.h"
#include "core/movement/Edge.h"
#include "core/movement/EdgeObstacleDelayed.h"
#include "core/movement/Vertice.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/core/Engine.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "locations/location3/Trader.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonJson.h"

namespace location3_tests
{

// Each entry ties a key to a clip name, a length in seconds and, for some, timed cues.
// "take_pepper", for instance, stands for "l3 - take pepper", 1 s long with "grab_thing_podmena"
// at 0.4 s. A cue has to lie inside its clip's length to be reached.
std::vector<location_tests::BodyKey> Location3Fixture::BodyAnimations() const
{
    return {
        {"ticket1", {"l3 - ticket cube", 1.0f}},
        {"ticket2", {"l3 - ticket girl", 1.2f}},
        {"wrong", {"l3 - wrong ticket", 0.8f}},
        {"no_key", {"l3 - no key", 1.0f}},
        {"open_cage", {"l3 - open cage", 2.0f}},
        {"horn", {"l3 - horn", 1.0f}},
        {"chaos", {"l3 - chaos", 1.5f}},
        {"dialog", {"l3 - dialog", 1.0f}},
        {"Location_3_cutscene_intro_walk", {"Location_3_cutscene_intro_walk", 1.0f}},
        {"Location_3_cutscene_outro_1", {"Location_3_cutscene_outro_1", 3.0f}},
        {"samurai_fear", {"l3 - samurai fear", 1.0f}},
        {"samurai_fear_batut", {"l3 - samurai fear batut", 1.0f}},
        {"coffee_hide", {"l3 - coffee hide", 1.0f}},
        {"coffee_pepper", {"l3 - coffee pepper", 1.0f}},
        {"take_pepper", {"l3 - take pepper", 1.0f, false, {{0.4f, "grab_thing_podmena"}}}},
        {"magnet_action", {"l3 - magnet action", 1.0f, false, {{0.5f, "luk"}}}},
        {"junk_1", {"l3 - junk 1", 1.0f, false, {{0.3f, "show_up_item"}, {0.6f, "thing_podmena"}}}},
        {"junk_2", {"l3 - junk 2", 1.0f, false, {{0.3f, "show_up_item"}, {0.6f, "thing_podmena"}}}},
        {"junk_3", {"l3 - junk 3", 1.0f, false, {{0.3f, "show_up_item"}, {0.6f, "thing_podmena"}}}},
        {"batut_up", {"l3 - batut up", 0.8f}},
        {"batut_down", {"l3 - batut down", 0.8f}},
        {"batut_idle", {"l3 - batut idle", 0.5f}},
        {"batut_move", {"l3 - batut move", 0.5f}},
    };
}

// The document gets one bone, "root", on which each slot hangs, and a skin named "default". For
// the slot "plate" with no extras, the skin holds a table "plate" with one empty attachment
// "plate", which the slot shows from the start.
engine::SkeletonAnimation* Location3Fixture::Skel(const std::string& object,
                                                  const std::vector<StandInAnimation>& animations,
                                                  std::initializer_list<const char*> slots,
                                                  std::initializer_list<const char*> attachments)
{
    nlohmann::json doc = location_tests::StandInJson(animations);
    doc["bones"] = nlohmann::json::array({{{"name", "root"}}});
    doc["slots"] = nlohmann::json::array();
    nlohmann::json skin = {{"name", "default"}, {"attachments", nlohmann::json::object()}};
    for (const char* s : slots)
    {
        doc["slots"].push_back({{"name", s}, {"bone", "root"}, {"attachment", s}});
        // This assignment replaces the slot's whole table, so the extra attachments can only be
        // added after it.
        skin["attachments"][s] = {{s, nlohmann::json::object()}};
        for (const char* a : attachments)
            skin["attachments"][s][a] = nlohmann::json::object();
    }
    // Without slots no skin is written, and `attachments` has no effect.
    if (slots.size() > 0)
        doc["skins"] = nlohmann::json::array({skin});
    engine::GameObject* o = engine::GameObject::Create(object);
    // The object is off while the component gets its asset, so that it is switched on with a
    // skeleton to show.
    o->SetActive(false);
    auto* s = o->AddComponent<engine::SkeletonAnimation>();
    s->DataAsset = engine::SkeletonDataAsset::FromData(engine::SkeletonJson::Read(doc, object, "test " + object));
    o->SetActive(true);
    return s;
}

InventoryObjectRef Location3Fixture::Item(const std::string& key)
{
    auto item = std::make_shared<InventoryObject>();
    item->Key = key;
    player->PlayerInventory->AddObjectToInventory(item, true);
    return item;
}

bool Location3Fixture::Holds(const std::string& key) const
{
    for (const auto& i : player->PlayerInventory->InventoryObjects)
        if (i && i->Key == key)
            return true;
    return false;
}

SoundHelperObject* Location3Fixture::Sounds(const std::string& object)
{
    return engine::GameObject::Create(object)->AddComponent<SoundHelperObject>();
}

int Location3Fixture::Count(const SoundHelperObject* helper, const std::string& name)
{
    const auto& all = helper->Requested();
    return static_cast<int>(std::count(all.begin(), all.end(), name));
}

// False has three causes: no skeleton, no slot of that name, or a slot with nothing attached. A
// misspelt slot therefore looks like a hidden one. The component itself must not be null.
bool Location3Fixture::SlotShown(engine::SkeletonComponent* s, const char* slot)
{
    engine::Slot* sl = s->GetSkeleton() ? s->GetSkeleton()->FindSlot(slot) : nullptr;
    return sl && sl->GetAttachment() != nullptr;
}

// Null is accepted at each stage, and an empty string means that nothing is on the track, which is
// how the tests ask whether something runs.
std::string Location3Fixture::Playing(engine::SkeletonComponent* s, int track)
{
    engine::AnimationState* st = s ? s->GetAnimationState() : nullptr;
    engine::TrackEntry* e = st ? st->GetCurrent(track) : nullptr;
    return e ? e->AnimationName() : std::string();
}

InteractableObjects::Location3::Trader* Location3Fixture::MakeTrader(Transition saved)
{
    traderSkeleton = Skel("TraderSkeleton",
                          {{"idle (KOBRASTIN SLOW)", 2.0f, true}, {"abacus", 2.0f}, {"coin", 1.5f}, {"martini", 2.0f},
                           {"shower2", 2.0f}, {"drown_in", 0.5f}, {"drown_idle", 1.0f}, {"drown_out", 0.5f},
                           {"angry2", 1.0f}, {"angry", 1.0f}, {"reaction_to_dog", 1.0f},
                           {"reaction_to_character", 1.0f}, {"dog_to_cage", 1.0f},
                           {"Location_3_CUTSCENE_INTRO", 20.0f, false, {{2.0f, "safe"}, {4.0f, "safe"}}}},
                          {"key_1", "key_2", "key_3", "key_ring"});
    traderSounds = Sounds("TraderSounds");
    engine::GameObject* o = engine::GameObject::Create("Obstacle");
    obstacle = o->AddComponent<EdgeObstacleDelayed>();
    // The index and the edge set below must name the same edge, and `map` needs at least two edges
    // for it.
    obstacle->MapToWatch = map;
    obstacle->EdgeToWatch = 1;
    obstacle->Edge = map->EdgeAt(1);
    obstacle->EdgeTToSetDirection = 0.4f;
    obstacle->Direction = 1.0f;
    safeCollider = engine::GameObject::Create("SafeCollider")->AddComponent<engine::BoxCollider2D>();
    safeCollider->SetEnabled(false);
    auto* teleport = engine::GameObject::Create("TraderTeleport")->GetTransform();
    teleport->SetPosition({40.0f, 5.0f, 0.0f});

    trader = AddInteractable<InteractableObjects::Location3::Trader>("Trader", 1, 1.0f);
    traderCollider = trader->GetGameObject()->AddComponent<engine::BoxCollider2D>();
    trader->Animator = traderSkeleton;
    trader->SoundHelper = traderSounds;
    trader->ObstacleToControl = obstacle;
    trader->SafeCollider = safeCollider;
    trader->TraderTeleportPos = engine::Handle<engine::Transform>(teleport);
    trader->TimeTillDistraction = 3.0f;
    // Written before he is started, so the trader begins from this state as after a load.
    trader->CurrentTransition = saved;
    return trader;
}

// There is one edge fewer than vertices: four positions give edges 0 to 2. The list must not be
// empty, since n is unsigned and n - 1 would wrap. Falling positions are allowed and make t rise
// towards smaller x, as on the samurai's patrol.
VerticeMovementMap* Location3Fixture::MakeLineMap(const std::string& name, const std::vector<float>& xs)
{
    auto* m = engine::GameObject::Create(name)->AddComponent<VerticeMovementMap>();
    const size_t n = xs.size();
    m->Vertices = engine::Array<engine::Handle<Vertice>>::New(n);
    m->Edges = engine::Array<engine::Handle<Edge>>::New(n - 1);
    // The vertices come first because the edges take their ends from them.
    for (size_t i = 0; i < n; ++i)
    {
        auto* o = engine::GameObject::Create(name + "V" + std::to_string(i));
        o->GetTransform()->SetPosition({xs[i], 0.0f});
        auto* v = o->AddComponent<Vertice>();
        v->VerticeI = static_cast<int>(i);
        v->ConnectedToMap = m;
        m->Vertices[i] = v;
    }
    for (size_t e = 0; e + 1 < n; ++e)
    {
        auto* edge = engine::GameObject::Create(name + "E" + std::to_string(e))->AddComponent<Edge>();
        edge->EdgeI = static_cast<int>(e);
        edge->FirstVertice = m->Vertices[e];
        edge->SecondVertice = m->Vertices[e + 1];
        auto* line = engine::GameObject::Create(name + "L" + std::to_string(e))->AddComponent<BezierSpline>();
        const float a = xs[e];
        const float b = xs[e + 1];
        // With the inner control points at the thirds, the cubic curve is straight and x changes
        // evenly with t. From 8 to 4 the points are 8, 6.67, 5.33 and 4, and t = 0.6 gives 8 - 0.6
        // * 4 = 5.6.
        line->points = engine::Array<engine::Vector3>::Of(
            {{a, 0}, {a + (b - a) / 3.0f, 0}, {a + 2.0f * (b - a) / 3.0f, 0}, {b, 0}});
        line->modes = engine::Array<BezierControlPointMode>::New(2);
        edge->Line = line;
        m->Edges[e] = edge;
    }
    return m;
}

void Location3Fixture::StepSeconds(double seconds)
{
    // Whole steps are run, so the end can be passed by part of a step; the 1e-6 keeps rounding in
    // the summed time from adding another one. Engine time has to advance with the steps, or the
    // loop would not end.
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end - 1e-6)
        E().Step();
}

} // namespace location3_tests
