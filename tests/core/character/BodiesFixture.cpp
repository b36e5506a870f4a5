/*
 * Builds a scene in which one player owns both bodies, and gives the tests ways to step it. SetUp
 * must run first: it fills girl and cube, hooks their animation starts into the starts journal and
 * asks the player back into idle. StepUntilPlaying is StepFor with a condition on the animation
 * name, so both advance frame by frame and give up by game time.
 */
#include "tests/core/character/BodiesFixture.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerServices.h"
#include "engine/core/Time.h"

void BodiesFixture::SetUp()
{
    GameplayFixture::SetUp();
    BeforeBodies();
    // Idle faces any way, so entering idle asks for no turn.
    for (auto& v : map->Vertices)
        v->StayType = StayType::Neutral;
    // The idle variants come late enough not to interfere.
    player->ShortIdleTime = 100.0f;
    player->MiddleIdleTime = 200.0f;
    player->LongIdleTime = 300.0f;
    engine::GameObject* g = E().Scenes().Instantiate("Player/Girl", player->GetTransform());
    engine::GameObject* c = E().Scenes().Instantiate("Player/Cubehead", player->GetTransform());
    ASSERT_TRUE(g && c);
    girl = g->GetComponent<GirlShell>();
    cube = c->GetComponent<CubeheadShell>();
    ASSERT_TRUE(girl && cube);
    player->GirlShell = girl;
    player->CubeHeadShell = cube;
    // The label is captured by copy, since the handler outlives this pass of the loop.
    for (auto [body, label] : {std::pair<PlayerShell*, std::string>{girl, "girl: "}, {cube, "cube: "}})
        body->AnimationStateOf()->OnStart.Add([this, label = label](engine::TrackEntry* e) {
            if (e->TrackIndex() == 0)
                starts.push_back(label + e->AnimationName());
        });
    E().Step();
    // Idle again, with the bodies there and the calm timings.
    player->SetTransition(Transition::PlayerIdle);
    E().Step();
}

void BodiesFixture::TearDown()
{
    GameplayFixture::TearDown();
    // A test may have set a callback that refers to its own locals, so it must not survive into
    // the next test.
    PlayerServices::OpenHint() = nullptr;
}

void BodiesFixture::BecomeCube()
{
    player->SetCurrentPlayerState(PlayerState::CubeHead);
    cube->GetGameObject()->SetActive(true);
    girl->GetGameObject()->SetActive(false);
    E().Step();
}

bool BodiesFixture::StepFor(const std::function<bool()>& done, double seconds)
{
    double end = engine::Time::timeAsDouble() + seconds;
    // The condition is tested before the clock: one that already holds costs no step, and one met
    // by the very last step still counts.
    while (!done())
    {
        if (engine::Time::timeAsDouble() > end)
            return false;
        E().Step();
    }
    return true;
}

bool BodiesFixture::StepUntilPlaying(PlayerShell* body, const std::string& animation, double seconds)
{
    return StepFor([&] { return Playing(body) == animation; }, seconds);
}

std::vector<std::string> BodiesFixture::Sounds(PlayerShell* body, size_t from) const
{
    const auto& all = body->SoundHelper->Requested();
    // A start past the end is clamped and gives an empty list.
    return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
}

void BodiesFixture::MakeLadderOnSecondEdge()
{
    Edge* ladder = map->EdgeAt(1);
    ladder->MoveType = MoveTypes::Ladder;
    // Leaning a little to the right, so a player walking up faces one way throughout.
    map->VerticeAt(2)->GetTransform()->SetPosition({2.3f, 4});
    // The last point equals the new position of vertex 2, so the line still ends at its vertex.
    ladder->Line->points = engine::Array<engine::Vector3>::Of({{2, 0}, {2.1f, 1.3f}, {2.2f, 2.7f}, {2.3f, 4}});
}
