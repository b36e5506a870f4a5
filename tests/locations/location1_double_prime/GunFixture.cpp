#include "tests/locations/location1_double_prime/GunFixture.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "engine/skeleton/SkeletonJson.h"

namespace l1pp_tests
{

void GunFixture::SetUp()
{
    LocationFixture::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so the player may not
    // be there yet. The long idle times keep idle animations from starting during a test.
    if (!HasFatalFailure())
        player->ShortIdleTime = player->MiddleIdleTime = player->LongIdleTime = 1000.0f;
}

engine::SkeletonAnimation* GunFixture::Rig(const std::string& name, const std::vector<StandInAnimation>& animations,
                                           const std::vector<std::string>& bones, engine::GameObject* object)
{
    // With an object passed in, the name labels only the skeleton data and no new object is made.
    if (!object)
        object = engine::GameObject::Create(name);
    nlohmann::json doc = location_tests::StandInJson(animations);
    // Replaces the bone list with a root, placed ahead of the extra bones that name it as their
    // parent.
    doc["bones"] = nlohmann::json::array({{{"name", "root"}}});
    for (const std::string& b : bones)
        doc["bones"].push_back({{"name", b}, {"parent", "root"}});
    auto* rig = object->AddComponent<engine::SkeletonAnimation>();
    rig->DataAsset = engine::SkeletonDataAsset::FromData(engine::SkeletonJson::Read(doc, name, "rig " + name));
    rig->Initialize(true);
    return rig;
}

engine::SkeletonGraphic* GunFixture::UiRig(const std::string& name, const std::vector<StandInAnimation>& animations,
                                           const std::vector<std::string>& slots)
{
    nlohmann::json doc = location_tests::StandInJson(animations);
    doc["bones"] = nlohmann::json::array({{{"name", "root"}}});
    doc["slots"] = nlohmann::json::array();
    // Each slot hangs on the root bone, the only bone this skeleton has.
    for (const std::string& s : slots)
        doc["slots"].push_back({{"name", s}, {"bone", "root"}});
    auto* rig = engine::GameObject::Create(name)->AddComponent<engine::SkeletonGraphic>();
    rig->DataAsset = engine::SkeletonDataAsset::FromData(engine::SkeletonJson::Read(doc, name, "rig " + name));
    rig->Initialize(true);
    return rig;
}

SoundHelperObject* GunFixture::Speaker(const std::string& name)
{
    return engine::GameObject::Create(name)->AddComponent<SoundHelperObject>();
}

int GunFixture::Asked(const SoundHelperObject* sound, const std::string& name)
{
    const auto& asked = sound->Requested();
    // Whole names are compared and the count runs from the speaker's creation, so repeated
    // requests add up.
    return static_cast<int>(std::count(asked.begin(), asked.end(), name));
}

std::string GunFixture::On(const engine::SkeletonComponent* skeleton, int track)
{
    // A missing skeleton, state or track entry gives an empty string, so a comparison with an
    // animation name fails instead of crashing.
    const engine::AnimationState* state = skeleton ? skeleton->GetAnimationState() : nullptr;
    const engine::TrackEntry* entry = state ? state->GetCurrent(track) : nullptr;
    return entry ? entry->AnimationName() : std::string();
}

void GunFixture::Frames(int n)
{
    while (n-- > 0)
        E().Step();
}

void GunFixture::Run(double seconds)
{
    // The small allowance absorbs rounding in the summed clock. At 1/60 s a frame, 0.5 s is 30
    // steps; a sum landing just short would otherwise cost a 31st.
    const double until = engine::Time::timeAsDouble() + seconds - 1e-6;
    while (engine::Time::timeAsDouble() < until)
        E().Step();
}

bool GunFixture::RunUntil(const std::function<bool()>& done, double seconds)
{
    const double until = engine::Time::timeAsDouble() + seconds;
    // The condition is tested before the first step and again before each time check, so one that
    // already holds costs no frame.
    for (; !done(); E().Step())
        if (engine::Time::timeAsDouble() > until)
            return false;
    return true;
}

int GunFixture::Logged(const std::string& text)
{
    const auto& lines = Logs().Lines();
    // Counts lines that contain the text anywhere, not only exact matches.
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const auto& l) { return l.text.find(text) != std::string::npos; }));
}

engine::GameObject* GunFixture::Off(const std::string& name)
{
    engine::GameObject* o = engine::GameObject::Create(name);
    o->SetActive(false);
    return o;
}

void GunFixture::PointAt(float x, float y)
{
    // Without a main camera the world coordinates are used as screen coordinates. The step
    // afterwards lets the engine see the new position, so each call costs one frame.
    engine::Vector3 screen{x, y, 0.0f};
    if (const engine::Camera* camera = engine::Camera::main())
        screen = camera->WorldToScreenPoint({x, y, 0.0f});
    engine::InputSystem::Get().Scripted().MovePointer({screen.x, screen.y});
    E().Step();
}

} // namespace l1pp_tests
