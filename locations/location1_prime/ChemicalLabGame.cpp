/*
 * Runs the laboratory panel, where three flasks are filled one after another and then poured into
 * the test tube. TurnFire and TurnLiquid flip the four cells of CurrentActives, and each
 * StartWater copies them into the next row of StateOfTheMachine. The third fill moves all the rows
 * to StateOfTestTube, and the end of the pouring clip hides the panel and hands over the tube.
 * FlushAway empties the flasks instead. _animating keeps the two routines from overlapping, while
 * OnComplete links the clips together by name.
 */
#include "locations/location1_prime/ChemicalLabGame.h"

#include <string>

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/input/Input.h"
#include "engine/math/MathTypes.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/Slot.h"
#include "engine/widgets/Graphic.h"
#include "frontend/menus/ButtonExtended.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Spine.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(ChemicalLabGame, "Location1_.ChemicalLabGame")
{
    builder.Field("TestTube", &ChemicalLabGame::TestTube);
    builder.Field("Animator", &ChemicalLabGame::Animator);
    builder.Field("AnimatorMove", &ChemicalLabGame::AnimatorMove);
    builder.Field("FullTestTubeRepresentation", &ChemicalLabGame::FullTestTubeRepresentation);
    builder.Field("EmptyTestTubeRepresentation", &ChemicalLabGame::EmptyTestTubeRepresentation);
    builder.Field("EmptyTestTubeSprite", &ChemicalLabGame::EmptyTestTubeSprite);
    builder.Field("StartButton", &ChemicalLabGame::StartButton);
    builder.Field("FlushButton", &ChemicalLabGame::FlushButton);
    builder.Field("CloseButton", &ChemicalLabGame::CloseButton);
    builder.Field("CurrentActives", &ChemicalLabGame::CurrentActives);
    builder.Field("StateOfTheMachine", &ChemicalLabGame::StateOfTheMachine);
    builder.Field("StateOfTestTube", &ChemicalLabGame::StateOfTestTube);
    builder.Field("FirstReciept", &ChemicalLabGame::FirstReciept);
    builder.Field("SecondReciept", &ChemicalLabGame::SecondReciept);
    builder.Field("SoundHelper", &ChemicalLabGame::SoundHelper);
    builder.Field("LabSoundHelper", &ChemicalLabGame::LabSoundHelper);
    builder.Private("_currentMachineTube", &ChemicalLabGame::_currentMachineTube);
    builder.Private("_animating", &ChemicalLabGame::_animating);
    builder.Private("_blockButtons", &ChemicalLabGame::_blockButtons);
    builder.Method("StartWater", &ChemicalLabGame::StartWater);
    builder.Method("FlushAway", &ChemicalLabGame::FlushAway);
    builder.Method("TurnFire", &ChemicalLabGame::TurnFire);
    builder.Method("TurnLiquid", &ChemicalLabGame::TurnLiquid);
    builder.Method("CloseMinigame", &ChemicalLabGame::CloseMinigame);
    builder.Method("EmptyTestTube", &ChemicalLabGame::EmptyTestTube);
}

namespace
{

constexpr const char* kColours[3] = {"red", "yellow", "blue"};
// Fire, red, yellow, blue per flask.
constexpr bool kFirst[3][4] = {{true, true, true, false}, {false, false, true, true}, {false, true, false, false}};
// Flask 1 is blue without fire, flask 2 red over fire, and flask 3 all three colours over fire.
constexpr bool kSecond[3][4] = {{false, false, false, true}, {true, true, false, false}, {true, true, true, true}};

void FillGrid(ChemicalLabGame::Grid& g, const bool (&cells)[3][4])
{
    g = ChemicalLabGame::NewGrid();
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 4; ++c)
            g(r, c) = cells[r][c];
}

// A cell beyond the array reads as false, so an array that is too short counts as switched off.
bool Cell(const engine::Array<bool>& a, size_t i) { return i < a.Length() && a[i]; }

std::string Flask(int n) { return "banka" + std::to_string(n); }

} // namespace

