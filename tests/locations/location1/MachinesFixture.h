#pragma once
// The gameplay fixture with what the location's machines and critters need in tests: skeletons with
// named animations (and slots), sound players that record what they were asked, and frame steps.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/audio/SoundHelperObject.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "engine/skeleton/SkeletonJson.h"
#include "tests/core/support/GameplayFixture.h"

class MachinesFixture : public GameplayFixture
{
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        // The player stays in plain idle (no long idles), so checkpoints come only from the game.
        player->ShortIdleTime = player->MiddleIdleTime = player->LongIdleTime = 1000.0f;
        Frames(3);
    }

    using Anims = std::vector<std::pair<std::string, float>>;

    // A skeleton on `on` with those animations (name, seconds) and slots, built at once.
    engine::SkeletonAnimation* Skeleton(engine::GameObject* on, const Anims& anims,
                                        const std::vector<std::string>& slots = {},
                                        const std::vector<std::pair<std::string, float>>& events = {})
    {
        nlohmann::json doc;
        doc["animations"] = nlohmann::json::array();
        for (const auto& [name, seconds] : anims)
        {
            nlohmann::json a = {{"name", name}, {"duration", seconds}};
            for (const auto& [event, at] : events)
                if (event.rfind(name + ":", 0) == 0)
                    a["events"].push_back({{"time", at}, {"name", event.substr(name.size() + 1)}});
            doc["animations"].push_back(a);
        }
        doc["slots"] = nlohmann::json::array();
        for (const auto& s : slots)
            doc["slots"].push_back({{"name", s}, {"bone", "root"}});
        auto data = engine::SkeletonJson::Read(doc, on->Name(), on->Name() + ".json");
        bool was = on->ActiveSelf();
        on->SetActive(false);
        auto* s = on->AddComponent<engine::SkeletonAnimation>();
        s->DataAsset = engine::SkeletonDataAsset::FromData(data);
        on->SetActive(was);
        s->Initialize();
        return s;
    }
    engine::SkeletonAnimation* Skeleton(const std::string& object, const Anims& anims,
                                        const std::vector<std::string>& slots = {})
    {
        return Skeleton(engine::GameObject::Create(object), anims, slots);
    }

    // A sound player on its own object; it records every request by name.
    SoundHelperObject* Sounds(const std::string& object)
    {
        return engine::GameObject::Create(object)->AddComponent<SoundHelperObject>();
    }
    static int Count(const SoundHelperObject* s, const std::string& name)
    {
        int n = 0;
        for (const auto& r : s->Requested())
            n += r == name ? 1 : 0;
        return n;
    }
    static std::string Current(const engine::SkeletonAnimation* s, int track = 0)
    {
        engine::TrackEntry* e = s->GetAnimationState()->GetCurrent(track);
        return e ? e->AnimationName() : std::string();
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            E().Step();
    }
    // Steps frames until at least `seconds` of game time have passed.
    void Seconds(float seconds)
    {
        double end = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < end - 1e-6)
            E().Step();
    }
    void ForcePlayer(Transition t) { player->SetTransitionForce(t); }
};
