/*
 * Turns a lever pull into a timed sequence: the colour and kind in CurrentMoleType select an entry
 * of MolesDictionary, and Launch brings up its first figure that is not yet set. While GrassActive
 * holds, a launch only makes the mole jump out and the tufts move. Launch locks the lever, buttons
 * and lasers through SetAllUsable for its whole length, so the key cannot change through them
 * midway. CheckoutSave rebuilds the same visible state from each figure's MoleSave, and Start
 * calls it after hooking the machine's events.
 */
#include "locations/location2/MoleHole.h"

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "locations/location2/Holes.h"
#include "locations/location2/Laser.h"
#include "locations/location2/Manipulator.h"
#include "locations/location2/MoleHoleButton.h"
#include "locations/location2/MoleSave.h"
#include "locations/location2/Players.h"
#include "locations/location2/Skeletons.h"
#include "persistence/services/AchievementsBase.h"

namespace location2
{

ENGINE_DEFINE_CLASS(MoleHole, "InteractableObjects.Location2.MoleHole")
{
    builder.Field("CurrentMoleType", &MoleHole::CurrentMoleType);
    builder.Field("MolesDictionary", &MoleHole::MolesDictionary).DontSave();
    builder.Field("GrassActive", &MoleHole::GrassActive);
    builder.Private("_solved", &MoleHole::_solved);
    builder.Field("AnimatorMachine", &MoleHole::AnimatorMachine).DontSave();
    builder.Field("AnimatorTube", &MoleHole::AnimatorTube).DontSave();
    builder.Field("AnimatorHoles", &MoleHole::AnimatorHoles).DontSave();
    builder.Field("AnimatorsGrass", &MoleHole::AnimatorsGrass).DontSave();
    builder.Field("RedButton", &MoleHole::RedButton).DontSave();
    builder.Field("BlueButton", &MoleHole::BlueButton).DontSave();
    builder.Field("Lasers", &MoleHole::Lasers).DontSave();
    builder.Field("Holes", &MoleHole::Holes).DontSave();
    builder.Field("Manipulator", &MoleHole::Manipulator).DontSave();
    builder.Field("MolePrefab", &MoleHole::MolePrefab).DontSave();
    builder.Field("MoleFrom", &MoleHole::MoleFrom).DontSave();
    builder.Field("SoundHelper", &MoleHole::SoundHelper).DontSave();
    builder.Private("_currentSoundBlue", &MoleHole::_currentSoundBlue).DontSave();
    builder.Private("_currentSoundRed", &MoleHole::_currentSoundRed).DontSave();
}

namespace
{
const char* SkinOf(bool red) { return red ? "Red" : "Blue"; }

void SetSkin(engine::SkeletonComponent* s, bool red)
{
    if (engine::Skeleton* k = s ? s->GetSkeleton() : nullptr)
        k->SetSkin(SkinOf(red));
}

// Gives 0 when the skeleton or the animation is missing, so a wait built on it adds no delay.
float DurationOf(const engine::SkeletonComponent* s, const std::string& animation)
{
    const engine::SkeletonData* d = s ? s->GetSkeletonData() : nullptr;
    const engine::SkeletalAnimation* a = d ? d->FindAnimation(animation) : nullptr;
    return a ? a->Duration() : 0.0f;
}

engine::GameObject* ObjectOf(engine::Component* c) { return c ? c->GetGameObject() : nullptr; }
} // namespace

void MoleHole::Start()
{
    InteractableObject::Start();
    if (engine::SkeletonAnimation* m = AnimatorMachine.Get(); m && m->GetAnimationState())
    {
        // The listener captures a handle and looks it up at each event, so it does nothing once
        // the machine is gone.
        engine::Handle<MoleHole> self(this);
        // The buttons' animations switch the machine's colour at their key frame.
        m->GetAnimationState()->OnEvent.Add([self](engine::TrackEntry*, const engine::SkeletonEvent&) {
            if (MoleHole* h = self.Get())
                SetSkin(h->AnimatorMachine.Get(), h->CurrentMoleType.Red);
        });
    }
    Play(AnimatorMachine.Get(), "01 - idle", true);
    CheckoutSave();
    _molesWas.clear();
}

// Switches the lever, both buttons and the lasers together; Launch relies on this to keep a second
// launch from starting.
void MoleHole::SetAllUsable(bool usable)
{
    Usable = usable;
    for (MoleHoleButton* b : {RedButton.Get(), BlueButton.Get()})
        if (b)
            b->Usable = usable;
    for (const engine::Handle<Laser>& l : Lasers)
        if (Laser* laser = l.Get())
            laser->Usable = usable;
}

// Also sets the buttons and lever usable again, so a solved machine is kept shut by the colliders
// that Disable turns off, not by Usable.
void MoleHole::CheckoutSave()
{
    if (_solved)
        Disable();
    SetSkin(AnimatorHoles.Get(), CurrentMoleType.Red);
    // Track 2 is the one ColorButton plays its press on, so the idle below does not replace it.
    ShowLastFrame(AnimatorMachine.Get(), CurrentMoleType.Red ? "02 - red_button" : "03 - blu button", 2);
    Play(AnimatorMachine.Get(), "01 - idle", true);
    if (engine::GameObject* holes = ObjectOf(AnimatorHoles.Get()))
        holes->SetActive(false);
    SetAllUsable(true);
    // No figure is placed while the grass is there, so there is nothing to bring back.
    if (GrassActive)
        return;
    for (auto& [key, infos] : MolesDictionary)
        for (MoleInfo& info : infos.Infos)
        {
            engine::SkeletonAnimation* figure = info.Animator.Get();
            // MolesDictionary is registered with DontSave, so WasSet is rebuilt from the figure's
            // own Appear flag. Without this NextFigure would offer a figure that is already up.
            MoleSave* save = figure ? figure->GetGameObject()->GetComponent<MoleSave>() : nullptr;
            if (!save || !save->Appear)
                continue;
            info.WasSet = true;
            figure->GetGameObject()->SetActive(true);
            figure->TimeScale = 1.0f;
            // Starts each idle at a random point so the figures do not move in step: a 2 second
            // loop begins somewhere between 0.4 and 1.8 seconds.
            if (engine::TrackEntry* e = Play(figure, info.IdleAnimation, true))
                e->SetTrackTime(e->AnimationDuration() * engine::Random::Range(0.2f, 0.9f));
        }
}

void MoleHole::SetButton(int i)
{
    if (Active && i != static_cast<int>(CurrentMoleType.Type))
        CurrentMoleType.Type = static_cast<MoleType::TypeOfMole>(i);
}

void MoleHole::SetColor(bool red)
{
    if (!Active)
        return;
    // ColorButton reads the colour after its first wait, so it presses the new colour's button
    // although it is started before the assignment.
    StartRoutine(ColorButton());
    if (red != CurrentMoleType.Red)
        CurrentMoleType.Red = red;
}

engine::Routine MoleHole::ColorButton()
{
    const bool cube = PlayerIsCube();
    co_await engine::WaitForSeconds(cube ? 0.35 : 0.33);
    const bool red = CurrentMoleType.Red;
    Play(AnimatorMachine.Get(), red ? "02 - red_button" : "03 - blu button", false, -1.0f, 2);
    // Colour and body make up the clip name, for example "button_red_cube". The body was read
    // before the wait, so it matches the delay chosen above.
    PlayClip(SoundHelper.Get(), std::string("button_") + (red ? "red" : "blue") + (cube ? "_cube" : "_girl"));
    co_await engine::WaitForSeconds(1.1);
    Play(AnimatorMachine.Get(), "01 - idle", true);
}

void MoleHole::Disable()
{
    _solved = true;
    SetOwnCollider(ObjectOf(RedButton.Get()), false);
    SetOwnCollider(ObjectOf(BlueButton.Get()), false);
    SetOwnCollider(GetGameObject(), false);
}

void MoleHole::OnMouseClick()
{
    Active = true;
    InteractableObject::OnMouseClick();
}

void MoleHole::OnUse()
{
    BroadcastToPlayer("moles_lever");
    if (PlayerIsCube())
        PlayClip(SoundHelper.Get(), "lever_cube");
    else
        StartRoutine(LeverSound());
    StartRoutine(Launch());
}

// A routine of its own, so the half second before the girl's clip runs alongside Launch and does
// not hold it up.
engine::Routine MoleHole::LeverSound()
{
    co_await engine::WaitForSeconds(0.5);
    PlayClip(SoundHelper.Get(), "lever_girl");
}

void MoleHole::JumpOut()
{
    Play(AnimatorHoles.Get(), "Jumping_out", false);
    PlayClip(SoundHelper.Get(), engine::Random::Value() > 0.5f ? "Jumping_out_2" : "Jumping_out");
}

// Takes figures in array order. The pointer leads into the table itself, so setting WasSet through
// it uses the figure up. Null means either that the key has no entry or that its figures are all
// up, and Launch then plays JumpOut.
MoleInfo* MoleHole::NextFigure()
{
    MoleInfos* infos = MolesDictionary.Find(CurrentMoleType);
    if (!infos)
        return nullptr;
    for (MoleInfo& info : infos->Infos)
        if (!info.WasSet)
            return &info;
    return nullptr;
}

// Looks through the figures of all keys, not just the current one; an empty table would count as
// complete.
bool MoleHole::AllFiguresSet() const
{
    for (const auto& [key, infos] : MolesDictionary)
        for (const MoleInfo& info : infos.Infos)
            if (!info.WasSet)
                return false;
    return true;
}

engine::Routine MoleHole::Launch()
{
    SetAllUsable(false);
    const bool cube = PlayerIsCube();
    co_await engine::WaitForSeconds(cube ? 0.533 : 0.866);
    Play(AnimatorMachine.Get(), cube ? "CUBEHEAD PULLS THE LEVER" : "GIRL PULLS THE LEVER", false);
    co_await engine::WaitForSeconds(1.2);
    Play(AnimatorMachine.Get(), "04 - lottery", false);
    PlayClip(SoundHelper.Get(), "lottery");
    co_await engine::WaitForSeconds(2.333);
    Play(AnimatorMachine.Get(), "01 - idle", true);
    // Only the kind picks the tube's run, not the colour: Fat, which is 3, gives "krot_run_3".
    const std::string run = "krot_run_" + std::to_string(static_cast<int>(CurrentMoleType.Type));
    // The run goes on track 1, with an empty animation queued after its full length so the track
    // lets go of the last pose.
    if (engine::TrackEntry* e = Play(AnimatorTube.Get(), run, false, -1.0f, 1))
        AnimatorTube->GetAnimationState()->AddEmptyAnimation(1, 0.0f, e->AnimationDuration());
    co_await engine::WaitForSeconds(1.3);
    engine::GameObject* holes = ObjectOf(AnimatorHoles.Get());
    // The holes are hidden on load and after each placed figure, so they must be shown again
    // before anything plays on them.
    if (holes)
        holes->SetActive(true);
    SetSkin(AnimatorHoles.Get(), CurrentMoleType.Red);
    // The tufts start one after another, 0.02 seconds apart in array order, so ten of them take
    // 0.2 seconds. This branch ends the launch before the kind is recorded or a figure used.
    if (GrassActive)
    {
        JumpOut();
        for (const engine::Handle<engine::SkeletonAnimation>& tuft : AnimatorsGrass)
        {
            co_await engine::WaitForSeconds(0.02);
            Play(tuft.Get(), "mole_runs2", false);
            PlayClip(SoundHelper.Get(), engine::Random::Value() > 0.5f ? "mole_runs" : "mole_runs_2");
        }
        SetAllUsable(true);
        co_return;
    }
    if (holes)
        holes->GetTransform()->SetLocalPosition({-0.068f, -1.302f, -1.2f});
    // Holds each colour and kind pair once, so the size test below passes at the sixth different
    // pair; repeating a pair does not count. A launch whose figures are already used up still
    // counts.
    if (std::find(_molesWas.begin(), _molesWas.end(), CurrentMoleType) == _molesWas.end())
        _molesWas.push_back(CurrentMoleType);
    if (_molesWas.size() > 5)
        if (AchievementsBase* a = AchievementsBase::Instance())
            a->UnlockAchievement(AchievementsBase::AchievementsEnum::ALL_MOLES_USED_L2);
    if (MoleInfo* info = NextFigure())
    {
        PlayClip(SoundHelper.Get(), "Jumping_in_1");
        info->WasSet = true;
        // The handle and names are copied before the waits, so the later steps need no pointer
        // into the table.
        engine::Handle<engine::SkeletonAnimation> figure = info->Animator;
        const std::string pop = info->PopAnimation;
        const std::string idle = info->IdleAnimation;
        // Sets the flag that CheckoutSave reads, as WasSet alone is not kept.
        if (MoleSave* save = figure ? figure->GetGameObject()->GetComponent<MoleSave>() : nullptr)
            save->Appear = true;
        Play(AnimatorHoles.Get(), info->AnimationRun, false);
        // The figure is shown only once the mole's run over the holes has finished and the holes
        // are hidden, so the two are not seen together.
        co_await engine::WaitForSeconds(DurationOf(AnimatorHoles.Get(), info->AnimationRun));
        if (engine::GameObject* h = ObjectOf(AnimatorHoles.Get()))
            h->SetActive(false);
        if (engine::SkeletonAnimation* f = figure.Get())
        {
            f->GetGameObject()->SetActive(true);
            f->TimeScale = 1.0f;
            Play(f, pop, false);
        }
        StartRoutine(PopSound());
        co_await engine::WaitForSeconds(DurationOf(figure.Get(), pop));
        Play(figure.Get(), idle, true);
        // Checked after the last figure's pop has ended, so the manipulator wakes only when that
        // figure is standing. The lever's collider goes off here because the call below makes it
        // usable again.
        if (AllFiguresSet())
        {
            if (location2::Manipulator* m = Manipulator.Get())
                m->Activate();
            SetOwnCollider(GetGameObject(), false);
        }
    }
    else
        JumpOut();
    SetAllUsable(true);
}

engine::Routine MoleHole::PopSound()
{
    co_await engine::WaitForSeconds(0.35);
    // Each colour remembers its own last clip. The reference writes the new number back into the
    // matching field.
    int& last = CurrentMoleType.Red ? _currentSoundRed : _currentSoundBlue;
    int n = engine::Random::Range(1, 4);
    // Draws again just once: if 2 played last and 2 comes up, a second 2 is accepted, so repeats
    // are rarer but still possible.
    if (n == last)
        n = engine::Random::Range(1, 4);
    last = n;
    PlayClip(SoundHelper.Get(), std::string(CurrentMoleType.Red ? "pop_red" : "pop_blue") + std::to_string(n));
}

} // namespace location2