// Grids of another size than 3 by 4 are unequal, even two empty ones. The casts only reach the
// index operator; nothing is written.
bool ChemicalLabGame::Same(const Grid& a, const Grid& b)
{
    if (a.Length(0) != 3 || a.Length(1) != 4 || b.Length(0) != 3 || b.Length(1) != 4)
        return false;
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 4; ++c)
            if (const_cast<Grid&>(a)(r, c) != const_cast<Grid&>(b)(r, c))
                return false;
    return true;
}

// The fullest mixes are tested first, since a single-colour test would also match them: red with
// yellow gives 221, 90, 64 and never reaches the plain red. Cell 0, the fire, does not affect the
// colour, and no ingredient at all gives white.
engine::Color ChemicalLabGame::GetColorFromState(const engine::Array<bool>& s)
{
    const bool red = Cell(s, 1), yellow = Cell(s, 2), blue = Cell(s, 3);
    auto bytes = [](float r, float g, float b) { return engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); };
    if (red && yellow && blue)
        return bytes(35, 26, 58);
    if (red && yellow)
        return bytes(221, 90, 64);
    if (yellow && blue)
        return bytes(183, 196, 64);
    if (red && blue)
        return bytes(114, 82, 209);
    if (red)
        return bytes(241, 80, 102);
    if (yellow)
        return bytes(255, 230, 144);
    if (blue)
        return bytes(118, 156, 255);
    return engine::Color::White();
}

// Tracks in use: 0 flame, 1 boiling water, 2 to 4 ingredients, 5 grusha, 6 water jet, 7 to 9
// flasks, 10 kran, 11 probirka and 12 to 14 juice loops. A clip set on a track takes over from the
// one before it, so parts that move together need separate tracks.
void ChemicalLabGame::Play(int track, const std::string& name, bool loop) { spine::Set(Animator.Get(), track, name, loop); }

void ChemicalLabGame::Start()
{
    FillGrid(FirstReciept, kFirst);
    FillGrid(SecondReciept, kSecond);
    spine::OnComplete(Animator.Get(), this, &ChemicalLabGame::OnComplete);
    if (CurrentActives.Length() != 4)
        CurrentActives = engine::Array<bool>::New(4);
    // The panel starts with the fire lit, so the looping clips are set directly, without
    // flame_start.
    CurrentActives[0] = true;
    Play(0, "flame_idle", true);
    Play(1, "boiling_water_on", true);
    calls::Loop(SoundHelper.Get(), "heater_loop", true);
    calls::Loop(SoundHelper.Get(), "boil_water", true);
}

void ChemicalLabGame::CloseHits(bool on)
{
    if (ButtonExtended* b = CloseButton.Get())
        if (auto* g = b->GetComponent<engine::Graphic>())
            g->raycastTarget = on;
}

void ChemicalLabGame::OnEnable()
{
    // Closing and the final pour both leave this flag set; it is cleared here when the panel opens
    // again.
    _blockButtons = false;
    calls::SetBlocked(true);
    CloseHits(true);
    if (engine::Animator* a = AnimatorMove.Get())
        a->Play("Enable");
}

void ChemicalLabGame::OnDisable()
{
    if (InputController::Instance())
        calls::SetBlocked(false);
}

void ChemicalLabGame::Update()
{
    // Escape takes the same way out as a click on the background, so the checks in CloseMinigame
    // cover both.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        CloseMinigame();
}

void ChemicalLabGame::TurnFire()
{
    if (CurrentActives.Length() != 4)
        CurrentActives = engine::Array<bool>::New(4);
    CurrentActives[0] = !CurrentActives[0];
    const bool on = CurrentActives[0];
    // Only the transition is played here; OnComplete follows it with the idle flame and the water
    // clips.
    Play(0, on ? "flame_start" : "flame_end", false);
    calls::Sound(SoundHelper.Get(), on ? "heater_on" : "heater_off");
    calls::Loop(SoundHelper.Get(), "heater_loop", on);
    calls::Loop(SoundHelper.Get(), "boil_water", on);
}

