/*
 * Checks how JSON becomes skeleton data: the full example rig, a file with damaged parts, a
 * minimal file and files that extend others. SkeletonJson::Read works on JSON that is already
 * parsed, while SkeletonSystem::LoadData finds a file by name, follows its chain of bases and
 * returns shared data. A damaged part costs a line in the error log and the rest still loads; a
 * root that is no object, or a file that can't be found, gives null. The tests therefore look at
 * both the data and the log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonSystem.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

class SkeletonJsonTest : public testing_support::EngineTest
{
protected:
    // Reads inline text without any file. The path given here is only a label, which the log lines
    // are expected to start with. Text that isn't valid JSON throws in parse and never reaches the
    // reader.
    std::shared_ptr<SkeletonData> Read(const std::string& text)
    {
        return SkeletonJson::Read(nlohmann::json::parse(text), "test", "skeletons/test.json");
    }
};

TEST_F(SkeletonJsonTest, TheExampleRigLoadsEveryPart)
{
    std::string error;
    std::shared_ptr<const SkeletonData> d = E().GetSystem<SkeletonSystem>()->LoadData("example_rig", &error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->Name(), "example_rig");
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u);

    EXPECT_EQ(d->AnimationNames(), (std::vector<std::string>{"idle", "walk", "action", "GRAB_in", "switch", "idle_long"}));
    EXPECT_FLOAT_EQ(d->FindAnimation("action")->Duration(), 0.5f);
    EXPECT_FLOAT_EQ(d->FindAnimation("switch")->Duration(), 0.0f);
    EXPECT_FLOAT_EQ(d->FindAnimation("idle_long")->Duration(), 2.0f) << "the latest key when no duration is given";
    EXPECT_EQ(d->FindAnimation("IDLE"), nullptr) << "names are case-sensitive";

    const auto& events = d->FindAnimation("action")->Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Name(), "Sound_Arrival");
    EXPECT_FLOAT_EQ(events[0].time, 0.25f);
    EXPECT_EQ(events[0].Int(), 3);
    EXPECT_FLOAT_EQ(events[0].Float(), 0.5f);
    EXPECT_EQ(events[0].String(), "arrive");
    EXPECT_EQ(events[1].Name(), "LayerBack");
    EXPECT_EQ(events[1].Int(), -1);

    ASSERT_EQ(d->Bones().size(), 4u);
    // Parents and slot bones are held as indices into the bone list, with -1 for a bone that has
    // no parent.
    EXPECT_EQ(d->FindBone("GRAB_THING")->parent, d->FindBoneIndex("arm"));
    EXPECT_EQ(d->FindBone("root")->parent, -1);
    EXPECT_EQ(d->FindSlot("item")->bone, d->FindBoneIndex("GRAB_THING"));
    EXPECT_EQ(d->FindSlot("lid")->attachment, "lid");
    EXPECT_FLOAT_EQ(d->FindSlot("lid")->color.a, 0.5f);

    ASSERT_NE(d->DefaultSkin(), nullptr);
    EXPECT_NE(d->DefaultSkin()->Find(d->FindSlotIndex("item"), "truba"), nullptr);
    ASSERT_NE(d->FindSkin("Opened"), nullptr);
    // Skins are searched by slot index and attachment name together. The name stays "lid" in this
    // skin and only the image differs, which is how a change of skin alters the picture without
    // touching the slot.
    EXPECT_EQ(d->FindSkin("Opened")->Find(d->FindSlotIndex("lid"), "lid")->image, "lid_open");

    // Mix times have a direction: idle to walk has its own 0.2 s, while the way back has no entry
    // and gets 0.
    EXPECT_FLOAT_EQ(d->GetMix(d->FindAnimation("idle"), d->FindAnimation("walk")), 0.2f);
    EXPECT_FLOAT_EQ(d->GetMix(d->FindAnimation("walk"), d->FindAnimation("idle")), 0.0f);
}

TEST_F(SkeletonJsonTest, BadPartsAreLoggedAndSkippedWhileTheRestLoads)
{
    // Nearly every entry breaks one rule, and one read has to get past them all. "wave" shows the
    // fallback for a bad duration: -1 is refused, the rotate key at -1 is dropped, and the latest
    // time left is the key at 0.5, ahead of the event at 0.3.
    auto d = Read(R"({
        "bones": [{"name": "root"}, {"x": 1}, {"name": "arm", "parent": "nobody", "x": "far"}],
        "slots": [{"name": "hand", "bone": "hand_bone"}, {"name": "hand"}],
        "skins": [{"name": "default", "attachments": {"ghost": {"a": {}}}}],
        "animations": [
            {"name": "wave", "duration": -1,
             "bones": {"arm": {"rotate": [{"time": -1, "angle": 5}, {"time": 0.5, "angle": 10}],
                               "shear": []},
                       "leg": {}},
             "events": [{"time": 0.2}, {"time": 0.3, "name": "UNDECLARED", "int": 4}]},
            {"name": "wave", "duration": 3},
            {"duration": 1}
        ]
    })");
    ASSERT_TRUE(d);
    // The nameless bone takes no place in the list, leaving root at 0 and arm at 1.
    EXPECT_EQ(d->Bones().size(), 2u);
    EXPECT_EQ(d->FindBone("arm")->parent, -1) << "an unknown parent makes a root";
    EXPECT_FLOAT_EQ(d->FindBone("arm")->x, 0.0f);
    EXPECT_EQ(d->Slots().size(), 1u);
    // A slot whose bone is unknown is kept and hung on bone 0. The second "hand" is dropped, so
    // the first one's settings stand.
    EXPECT_EQ(d->FindSlot("hand")->bone, 0);
    const SkeletalAnimation* wave = d->FindAnimation("wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(wave->Duration(), 0.5f) << "the first of two names wins; a negative duration falls back";
    ASSERT_EQ(wave->Events().size(), 1u);
    EXPECT_EQ(wave->Events()[0].Name(), "UNDECLARED");
    EXPECT_EQ(wave->Events()[0].Int(), 4);
    // Two of the three entries remain, and looking up "wave" gives the first of that name.
    EXPECT_EQ(d->Animations().size(), 2u);

    for (const char* expected : {"bone 1: a bone needs a \"name\"", "parent 'nobody' is not an earlier bone",
                                 "'x' must be a number", "no bone 'hand_bone'", "a slot of that name comes earlier",
                                 "no slot 'ghost'", "a key at negative time", "unknown timeline 'shear'",
                                 "bone 'leg': no such bone", "an event key needs a \"name\"",
                                 "the duration cannot be negative", "an animation needs a \"name\""})
        EXPECT_TRUE(Logs().ContainsSubstring(expected)) << expected;
    // rfind with start position 0 can only match at the beginning, so this asks that each error
    // line open with the path of the file at fault.
    for (const std::string& line : Logs().Texts(LogLevel::Error))
        EXPECT_EQ(line.rfind("skeletons/test.json", 0), 0u) << line;
}

TEST_F(SkeletonJsonTest, ASmallFileNeedsNoSkinsAndMissingFilesAreReported)
{
    // Has neither bones nor skins. The reader supplies a single "root" bone and a default skin
    // holding each attachment the file names, both the slot's own and the one used by an animation
    // key.
    auto d = Read(R"({"slots": [{"name": "door", "attachment": "door_closed"}],
                      "animations": [{"name": "open", "slots": {"door": {"attachment": [{"time": 0.3, "name": "door_open"}]}}}]})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Bones().size(), 1u);
    EXPECT_EQ(d->Bones()[0].name, "root");
    ASSERT_NE(d->DefaultSkin(), nullptr);
    EXPECT_NE(d->DefaultSkin()->Find(0, "door_closed"), nullptr);
    EXPECT_NE(d->DefaultSkin()->Find(0, "door_open"), nullptr);
    EXPECT_FLOAT_EQ(d->FindAnimation("open")->Duration(), 0.3f);

    // Valid JSON, but the root has to be an object; an array gives null instead of empty data.
    EXPECT_EQ(SkeletonJson::Read(nlohmann::json::array(), "x", "skeletons/x.json"), nullptr);
    std::string error;
    auto* system = E().GetSystem<SkeletonSystem>();
    EXPECT_EQ(system->LoadData("no_such_rig", &error), nullptr);
    EXPECT_EQ(error, "no skeleton data file skeletons/no_such_rig.json");
    EXPECT_EQ(system->LoadData("../secrets", &error), nullptr);
    // Compares the shared pointers, so two equal loads mean one object in memory, not two with the
    // same content.
    EXPECT_EQ(system->LoadData("example_rig"), system->LoadData("example_rig")) << "read once, shared";
}

TEST_F(SkeletonJsonTest, AFileExtendsItsBaseAndABrokenBaseIsLeftOutWithALine)
{
    const std::string content = testing_support::TempDir("content");
    testing_support::WriteFile(content + "/skeletons/body.json", R"({
        "defaultMix": 0.1,
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1}],
        "slots": [{"name": "arm", "bone": "arm", "attachment": "arm"}],
        "skins": [{"name": "Cube", "attachments": {"arm": {"arm_cube": {"width": 1}}}}],
        "animations": [{"name": "idle", "duration": 1}, {"name": "walk", "duration": 1}]})");
    // A location's body: one more bone and slot, an extra skin attachment, a new animation and a
    // longer walk in the walk's place; its base names a base of its own.
    testing_support::WriteFile(content + "/skeletons/body_l1.json", R"({"base": "body",
        "bones": [{"name": "hat", "parent": "arm", "y": 2}],
        "slots": [{"name": "hat", "bone": "hat", "attachment": "hat"}],
        "skins": [{"name": "Cube", "attachments": {"hat": {"hat_cube": {"width": 1}}}}],
        "animations": [{"name": "walk", "duration": 2}, {"name": "l1w0-scared", "duration": 0.5}]})");
    // Holds nothing but its base and a mix, so each bone, slot, skin and animation found below has
    // come through two levels of bases.
    testing_support::WriteFile(content + "/skeletons/body_l1_night.json", R"({"base": "body_l1",
        "defaultMix": 0})");
    testing_support::WriteFile(content + "/skeletons/orphan.json", R"({"base": "missing",
        "animations": [{"name": "alone", "duration": 1}]})");
    // Names itself as its base, the shortest possible cycle.
    testing_support::WriteFile(content + "/skeletons/loop.json", R"({"base": "loop"})");
    UseContent(content);
    auto* system = E().GetSystem<SkeletonSystem>();

    std::string error;
    auto d = system->LoadData("body_l1_night", &error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->Name(), "body_l1_night");
    // The base says 0.1. An explicit 0 has to count as a given value and not as a key left out.
    EXPECT_FLOAT_EQ(d->DefaultMix(), 0.0f) << "a plain key of the extension replaces the base's";
    EXPECT_NE(d->FindBone("arm"), nullptr);
    // An extension's bones and slots go behind those of its base: root 0, arm 1, hat 2. Indices
    // that the base's own parts hold therefore stay right.
    EXPECT_EQ(d->FindBoneIndex("hat"), 2);
    EXPECT_EQ(d->FindSlotIndex("hat"), 1);
    // Two from the base and two from the extension, less the walk that both define, make three.
    ASSERT_EQ(d->Animations().size(), 3u);
    EXPECT_EQ(d->Animations()[1]->Name(), "walk") << "replaced in its place";
    EXPECT_FLOAT_EQ(d->FindAnimation("walk")->Duration(), 2.0f);
    EXPECT_FLOAT_EQ(d->FindAnimation("l1w0-scared")->Duration(), 0.5f);
    // Skins of the same name are merged attachment by attachment, unlike an animation, which is
    // replaced whole.
    const Skin* cube = d->FindSkin("Cube");
    ASSERT_NE(cube, nullptr);
    EXPECT_NE(cube->Find(d->FindSlotIndex("arm"), "arm_cube"), nullptr) << "the base skin's attachments stay";
    EXPECT_NE(cube->Find(d->FindSlotIndex("hat"), "hat_cube"), nullptr);
    // Has to come before the two broken files below, which add error lines on purpose.
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u) << ::testing::PrintToString(Logs().Texts());

    // Without its base the file still loads what it defines itself, and the log names both the
    // file and the base it asked for.
    auto alone = system->LoadData("orphan");
    ASSERT_TRUE(alone);
    EXPECT_TRUE(alone->HasAnimation("alone"));
    EXPECT_TRUE(Logs().ContainsSubstring("skeletons/orphan.json: its base skeletons/missing.json is missing"));
    // The chain of bases is cut off at a depth limit, so a file that leads back to itself ends
    // with a log line and usable data instead of never finishing.
    EXPECT_TRUE(system->LoadData("loop"));
    EXPECT_TRUE(Logs().ContainsSubstring("bases nest too deeply"));
}

} // namespace

