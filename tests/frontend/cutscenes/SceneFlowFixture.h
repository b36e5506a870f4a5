#pragma once
// An engine on a content folder of its own for the scene-flow components: a plain loading screen,
// an empty "MainMenu" and no location scenes (so a load of "Location_1" is refused), plus helpers
// to build the objects the splash and the cutscene scenes carry.

#include <string>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "tests/support/EngineTest.h"

class SceneFlowFixture : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        std::string content = testing_support::TempDir("flow-content");
        testing_support::WriteFile(content + "/scenes/Loader.json",
                                   R"({"objects": [{"name": "Loader", "components": [{"type": "LoadProgressHelper"}]}]})");
        testing_support::WriteFile(content + "/scenes/MainMenu.json", R"({"objects": [{"name": "Menu"}]})");
        testing_support::WriteFile(content + "/project/application.json",
                                   R"({"firstScene": "Splash", "privacyPolicyUrl": "https://example.org/privacy"})");
        UseContent(content);
        E().Scenes().CreateScene("Flow");
    }

    // A fader that starts clear (no fade on start).
    FadeInOut* AddFader()
    {
        auto* fader = engine::GameObject::Create("Fader")->AddComponent<FadeInOut>();
        fader->NeedFadeOnStart = false;
        return fader;
    }
    bool Logged(const std::string& line) const { return _log->Contains(line); }
    // Steps until `line` is logged; the game time it took, or -1 after `limit` seconds (counted in
    // frames, so a stopped clock ends the wait too).
    double SecondsUntilLogged(const std::string& line, double limit)
    {
        double start = E().Clock().time;
        for (long frames = 0; !Logged(line); ++frames)
        {
            if (frames * E().Config().frameStep > limit)
                return -1.0;
            E().Step();
        }
        return E().Clock().time - start;
    }
    std::string ActiveScene() { return E().Scenes().GetActiveScene() ? E().Scenes().GetActiveScene()->Name() : ""; }
};