void ChemicalLabGame::TurnLiquid(int i)
{
    if (i < 0 || i > 2)
        return;
    if (CurrentActives.Length() != 4)
        CurrentActives = engine::Array<bool>::New(4);
    // Cell 0 is the fire, so liquid i sits one further on: blue, 2, is cell 3.
    const size_t cell = static_cast<size_t>(i) + 1;
    CurrentActives[cell] = !CurrentActives[cell];
    // Counted after the flip, so the shared loop starts with the first open ingredient and stops
    // with the last one closed. Opening yellow while red is open gives 2 and leaves the loop
    // alone.
    const int open = Cell(CurrentActives, 1) + Cell(CurrentActives, 2) + Cell(CurrentActives, 3);
    const std::string colour = kColours[i];
    if (CurrentActives[cell])
    {
        calls::Sound(SoundHelper.Get(), "open_ingredient");
        if (open == 1)
            calls::Loop(SoundHelper.Get(), "ingredients_loop", true);
        Play(2 + i, colour + "_open", false);
        return;
    }
    calls::Sound(SoundHelper.Get(), "closing_ingredient");
    if (open == 0)
        calls::Loop(SoundHelper.Get(), "ingredients_loop", false);
    // Closing begins with the end of the juice; OnComplete plays the closing clip once that has
    // finished.
    Play(12 + i, "juice_loop_" + colour + "_end", false);
}

// Filling and flushing share this test: it holds with three flasks full, during either routine,
// and while the panel is closing or handing over the tube.
bool ChemicalLabGame::Refused() const { return _currentMachineTube > 2 || _animating || _blockButtons; }

void ChemicalLabGame::Buttons(bool interactable)
{
    for (ButtonExtended* b : {StartButton.Get(), FlushButton.Get()})
        if (b)
            b->SetInter(interactable);
}

void ChemicalLabGame::Tint(const char* slot, engine::Color c)
{
    engine::SkeletonGraphic* g = Animator.Get();
    engine::Skeleton* s = g ? g->GetSkeleton() : nullptr;
    if (!s)
        return;
    // The slot keeps its own alpha.
    if (engine::Slot* found = s->FindSlot(slot))
        found->color = engine::Color(c.r, c.g, c.b, found->color.a);
}

void ChemicalLabGame::StartWater()
{
    if (Refused())
        return;
    _animating = true;
    Buttons(false);
    StartRoutine(Fill());
}

