#include "tests/locations/location2/Location2Fixture.h"

#include "engine/skeleton/SkeletonAnimation.h"

namespace location2_tests
{

std::vector<BodyKey> Location2Fixture::BodyAnimations() const
{
    return {
        {"knocking_first", {"knocking_first", 0.5f}}, {"knocking_2", {"knocking_2", 0.5f}},
        {"try_crowl", {"try_crowl", 1.0f}},          {"crawling_enter", {"crawling_enter", 1.0f}},
        {"cr_in", {"ladder cr_in", 0.5f}},           {"cr_out", {"ladder cr_out", 0.5f}},
        {"fall", {"fall", 1.0f}},                    {"give_eye", {"give_eye", 1.0f}},
        {"singing", {"singing", 1.0f}},             {"l2_enter", {"l2 enter", 0.5f}},
        {"l2_exit", {"l2 exit", 0.5f}},             {"junkle_wave", {"junkle_wave", 0.5f}},
        {"summon_hand", {"summon_hand", 0.5f}},     {"give_lollipop", {"give_lollipop", 0.5f}},
        {"hand_reaction", {"hand_reaction", 0.5f}},   {"glass_idle", {"Location 2_1 - 09 - glass_idle", 1.0f}},
    };
}

engine::SkeletonAnimation* Location2Fixture::Skeleton(const std::string& object,
                                                      const std::vector<StandInAnimation>& animations)
{
    engine::GameObject* o = engine::GameObject::Create(object);
    return location_tests::AddStandInSkeleton(o, animations);
}

std::string Location2Fixture::Playing(const engine::SkeletonComponent* s, int track)
{
    // A null skeleton, a skeleton without a state and a track with no entry each give an empty
    // string, so callers can compare names directly.
    engine::TrackEntry* e = s && s->GetAnimationState() ? s->GetAnimationState()->GetCurrent(track) : nullptr;
    return e ? e->AnimationName() : std::string();
}

// State and both bodies' active flags change before the step, so the frame sees no half-made
// switch.
void Location2Fixture::BecomeGirl()
{
    player->SetCurrentPlayerState(PlayerState::Girl);
    girl->GetGameObject()->SetActive(true);
    cube->GetGameObject()->SetActive(false);
    E().Step();
}

} // namespace location2_tests
