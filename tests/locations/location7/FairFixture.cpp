#include "tests/locations/location7/FairFixture.h"

#include <nlohmann/json.hpp>

#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/SkeletonJson.h"

namespace location7_tests
{

template <class S>
S* FairFixture::Skeleton(engine::GameObject* on, const Anims& anims, const std::vector<std::string>& slots,
                         const std::vector<std::pair<std::string, std::string>>& attachments)
{
    std::vector<location_tests::StandInAnimation> stand;
    for (const Anim& a : anims)
        stand.push_back(a.animation);
    nlohmann::json doc = location_tests::StandInJson(stand);
    doc["slots"] = nlohmann::json::array();
    for (const auto& s : slots)
        doc["slots"].push_back({{"name", s}, {"bone", "root"}});
    // With no attachments the document keeps whatever skins StandInJson gave it; otherwise a
    // single "default" skin replaces them.
    if (!attachments.empty())
    {
        nlohmann::json skin = {{"name", "default"}, {"attachments", nlohmann::json::object()}};
        for (const auto& [slot, name] : attachments)
            skin["attachments"][slot][name] = {{"kind", "region"}, {"width", 1}, {"height", 1}};
        doc["skins"] = nlohmann::json::array({skin});
    }
    auto data = engine::SkeletonJson::Read(doc, on->Name(), on->Name() + ".json");
    const bool was = on->ActiveSelf();
    // The object is off while the component is added, so DataAsset is set before the object can be
    // active with it. `was` keeps an object that the caller had switched off in that state.
    on->SetActive(false);
    auto* s = on->AddComponent<S>();
    s->DataAsset = engine::SkeletonDataAsset::FromData(data);
    on->SetActive(was);
    s->Initialize();
    return s;
}

// The template's body is in this source file, so other files can link only to the types
// instantiated here; a further skeleton type needs its own line.
template engine::SkeletonAnimation* FairFixture::Skeleton<engine::SkeletonAnimation>(
    engine::GameObject*, const Anims&, const std::vector<std::string>&,
    const std::vector<std::pair<std::string, std::string>>&);
template engine::SkeletonGraphic* FairFixture::Skeleton<engine::SkeletonGraphic>(
    engine::GameObject*, const Anims&, const std::vector<std::string>&,
    const std::vector<std::pair<std::string, std::string>>&);

int FairFixture::Count(const SoundHelperObject* s, const std::string& name)
{
    int n = 0;
    for (const auto& r : s->Requested())
        n += r == name ? 1 : 0;
    return n;
}

std::string FairFixture::Current(const engine::SkeletonComponent* s, int track)
{
    // A null component, a missing animation state and an empty track all give an empty string, so
    // a test can compare with "" to see that a track was cleared.
    engine::TrackEntry* e = s && s->GetAnimationState() ? s->GetAnimationState()->GetCurrent(track) : nullptr;
    return e ? e->AnimationName() : std::string();
}

engine::Array<std::shared_ptr<engine::Material>> FairFixture::Materials(size_t n, engine::Color c)
{
    auto a = engine::Array<std::shared_ptr<engine::Material>>::New(n);
    for (size_t i = 0; i < n; ++i)
    {
        a[i] = engine::Material::Create(nullptr, "tint" + std::to_string(i));
        a[i]->SetColor("_Color", c);
    }
    return a;
}

} // namespace location7_tests