engine::Routine ChemicalLabGame::Fill()
{
    // k is the row in the grid and n the flask's number in clip and slot names. With one flask
    // already full, k is 1 and n is 2, which gives banka2 on track 8.
    const int k = _currentMachineTube < 0 ? 0 : _currentMachineTube;
    const int n = k + 1;
    Play(5, "grusha", false);
    calls::Sound(SoundHelper.Get(), "click");
    co_await engine::WaitForSeconds{0.5};

    Play(6, "water_jet", true);
    // The switches are read after the first half second, so one flipped during that wait still
    // counts for this flask.
    for (size_t j = 0; j < 4; ++j)
        StateOfTheMachine(static_cast<size_t>(k), j) = Cell(CurrentActives, j);
    for (int i = 0; i < 3; ++i)
        if (Cell(CurrentActives, static_cast<size_t>(i) + 1))
            Play(2 + i, std::string(kColours[i]) + "_liquid", false);
    co_await engine::WaitForSeconds{0.5};

    const bool fire = Cell(CurrentActives, 0);
    calls::Sound(SoundHelper.Get(), fire ? "hot_water" : "cold_water");
    if (fire)
        calls::Loop(SoundHelper.Get(), "boiling_water_ingredient", true);
    const engine::Color c = GetColorFromState(CurrentActives);
    Tint("liquid_pouring", c);
    Tint((Flask(n) + "liquid").c_str(), c);
    // The first flask's slot has no number, while the second is boiling_liquid2. The temporary
    // string lives until the call returns.
    Tint(n == 1 ? "boiling_liquid" : ("boiling_liquid" + std::to_string(n)).c_str(), c);
    Play(6 + n, Flask(n) + (fire ? "_boiling_liquid_pouring" : "_liquid_pouring"), false);
    // The kran moves on to the next flask after the first and second fills. After the third it
    // stays on the right, where the pouring below expects it.
    if (n < 3)
    {
        co_await engine::WaitForSeconds{1.0};
        Play(10, n == 1 ? "kran_left_to_middle" : "kran_middle_to_right", false);
    }
    Play(6, "water_jet_off", false);
    co_await engine::WaitForSeconds{1.0};

    // The flask counts as full only after all its clips and waits; until then _animating turns
    // away another fill or flush.
    _currentMachineTube += 1;
    if (_currentMachineTube < 3)
    {
        Buttons(true);
        _animating = false;
        co_return;
    }
    // The stream and the tube take the colour of the current switches, not a blend of the three
    // flasks.
    const engine::Color pour = GetColorFromState(CurrentActives);
    Tint("liquid_pouring", pour);
    Tint("probirka_liquid", pour);
    // Each flask pours with the clip for its own stored fire cell, so a boiled flask and a cold
    // one can pour side by side.
    for (int f = 1; f <= 3; ++f)
        Play(6 + f, Flask(f) + (StateOfTheMachine(static_cast<size_t>(f - 1), 0) ? "_boiling_liquid_to_probirka" : "_liquid_to_probirka"),
             false);
    Play(10, "kran_right_to_middle", false);
    co_await engine::WaitForSeconds{1.0};

    // No wait follows, so the recipe, the tube and the flags are all set before this clip's
    // completion can hide the panel.
    Play(11, "probirka_pouring_liquid", false);
    Play(10, "kran_middle_to_left", false);
    // The rows are copied cell by cell into a fresh grid before the machine's grid is replaced.
    StateOfTestTube = NewGrid();
    for (size_t r = 0; r < 3; ++r)
        for (size_t j = 0; j < 4; ++j)
            StateOfTestTube(r, j) = StateOfTheMachine(r, j);
    _currentMachineTube = 0;
    StateOfTheMachine = NewGrid();
    if (InventoryOnFloorObject* tube = TestTube.Get())
        tube->InventoryObject = FullTestTubeRepresentation;
    calls::Sound(SoundHelper.Get(), "final_cocktail");
    // Set before _animating is cleared, so neither a button nor closing gets in while the pouring
    // clip runs. The buttons look usable again, but Refused turns them away.
    _blockButtons = true;
    Buttons(true);
    _animating = false;
}

void ChemicalLabGame::FlushAway()
{
    if (Refused())
        return;
    _animating = true;
    Buttons(false);
    StartRoutine(Flush());
}

engine::Routine ChemicalLabGame::Flush()
{
    const int filled = _currentMachineTube;
    if (filled <= 0)
        calls::Sound(SoundHelper.Get(), "drop_without_water");
    else
    {
        bool anyFire = false;
        for (size_t r = 0; r < 3; ++r)
            anyFire = anyFire || StateOfTheMachine(r, 0);
        if (anyFire)
            calls::Loop(SoundHelper.Get(), "boiling_water_ingredient", false);
        calls::Sound(SoundHelper.Get(), "drop_with_water");
    }
    // With two flasks full the kran is on the right and must pass the middle first; with one it is
    // already in the middle, and with none it has not left the left side.
    if (filled == 2)
        Play(10, "kran_right_to_middle", false);
    for (int f = 1; f <= 3; ++f)
    {
        // With two flasks full, the first two pour out their liquid and the third plays
        // banka3_empty_pouring_out.
        const bool full = filled > f - 1;
        const bool fire = full && StateOfTheMachine(static_cast<size_t>(f - 1), 0);
        Play(6 + f, Flask(f) + (!full ? "_empty_pouring_out" : (fire ? "_boiling_liquid_pouring_out" : "_liquid_pouring_out")),
             false);
    }
    co_await engine::WaitForSeconds{1.0};
    if (filled > 0)
        Play(10, "kran_middle_to_left", false);
    // The count and the grid are reset together, since the next fill writes to the row that the
    // count names.
    _currentMachineTube = 0;
    StateOfTheMachine = NewGrid();
    _animating = false;
    Buttons(true);
}

