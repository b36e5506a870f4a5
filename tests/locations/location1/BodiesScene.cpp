/*
 * Builds the scene in which the first location's objects are tried against both player bodies.
 * SetUp takes the gameplay scene, instantiates the girl and the cube head, replaces their skeleton
 * data with copies that know the location's animations, and leaves the player idle. Tests then
 * make skeletons and sound players in code, switch bodies, and move game time on with the stepping
 * helpers. The shared state is the player, which points at both bodies, so a body is switched
 * through the helpers to keep the player's state and the visible object in line.
 */
#include "tests/locations/location1/BodiesScene.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonJson.h"

namespace
{

// The body's skeleton file with extra animations added.
engine::SkeletonDataAsset Widened(const std::string& file, std::initializer_list<std::pair<const char*, float>> extra)
{
    std::ifstream in(testing_support::SourceDir() + "/content/skeletons/" + file + ".json");
    nlohmann::json doc = nlohmann::json::parse(in);
    // An added animation has a name and a length and no movement: enough for code that starts it
    // by name or waits for its end. The file on disk stays as it is, since just the parsed copy
    // grows.
    for (const auto& [name, seconds] : extra)
        doc["animations"].push_back({{"name", name}, {"duration", seconds}});
    return engine::SkeletonDataAsset::FromData(engine::SkeletonJson::Read(doc, file, "test " + file));
}

void Rebuild(PlayerShell* body, engine::SkeletonDataAsset data)
{
    body->Animator->DataAsset = std::move(data);
    // The body has already come out of its template with the narrower data, so the rebuild is
    // forced to make the new animations known.
    body->Animator->Initialize(true);
}

} // namespace

void BodiesScene::SetUp()
{
    GameplayFixture::SetUp();
    // Gives the map's vertices one common stay type, so a later change to Left or Right is plainly
    // the doing of the object under test.
    for (auto& v : map->Vertices)
        v->StayType = StayType::Neutral;
    // Idle times far beyond the waits used with this scene, the longest being about 33 s at a
    // stretch, so that no idle animation takes the place of the one a test looks for.
    player->ShortIdleTime = 1000.0f;
    player->MiddleIdleTime = 2000.0f;
    player->LongIdleTime = 3000.0f;
    engine::GameObject* g = E().Scenes().Instantiate("Player/Girl", player->GetTransform());
    engine::GameObject* c = E().Scenes().Instantiate("Player/Cubehead", player->GetTransform());
    // A fatal failure leaves SetUp at once, and GoogleTest then skips the test body, which would
    // use the missing bodies.
    ASSERT_TRUE(g && c);
    girl = g->GetComponent<GirlShell>();
    cube = c->GetComponent<CubeheadShell>();
    ASSERT_TRUE(girl && cube);
    Rebuild(girl, Widened("girl", {{"Level 1-0 - radio", 0.5f},
                                   {"l1w0-scared", 1.0f},
                                   {"Level 1-0 - click on me!", 1.0f},
                                   {"Level 1-1 - lever", 1.0f},
                                   {"Level 1-2 - rock input", 1.0f},
                                   {"Level 1-2 - pip-boy pickup", 1.0f}}));
    Rebuild(cube, Widened("cubehead", {{"Level 1-0 - saving the dog", 1.0f},
                                       {"Level 1-0 - Can't reach it? :(", 1.0f},
                                       {"Level 1-1 - Utilizer_Lever", 1.0f},
                                       {"Level 1-2 - Stone Input", 1.0f}}));
    girl->AnimationKeyToAnimations.Set("l1w0-scared", "l1w0-scared");
    player->GirlShell = girl;
    player->CubeHeadShell = cube;
    // The bodies are handed over before this first step, and the idle transition comes after it,
    // with a second step to let it take effect.
    E().Step();
    player->SetTransition(Transition::PlayerIdle);
    E().Step();
}

// Writes a minimal skeleton document, with a single bone "root" and slots whose attachment bears
// the slot's own name, and reads it through the ordinary JSON reader.
engine::SkeletonAnimation* BodiesScene::Skeleton(const std::string& object, Animations animations,
                                                 std::initializer_list<const char*> slots)
{
    nlohmann::json doc;
    doc["bones"] = nlohmann::json::array({{{"name", "root"}}});
    doc["slots"] = nlohmann::json::array();
    for (const char* s : slots)
        doc["slots"].push_back({{"name", s}, {"bone", "root"}, {"attachment", s}});
    doc["animations"] = nlohmann::json::array();
    for (const auto& [name, seconds] : animations)
        doc["animations"].push_back({{"name", name}, {"duration", seconds}});
    engine::GameObject* o = engine::GameObject::Create(object);
    // Inactive while the component is added, so the data is in place before activation brings the
    // skeleton to life.
    o->SetActive(false);
    auto* s = o->AddComponent<engine::SkeletonAnimation>();
    s->DataAsset = engine::SkeletonDataAsset::FromData(engine::SkeletonJson::Read(doc, object, "test " + object));
    o->SetActive(true);
    return s;
}

SoundHelperObject* BodiesScene::Sounds(const std::string& object)
{
    return engine::GameObject::Create(object)->AddComponent<SoundHelperObject>();
}

std::vector<std::string> BodiesScene::Requests(const SoundHelperObject* helper, size_t from)
{
    const auto& all = helper->Requested();
    // The start is clamped to the size: with 3 requests and `from` 5 the range is 3 to 3 and the
    // result empty, where an iterator past the end would be undefined.
    return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
}

// Looks through the whole history for the exact name, so a request made earlier in the test also
// counts.
bool BodiesScene::Requested(const SoundHelperObject* helper, const std::string& name)
{
    const auto& all = helper->Requested();
    return std::find(all.begin(), all.end(), name) != all.end();
}

void BodiesScene::BecomeCube()
{
    player->SetCurrentPlayerState(PlayerState::CubeHead);
    // The new body is shown before the old one is hidden, so there is no moment without a visible
    // body. The step lets the switch settle.
    cube->GetGameObject()->SetActive(true);
    girl->GetGameObject()->SetActive(false);
    E().Step();
}

void BodiesScene::BecomeGirl()
{
    player->SetCurrentPlayerState(PlayerState::Girl);
    girl->GetGameObject()->SetActive(true);
    cube->GetGameObject()->SetActive(false);
    E().Step();
}

bool BodiesScene::StepFor(const std::function<bool()>& done, double seconds)
{
    // The condition is asked before the first step, so one that already holds costs no time. The
    // limit is in game time, which has to be running: at time scale 0 it would not be reached.
    double end = engine::Time::timeAsDouble() + seconds;
    while (!done())
    {
        if (engine::Time::timeAsDouble() > end)
            return false;
        E().Step();
    }
    return true;
}

void BodiesScene::StepSeconds(double seconds)
{
    double end = engine::Time::timeAsDouble() + seconds;
    // The small margin absorbs rounding. When the summed steps end a hair below the target, no
    // extra step is taken.
    while (engine::Time::timeAsDouble() < end - 1e-6)
        E().Step();
}

std::string BodiesScene::Playing(engine::SkeletonComponent* s, int track)
{
    // A null skeleton, a skeleton without a state and an empty track all give "", so an
    // expectation of "" does not tell them apart.
    engine::TrackEntry* e = s && s->GetAnimationState() ? s->GetAnimationState()->GetCurrent(track) : nullptr;
    return e ? e->AnimationName() : std::string();
}
