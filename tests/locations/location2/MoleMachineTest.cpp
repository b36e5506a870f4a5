#include "locations/location2/FirstWindowDoor.h"
#include "locations/location2/Laser.h"
#include "locations/location2/Manipulator.h"
#include "locations/location2/MoleHole.h"
#include "locations/location2/MoleHoleButton.h"
#include "locations/location2/MoleSave.h"
#include "tests/locations/location2/Location2Fixture.h"

#include <unordered_set>

#include "engine/physics/BoxCollider2D.h"
#include "persistence/services/AchievementsBase.h"

using location2::Laser;
using location2::Manipulator;
using location2::MoleHole;
using location2::MoleHoleButton;
using location2::MoleInfo;
using location2::MoleInfos;
using location2::MoleSave;
using location2::MoleType;
using Kind = location2::MoleType::TypeOfMole;

namespace location2_tests
{
namespace
{

// From the lever's use to the end of a launch that places a figure: 0.866 + 1.2 + 2.333 + 1.3 s, the
// run (0.3 s) and the pop (0.2 s), with a margin.
constexpr double kLaunch = 6.4;

// Linear search by ID. An id that is not in the list reads as locked, the same answer as one that
// has not been achieved.
bool Unlocked(AchievementsBase::AchievementsEnum id)
{
    for (const auto& a : AchievementsBase::Instance()->Achievements)
        if (a.ID == id)
            return a.Achieved;
    return false;
}

// The pointers stay null until Make has run. figures keeps the order of Make's keys, so figures[1]
// belongs to keys[1].
class MoleMachineTest : public Location2Fixture
{
protected:
    // The machine with one figure for each of `keys`; figures whose index is in `appeared` have come
    // up before (as a load brings back their saved flag).
    MoleHole* Make(const std::vector<MoleType>& keys, bool grass, const std::vector<int>& appeared = {})
    {
        hole = AddInteractable<MoleHole>("MoleHole", 0, 0.5f);
        // The object stays off while its fields are filled, so that its start-up finds the
        // skeletons, the table and the saved flags already in place.
        hole->GetGameObject()->SetActive(false);
        hole->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        hole->AnimatorMachine = Skeleton("Machine", {{"01 - idle", 1.0f, true},
                                                     {"02 - red_button", 0.5f},
                                                     {"03 - blu button", 0.5f},
                                                     {"GIRL PULLS THE LEVER", 1.0f},
                                                     {"CUBEHEAD PULLS THE LEVER", 1.0f},
                                                     {"04 - lottery", 2.0f}});
        std::vector<StandInAnimation> tube = {{"idle", 1.0f, true}};
        // Builds krot_run_0 to krot_run_3. The grass test looks for krot_run_0 by name, so the
        // numbering has to start at 0.
        for (int k = 0; k < 4; ++k)
            tube.push_back({"krot_run_" + std::to_string(k), 1.0f});
        hole->AnimatorTube = Skeleton("Tube", tube);
        hole->AnimatorHoles = Skeleton("HolesLook", {{"idle", 1.0f, true}, {"Jumping_out", 0.5f}, {"run", 0.3f}});
        hole->SoundHelper = sounds = Sounds("MachineSounds");
        for (size_t i = 0; i < keys.size(); ++i)
        {
            MoleInfos infos;
            infos.Infos = engine::Array<MoleInfo>::New(1);
            // A reference into the array: the assignments below fill the element in place, and it
            // must be complete before the machine is activated.
            MoleInfo& info = infos.Infos[0];
            engine::SkeletonAnimation* figure =
                Skeleton("Figure" + std::to_string(i), {{"pop", 0.2f}, {"idle", 1.0f, true}});
            // With appeared = {1}, figure 1 gets true and figures 0 and 2 get false. This stands
            // for the saved flag and must be set before activation, when the machine decides which
            // figures to show.
            figure->GetGameObject()->AddComponent<MoleSave>()->Appear =
                std::find(appeared.begin(), appeared.end(), static_cast<int>(i)) != appeared.end();
            // Figures start hidden, so a visible one in Shown() was brought up by the machine
            // itself.
            figure->GetGameObject()->SetActive(false);
            info.Animator = figure;
            info.AnimationRun = "run";
            info.PopAnimation = "pop";
            info.IdleAnimation = "idle";
            hole->MolesDictionary.Set(keys[i], infos);
            figures.push_back(figure->GetGameObject());
        }
        manipulator = AddInteractable<Manipulator>("Manipulator", 0, 0.5f, false);
        manipulator->Animator = Skeleton("ManipulatorLook", {{"01 - idle", 1.0f, true},
                                                              {"02 - modalka_opening", 1.0f},
                                                              {"03 - modalka_open_idle", 1.0f, true},
                                                              {"04 - throwing", 1.0f},
                                                              {"05 - disabling", 0.5f},
                                                              {"06 - disabled_idle", 1.0f, true}});
        hole->Manipulator = manipulator;
        SetField(hole, "GrassActive", grass);
        // Activation and one step come last; after them the restored figures can already be
        // checked.
        hole->GetGameObject()->SetActive(true);
        E().Step();
        return hole;
    }
    void Launch(MoleType key)
    {
        hole->CurrentMoleType = key;
        hole->OnUse();
        // The phases add up to 5.699 s, run and pop to 0.5 s, so 6.199 s in all and about 0.2 s to
        // spare. A longer "run" or "pop" in Make needs a larger kLaunch.
        StepSeconds(kLaunch);
    }
    int Shown() const
    {
        int n = 0;
        for (engine::GameObject* f : figures)
            n += f->ActiveSelf() ? 1 : 0;
        return n;
    }

