/*
 * Runs the same blending tests on two sequencer tracks, one colouring sprites and one colouring
 * world texts. A table entry names the track and supplies functions to read and write the colour,
 * so the test bodies never need to know which component they work on. Each test builds a small
 * sequence from JSON, binds it to one object and either evaluates it at chosen times or plays and
 * stops it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/interface/Canvas.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/widgets/Text.h"
#include "frontend/cutscenes/tracks/SpriteFaderTrack.h"
#include "frontend/cutscenes/tracks/TextColorTrack.h"
#include "tests/support/EngineTest.h"

using engine::Color;
using engine::GameObject;

namespace
{

// Blended colours are sums of weighted floats, so the channels are compared with a small
// tolerance.
void ExpectColor(Color actual, Color expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// Both colour tracks blend alike; each case runs on a sprite and on a world text.
struct Kind
{
    // Serves both as the track type written into the JSON and as the suffix of the test's name.
    const char* track;
    Color (*colorOf)(GameObject*);
    void (*setColor)(GameObject*, Color);
};
// The order matters: the text-only suite at the end picks its entry by index 1.
const Kind kKinds[] = {
    {"SpriteFaderTrack", [](GameObject* o) { return o->GetComponent<engine::SpriteRenderer>()->color(); },
     [](GameObject* o, Color c) { o->GetComponent<engine::SpriteRenderer>()->SetColor(c); }},
    {"TextColorTrack", [](GameObject* o) { return o->GetComponent<engine::Text>()->color(); },
     [](GameObject* o, Color c) { o->GetComponent<engine::Text>()->SetColor(c); }},
};

// GoogleTest finds this through the parameter's namespace and prints the track name in failures
// instead of the raw bytes of the struct.
void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.track; }

class ColorTracksTest : public testing_support::EngineTest, public testing::WithParamInterface<Kind>
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Cutscene");
        target = GameObject::Create("Lamp");
        // The object carries both components, so one target fits either kind; only the component
        // under test is given its colour below.
        target->AddComponent<engine::SpriteRenderer>();
        target->AddComponent<engine::Text>();
        GetParam().setColor(target, Color::White());
        director = GameObject::Create("Director")->AddComponent<engine::PlayableDirector>();
        director->SetPlayOnAwake(false);
    }
    // One track of the kind under test, bound to the lamp; clips as [start, length, easeIn, colour].
    void Sequence(std::initializer_list<nlohmann::json> list)
    {
        // Built element by element from an explicit array, so that a single clip still ends up as
        // a list of one.
        nlohmann::json clips = nlohmann::json::array();
        for (const nlohmann::json& clip : list)
            clips.push_back(clip);
        nlohmann::json data = {{"duration", 10}, {"tracks", {{{"name", "Fade"}, {"type", GetParam().track}, {"clips", clips}}}}};
        director->SetSequence(engine::SequenceAsset::FromJson("Fade", data, "sequence 'Fade'"));
        // The binding is looked up by track name, so it must match the name in the JSON above.
        director->SetGenericBinding("Fade", target);
    }
    static nlohmann::json Clip(double start, double length, double easeIn, Color c)
    {
        return {{"start", start}, {"length", length}, {"easeIn", easeIn}, {"template", {{"color", {c.r, c.g, c.b, c.a}}}}};
    }
    Color At(double time)
    {
        // Evaluating applies the sequence at that time without playing it, so tests can jump to
        // any moment.
        director->SetTime(time);
        director->Evaluate();
        return GetParam().colorOf(target);
    }

    GameObject* target = nullptr;
    engine::PlayableDirector* director = nullptr;
};

TEST_P(ColorTracksTest, AClipBlendsWithTheObjectsOwnColourByItsWeight)
{
    // The clip starts at 1 s and eases in for 2 s, so at 2 s its weight is 0.5 and the alpha is
    // 0.5 * 1 + 0.5 * 0 = 0.5. At 4 s the weight is full.
    Sequence({Clip(1, 4, 2, {1, 1, 1, 0})});
    ExpectColor(At(0.5), Color::White()); // before the clip
    ExpectColor(At(2.0), {1, 1, 1, 0.5f});
    ExpectColor(At(4.0), {1, 1, 1, 0});
}

TEST_P(ColorTracksTest, OverlappingClipsBlendIntoEachOther)
{
    // The clips overlap from 3 s to 4 s. At 3.7 s the second has a weight of 0.7 and the first the
    // remaining 0.3, with nothing left for the object's own white.
    Sequence({Clip(0, 4, 0, {1, 0, 0, 1}), Clip(3, 4, 0, {0, 0, 1, 1})});
    ExpectColor(At(3.7), {0.3f, 0, 0.7f, 1});
}

TEST_P(ColorTracksTest, StoppingGivesBackTheColourOfTheFirstFrame)
{
    GetParam().setColor(target, {0.2f, 0.4f, 0.6f, 1});
    Sequence({Clip(0, 4, 0, {1, 0, 0, 1})});
    director->Play();
    E().AdvanceTime(1.0);
    ExpectColor(GetParam().colorOf(target), {1, 0, 0, 1});
    director->Stop();
    ExpectColor(GetParam().colorOf(target), {0.2f, 0.4f, 0.6f, 1});

    // The next playing takes the colour anew.
    GetParam().setColor(target, Color::Black());
    director->Play();
    // No frame runs in between, so black comes back only if the colour was taken again at this
    // start; the one remembered earlier would be bluish.
    director->Stop();
    ExpectColor(GetParam().colorOf(target), Color::Black());
}

INSTANTIATE_TEST_SUITE_P(BothKinds, ColorTracksTest, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<Kind>& info) { return std::string(info.param.track); });

// A suite of its own lets its test run for texts alone. Tests declared on the base fixture are not
// repeated here, since GoogleTest ties them to the suite they name.
class TextColorTrackTest : public ColorTracksTest
{
};

TEST_P(TextColorTrackTest, AnInterfaceTextIsNotAWorldTextAndKeepsItsColour)
{
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    // Standing under a canvas is what makes it an interface text; the component itself is
    // unchanged.
    target->GetTransform()->SetParent(canvas->GetTransform(), false);
    Sequence({Clip(0, 4, 0, {1, 0, 0, 1})});
    ExpectColor(At(1.0), Color::White());
}

// Entry 1 is the text track.
INSTANTIATE_TEST_SUITE_P(Text, TextColorTrackTest, testing::Values(kKinds[1]));

} // namespace