void ChemicalLabGame::TakeSound() { calls::Sound(LabSoundHelper.Get(), calls::IsGirl() ? "take_tube_girl" : "take_tube_cube"); }

void ChemicalLabGame::OnComplete(engine::TrackEntry* entry)
{
    // Clips that no branch names, such as the repeating loops, fall through without effect.
    const std::string& name = entry->AnimationName();
    engine::AnimationState* st = spine::StateOf(Animator.Get());
    if (name == "flame_start")
    {
        Play(0, "flame_idle", true);
        Play(1, "boiling_water_on", true);
        return;
    }
    if (name == "flame_end")
    {
        Play(1, "boiling_water_off", false);
        return;
    }
    for (int i = 0; i < 3; ++i)
    {
        const std::string c = kColours[i];
        // Opening runs from _open through _start to the repeating loop, and closing from _end to
        // _closing. The juice has its own track, 12 to 14, so each step may switch between the
        // two.
        if (name == c + "_open")
            Play(12 + i, "juice_loop_" + c + "_start", false);
        else if (name == "juice_loop_" + c + "_start")
            Play(12 + i, "juice_loop_" + c, true);
        else if (name == "juice_loop_" + c + "_end")
            Play(2 + i, c + "_closing", false);
        else
            continue;
        return;
    }
    for (int f = 1; f <= 3; ++f)
    {
        // Only a boiling flask gets an idle loop after filling. A flask emptied into the probirka
        // has its track cleared instead, track 8 for flask 2.
        if (name == Flask(f) + "_boiling_liquid_pouring")
            Play(6 + f, Flask(f) + "_boiling_liquid_idle", true);
        else if (name == Flask(f) + "_liquid_to_probirka" || name == Flask(f) + "_boiling_liquid_to_probirka")
        {
            if (st)
                st->ClearTrack(6 + f);
        }
        else
            continue;
        return;
    }
    if (name == "probirka_pouring_liquid")
    {
        if (st)
            st->ClearTrack(11);
        // The end of a completed mix: the panel goes away without its closing animation, and using
        // the tube hands over the full one set in Fill.
        GetGameObject()->SetActive(false);
        if (InventoryOnFloorObject* tube = TestTube.Get())
            tube->OnUse();
        TakeSound();
    }
}

void ChemicalLabGame::CloseMinigame()
{
    if (_animating || _blockButtons)
        return;
    // Stays set until OnEnable, so a second click or Escape during the delay cannot start another
    // closing.
    _blockButtons = true;
    CloseHits(false);
    StartRoutine(closeDelay());
}

engine::Routine ChemicalLabGame::closeDelay()
{
    if (engine::Animator* a = AnimatorMove.Get())
        a->Play("Disable");
    // Saving is blocked while the tube is being returned; the destroy callback in ChemicalLab
    // lifts the block.
    if (InputController* in = InputController::Instance())
        in->BlockSaves = true;
    co_await engine::WaitForSeconds{0.65};
    // The tube is used on every closing, filled or not, with the inventory object it holds at that
    // moment.
    if (InventoryOnFloorObject* tube = TestTube.Get())
        tube->OnUse();
    TakeSound();
    GetGameObject()->SetActive(false);
}

void ChemicalLabGame::EmptyTestTube()
{
    InventoryOnFloorObject* tube = TestTube.Get();
    // A tube that is not shown in the scene is left as it is, and so is its recorded mixture.
    if (!tube || !tube->GetGameObject()->ActiveInHierarchy())
        return;
    tube->InventoryObject = EmptyTestTubeRepresentation;
    if (auto* r = tube->GetComponent<engine::SpriteRenderer>())
        r->SetSprite(EmptyTestTubeSprite);
    // The recipe is cleared along with the contents, so an empty tube cannot still match one.
    StateOfTestTube = NewGrid();
}

} // namespace Location1_
