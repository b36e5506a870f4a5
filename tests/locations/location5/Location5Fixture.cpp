/*
 * Supplies the building blocks the location 5 tests share: components made from small in-memory
 * data, time that moves when a test steps the engine, and read-back of what was played, requested
 * or logged. Every wait here ends up in E().Step(), so a test decides how far the game has run
 * before it checks anything. Objects that need fields before they wake are made inactive, filled
 * in and then activated by the caller. The read-back helpers answer with zero or an empty string
 * when they find nothing.
 */
#include "tests/locations/location5/Location5Fixture.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/movement/Edge.h"
#include "core/movement/Vertice.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "engine/skeleton/SkeletonJson.h"

namespace location5_tests
{

void Location5Fixture::SetUp()
{
    LocationFixture::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so without this check the
    // next line could use a player that was not made.
    if (HasFatalFailure())
        return;
    // 1000 is far beyond the few game seconds these tests step through, so none of the three
    // limits is reached in a test.
    player->ShortIdleTime = player->MiddleIdleTime = player->LongIdleTime = 1000.0f;
}

engine::SkeletonAnimation* Location5Fixture::Skeleton(engine::GameObject* object,
                                                      const std::vector<Anim>& animations,
                                                      const std::vector<std::string>& slots)
{
    // StandInJson takes the plain records, so each Anim is unwrapped first.
    std::vector<StandInAnimation> plain;
    for (const Anim& a : animations)
        plain.push_back(a.animation);
    nlohmann::json doc = location_tests::StandInJson(plain);
    // Each slot below names "root" as its bone, so this one bone has to exist. A slot and its
    // attachment share one name.
    doc["bones"] = nlohmann::json::array({{{"name", "root"}}});
    doc["slots"] = nlohmann::json::array();
    for (const std::string& s : slots)
        doc["slots"].push_back({{"name", s}, {"bone", "root"}, {"attachment", s}});
    auto* skeleton = object->AddComponent<engine::SkeletonAnimation>();
    skeleton->DataAsset = engine::SkeletonDataAsset::FromData(engine::SkeletonJson::Read(doc, object->Name(), "test " + object->Name()));
    // Initialize comes after DataAsset is set because the skeleton is built from that data.
    skeleton->Initialize(true);
    return skeleton;
}

// Compares whole names and counts repeats: "song1 stop" does not count towards "song1 loop", and
// two requests for the same sound give 2.
int Location5Fixture::Count(const SoundHelperObject* s, const std::string& name)
{
    const auto& r = s->Requested();
    return static_cast<int>(std::count(r.begin(), r.end(), name));
}

// A null skeleton, a missing state and an idle track all give an empty string, so a comparison in
// a test fails instead of crashing.
std::string Location5Fixture::Current(const engine::SkeletonComponent* s, int track)
{
    engine::TrackEntry* e = s && s->GetAnimationState() ? s->GetAnimationState()->GetCurrent(track) : nullptr;
    return e ? e->AnimationName() : std::string();
}

void Location5Fixture::Frames(int n)
{
    for (int i = 0; i < n; ++i)
        E().Step();
}

void Location5Fixture::Seconds(double seconds)
{
    const double end = engine::Time::timeAsDouble() + seconds;
    // Summed frame times can land a hair below the target; the small slack keeps that from costing
    // one extra frame.
    while (engine::Time::timeAsDouble() < end - 1e-6)
        E().Step();
}

// The condition is checked before the clock, so one that already holds costs no step, and one met
// by the very last step still counts.
bool Location5Fixture::Until(const std::function<bool()>& done, double seconds)
{
    const double end = engine::Time::timeAsDouble() + seconds;
    while (!done())
    {
        if (engine::Time::timeAsDouble() > end)
            return false;
        E().Step();
    }
    return true;
}

engine::GameObject* Location5Fixture::Held(const std::string& name)
{
    engine::GameObject* o = engine::GameObject::Create(name);
    o->SetActive(false);
    return o;
}

int Location5Fixture::LogCount(const std::string& text)
{
    int n = 0;
    // Adds one per matching line, even if the text occurs twice in it.
    for (const auto& line : Logs().Lines())
        n += line.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

// Vertices and edge refer to each other, so the edge is created first and gets its two ends after
// the loop. With x0 = 10 the vertices stand at x = 10 and 12.
VerticeMovementMap* Location5Fixture::MakeMap(const std::string& name, float x0)
{
    auto* m = engine::GameObject::Create(name)->AddComponent<VerticeMovementMap>();
    m->Vertices = engine::Array<engine::Handle<Vertice>>::New(2);
    m->Edges = engine::Array<engine::Handle<Edge>>::New(1);
    auto* edge = engine::GameObject::Create(name + "E0")->AddComponent<Edge>();
    for (int i = 0; i < 2; ++i)
    {
        auto* o = engine::GameObject::Create(name + "V" + std::to_string(i));
        o->GetTransform()->SetPosition({x0 + 2.0f * static_cast<float>(i), 0.0f, 0.0f});
        auto* v = o->AddComponent<Vertice>();
        v->VerticeI = i;
        v->ConnectedToMap = m;
        v->Edges = engine::Array<engine::Handle<Edge>>::Of({engine::Handle<Edge>(edge)});
        m->Vertices[static_cast<size_t>(i)] = v;
    }
    edge->FirstVertice = m->Vertices[0];
    edge->SecondVertice = m->Vertices[1];
    m->Edges[0] = edge;
    return m;
}

// Accepts either body, so a test need not know which one acted. PuzzleFixture declares its own
// starts, which hides this list of strings inside that class.
bool Location5Fixture::BodyStarted(const std::string& animation) const
{
    return std::any_of(starts.begin(), starts.end(), [&](const std::string& s) {
        return s == "girl: " + animation || s == "cube: " + animation;
    });
}

} // namespace location5_tests