    MoleHole* hole = nullptr;
    Manipulator* manipulator = nullptr;
    SoundHelperObject* sounds = nullptr;
    std::vector<engine::GameObject*> figures;
};

// The first member is the colour, true for red; the pair differs in nothing else.
const MoleType kRedFat{true, Kind::Fat};
const MoleType kBlueFat{false, Kind::Fat};

TEST(MoleTypeTest, EqualityAndHashCoverBothFields)
{
    // Six keys from four types. Equality that ignored the colour would leave 4 in the set, and one
    // that ignored the type would leave 2.
    const MoleType keys[] = {{true, Kind::Null},  {false, Kind::Null},     {true, Kind::Mustache},
                             {false, Kind::Fat},  {true, Kind::ThreeEyed}, {false, Kind::ThreeEyed}};
    std::unordered_set<MoleType> set(std::begin(keys), std::end(keys));
    EXPECT_EQ(set.size(), 6u);
    // Looked up with a freshly built key, which is found only if equal keys also hash alike.
    EXPECT_TRUE(set.contains(MoleType{false, Kind::Fat}));
    EXPECT_FALSE(set.contains(MoleType{true, Kind::Fat}));
    EXPECT_FALSE((MoleType{true, Kind::Fat} == MoleType{false, Kind::Fat}));
}

TEST_F(MoleMachineTest, TheTableSharesItsFiguresWithCopiesTakenOutOfIt)
{
    Make({kRedFat}, false);
    MoleInfos copy = hole->MolesDictionary.At(kRedFat);
    // The write goes through the copy and must show in the table. Were the array copied deeply,
    // the table's own WasSet would stay false.
    copy.Infos[0].WasSet = true;
    EXPECT_TRUE(hole->MolesDictionary.At(kRedFat).Infos[0].WasSet);
}

TEST_F(MoleMachineTest, OnGrassALaunchOnlyRunsTheMoleOffAndCountsNoKey)
{
    Make({kRedFat}, true);
    hole->CurrentMoleType = MoleType{true, Kind::Null};
    BecomeGirl();
    hole->OnUse();
    // The first three phases end at 4.399 s and the fourth at 5.699 s, so 4.5 s falls inside the
    // fourth, while the mole runs through the tube on track 1.
    StepSeconds(4.5);
    EXPECT_EQ(Playing(hole->AnimatorTube.Get(), 1), "krot_run_0");
    EXPECT_FALSE(hole->Usable);
    // Completes the same 6.4 s that Launch would have stepped.
    StepSeconds(kLaunch - 4.5);
    // The jump may use either of two sounds, so the counts are added.
    EXPECT_GE(Count(sounds, "Jumping_out") + Count(sounds, "Jumping_out_2"), 1);
    // This key does have a figure, which must stay hidden on grass and must not be recorded in
    // MolesWas.
    Launch(kRedFat);
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(hole->MolesWas().empty());
    EXPECT_TRUE(hole->Usable);
}

TEST_F(MoleMachineTest, TheLastFigureWakesTheManipulatorOnceAndFinishesTheLever)
{
    Make({kRedFat, kBlueFat}, false);
    Launch(kRedFat);
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(figures[0]->GetComponent<MoleSave>()->Appear);
    EXPECT_EQ(Playing(figures[0]->GetComponent<engine::SkeletonAnimation>()), "idle");
    // One of two figures stands, which is not yet enough to wake the manipulator.
    EXPECT_FALSE(manipulator->Active);
    // Its only figure stands: the mole just jumps out and the buttons come back.
    const int jumps = Count(sounds, "Jumping_out") + Count(sounds, "Jumping_out_2");
    Launch(kRedFat);
    EXPECT_EQ(Count(sounds, "Jumping_out") + Count(sounds, "Jumping_out_2"), jumps + 1);
    EXPECT_TRUE(hole->Usable);
    Launch(kBlueFat);
    EXPECT_EQ(Shown(), 2);
    EXPECT_TRUE(manipulator->Active);
    // Two figures came up in three launches: the repeated red one added no "Jumping_in_1".
    EXPECT_EQ(Count(sounds, "Jumping_in_1"), 2);
    // With both figures up the lever can no longer be clicked.
    EXPECT_FALSE(hole->GetGameObject()->GetComponent<engine::Collider2D>()->IsEnabled());
}

TEST_F(MoleMachineTest, SixDistinctKeysOnBurntGroundUnlockTheAchievementFiveDoNot)
{
    // The table is empty: keys are counted even when no figure belongs to them.
    Make({}, false);
    // Six launches but five different keys, since kRedFat comes twice. kBlueFat below completes
    // three types in two colours.
    const MoleType keys[] = {{true, Kind::Mustache}, {false, Kind::Mustache}, {true, Kind::ThreeEyed},
                             {false, Kind::ThreeEyed}, kRedFat,            kRedFat};
    for (const MoleType& k : keys)
        Launch(k);
    EXPECT_EQ(hole->MolesWas().size(), 5u);
    EXPECT_FALSE(Unlocked(AchievementsBase::AchievementsEnum::ALL_MOLES_USED_L2));
    Launch(kBlueFat);
    EXPECT_TRUE(Unlocked(AchievementsBase::AchievementsEnum::ALL_MOLES_USED_L2));
}

TEST_F(MoleMachineTest, ARestoreShowsExactlyTheFiguresThatCameUpAndSkipsThem)
{
    // Only index 1 is marked as having come up, so the blue figure must stand right after the
    // start, before any launch.
    Make({kRedFat, kBlueFat, MoleType{true, Kind::Mustache}}, false, {1});
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(figures[1]->ActiveSelf());
    EXPECT_TRUE(hole->MolesDictionary.At(kBlueFat).Infos[0].WasSet);
    // The figure already stands, so a launch of its key neither shows another nor plays the sound
    // of one arriving.
    Launch(kBlueFat);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(Count(sounds, "Jumping_in_1"), 0);
}

TEST_F(MoleMachineTest, ARestoreOnGrassShowsNoFigure)
{
    // The saved flag is set, yet grass takes precedence and the figure stays hidden.
    Make({kRedFat}, true, {0});
    EXPECT_EQ(Shown(), 0);
}

TEST_F(MoleMachineTest, TheSelectedColourMakesNoWalkAndButtonsChangeNothingOnAnIdleMachine)
{
    Make({}, false);
    auto* red = AddInteractable<MoleHoleButton>("Red", 0, 0.5f);
    red->Red = true;
    red->MoleHole = hole;
    hole->CurrentMoleType = kRedFat;
    // Red is already selected, so the click must not even send the player walking; with blue
    // selected, the same click makes the button active.
    red->OnMouseClick();
    EXPECT_FALSE(red->Active);
    hole->CurrentMoleType = kBlueFat;
    red->OnMouseClick();
    EXPECT_TRUE(red->Active);

    // The machine's own Active is only set by a tap on its lever.
    hole->Active = false;
    red->OnUse();
    auto* tube = AddInteractable<Laser>("Tube2", 0, 0.5f);
    tube->MoleHole = hole;
    tube->LaserI = 2;
    E().Step();
    // The tube itself still becomes active, but the machine ignores the choice and keeps its blue
    // type.
    tube->OnUse();
    StepSeconds(0.1);
    EXPECT_EQ(hole->CurrentMoleType, kBlueFat);
    EXPECT_TRUE(tube->IsActive());
    hole->Active = true;
    // Colour and type are set separately: red replaces blue first, then button 2 turns Fat into
    // ThreeEyed and leaves the colour alone.
    hole->SetColor(true);
    hole->SetButton(2);
    EXPECT_EQ(hole->CurrentMoleType, (MoleType{true, Kind::ThreeEyed}));
}

TEST_F(MoleMachineTest, ChoosingATubeSelectsItAndReleasesTheOthers)
{
    Make({}, false);
    hole->Active = true;
    Laser* tubes[3];
    for (int i = 0; i < 3; ++i)
    {
        tubes[i] = AddInteractable<Laser>("Tube" + std::to_string(i + 1), 0, 0.5f);
        tubes[i]->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        tubes[i]->MoleHole = hole;
        tubes[i]->LaserI = i + 1;
        tubes[i]->WaitGirl = 0.5f;
    }
    // A second loop, because each tube links to the other two and they must all exist first. Tube
    // index 2, for example, gets indices 0 and 1.
    for (int i = 0; i < 3; ++i)
    {
        tubes[i]->OtherLasers = engine::Array<engine::Handle<Laser>>::New(2);
        tubes[i]->OtherLasers[0] = tubes[(i + 1) % 3];
        tubes[i]->OtherLasers[1] = tubes[(i + 2) % 3];
    }
    // Set before the first step, so that tube 0 starts as the chosen one, with its collider off.
    SetField(tubes[0], "_active", true);
    E().Step();
    EXPECT_FALSE(tubes[0]->GetGameObject()->GetComponent<engine::Collider2D>()->IsEnabled());
    BecomeGirl();
    tubes[2]->OnUse();
    // 0.4 s is short of the 0.5 s in WaitGirl: the button has sounded, but the machine's type has
    // not changed.
    StepSeconds(0.4);
    EXPECT_EQ(hole->CurrentMoleType.Type, Kind::Null);
    EXPECT_EQ(Count(sounds, "button_3_girl"), 1);
    // At 0.6 s the wait is over. LaserI 3 selects Fat, and tube 0 is released and clickable again.
    StepSeconds(0.2);
    EXPECT_EQ(hole->CurrentMoleType.Type, Kind::Fat);
    EXPECT_TRUE(tubes[2]->IsActive());
    EXPECT_FALSE(tubes[0]->IsActive());
    EXPECT_TRUE(tubes[0]->GetGameObject()->GetComponent<engine::Collider2D>()->IsEnabled());
}

TEST_F(MoleMachineTest, AWonBoardOpensTheDoorForSavesAtOnceAndVisiblyLater)
{
    Make({}, false);
    auto* door = AddInteractable<location2::FirstWindowDoor>("Door", 0, 0.5f);
    door->Animator = Skeleton("DoorLook", {{"idle", 1.0f, true}, {"open small", 0.5f}});
    manipulator->FirstWindowDoor = door;
    manipulator->MoleHole = hole;
    manipulator->ManipulatorPuzzle = engine::GameObject::Create("Board");
    manipulator->ManipulatorPuzzle->SetActive(false);
    E().Step();
    // Before Activate a use must leave the board closed.
    manipulator->OnUse();
    EXPECT_FALSE(manipulator->ManipulatorPuzzle->ActiveSelf());
    manipulator->Activate();
    manipulator->OnUse();
    EXPECT_TRUE(manipulator->ManipulatorPuzzle->ActiveSelf());

    manipulator->SetCompleted();
    // Checked with no time stepped, so a save made right after the win already holds the opened
    // door and the solved machine.
    EXPECT_TRUE(door->Opened());
    EXPECT_TRUE(hole->Solved());
    StepSeconds(2.1);
    EXPECT_EQ(Playing(door->Animator.Get()), "idle");
    // Brings the time to 2.25 s; the door's animation must start between 2.1 s and here.
    StepSeconds(0.15);
    EXPECT_EQ(Playing(door->Animator.Get()), "open small");
    StepSeconds(1.0);
    EXPECT_EQ(Playing(manipulator->Animator.Get()), "06 - disabled_idle");
}

} // namespace
} // namespace location2_tests
