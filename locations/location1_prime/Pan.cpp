/*
 * Takes dropped ingredients one at a time, counts the right ones and moves the pan to its finished
 * state after the third. OnDropObject filters by item key, OnDropReached judges the item, and a
 * right one goes on to OnRightIngredient, which starts an animation whose end comes back through
 * OnComplete. The third such ending plays the director's sequence, and EndRoutine sets the last
 * pieces once its length has passed. The counter and flags hold the progress from which Start
 * rebuilds either a working or a finished pan.
 */
#include "locations/location1_prime/Pan.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/BodyWaits.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/ChemicalLab.h"
#include "locations/location1_prime/ChemicalLabGame.h"
#include "locations/location1_prime/SnailTalker.h"
#include "locations/location1_prime/Spine.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Pan, "Location1_.Pan")
{
    builder.Field("ChemicalLab", &Pan::ChemicalLab).DontSave();
    builder.Field("MugEmpty", &Pan::MugEmpty).DontSave();
    builder.Field("Wall", &Pan::Wall).DontSave();
    builder.Field("Eater", &Pan::Eater).DontSave();
    builder.Field("GoTo", &Pan::GoTo).DontSave();
    builder.Field("UIToActivateOnCompletion2", &Pan::UIToActivateOnCompletion2).DontSave();
    builder.Field("ReceipAnimator", &Pan::ReceipAnimator).DontSave();
    builder.Field("Animator", &Pan::Animator).DontSave();
    builder.Field("Director", &Pan::Director).DontSave();
    builder.Field("SoundHelper", &Pan::SoundHelper).DontSave();
    builder.Field("Snail", &Pan::Snail).DontSave();
    // Start rebuilds the pan from these five values: the count and _gone choose between working
    // and finished, the count also picks the glow, and the three ingredient flags pick the recipe
    // marks.
    builder.Private("_rightIngredients", &Pan::_rightIngredients);
    builder.Private("_gone", &Pan::_gone);
    builder.Private("_mug", &Pan::_mug);
    builder.Private("_berry", &Pan::_berry);
    builder.Private("_cup", &Pan::_cup);
}

namespace
{

const char* ByForm(const char* cube, const char* girl) { return calls::IsGirl() ? girl : cube; }

void GiveItem(const InventoryObjectRef& item)
{
    if (PlayerCharacter* p = PlayerCharacter::Instance(); p && p->PlayerInventory && item)
        p->PlayerInventory->AddObjectToInventory(item, false);
}

void BlockSaves(bool on)
{
    if (InputController* in = InputController::Instance())
        in->BlockSaves = on;
}

} // namespace

void Pan::Collider(bool on)
{
    if (auto* c = GetComponent<engine::Collider2D>())
        c->SetEnabled(on);
}

// Track 2 holds the glow apart from the body on track 0 and the reactions on track 1. With 0 or 3
// right ingredients the track is left as it is.
void Pan::Glow()
{
    if (_rightIngredients == 2)
        spine::Set(Animator.Get(), 2, "10 - glow idle 2", true);
    else if (_rightIngredients == 1)
        spine::Set(Animator.Get(), 2, "09 - glow idle 1", true);
}

void Pan::Idle()
{
    spine::Set(Animator.Get(), 0, "01 - idle", true);
    calls::Loop(SoundHelper.Get(), "idle", true);
}

// Puts the body in its pause loop beneath a one-shot reaction on track 1. The sound loop stopped
// here starts again in Idle, which OnComplete calls when the reaction ends.
void Pan::Pause()
{
    spine::Set(Animator.Get(), 0, "02 - pause", true);
    calls::Loop(SoundHelper.Get(), "idle", false);
    calls::Sound(SoundHelper.Get(), "pause");
}

void Pan::Start()
{
    InteractableObject::Start();
    // The count reaches 3 at the drop, but _gone is set only when the third animation ends, so a
    // count of 3 without _gone is possible. It must go to Finished too, since no further drop
    // would start the ending.
    if (!_gone && _rightIngredients != 3)
    {
        spine::OnComplete(Animator.Get(), this, &Pan::OnComplete);
        Glow();
        // Each mark has its own track, 0 for the mug, 1 for the seeds and 2 for the tube, so the
        // order of adding doesn't matter. Tracks and names must match those in OnDropReached.
        if (_mug)
            spine::SetAtEnd(ReceipAnimator.Get(), 0, "1");
        if (_cup)
            spine::SetAtEnd(ReceipAnimator.Get(), 2, "3");
        if (_berry)
            spine::SetAtEnd(ReceipAnimator.Get(), 1, "2");
        Idle();
        return;
    }
    Finished();
}

// Applies the end state without the director. The collider, Eater, glow, way and snail steps are
// also made by OnComplete and EndRoutine during play, so a change to the ending has to be made in
// both places.
void Pan::Finished()
{
    Collider(false);
    EaterBack();
    spine::Set(Animator.Get(), 0, "07 - final glow big", true);
    OpenTheWay();
    // A snapshot taken between the third ingredient and the sequence's end holds a finished pan
    // whose snail never came: it comes now, or the storyteller would be lost for good.
    if (SnailTalker* snail = Snail.Get(); snail && !snail->_appear)
        snail->Init();
}

void Pan::EaterBack()
{
    if (engine::GameObject* e = Eater.Get())
    {
        // Only the depth changes; x and y stay where the object is now.
        engine::Vector3 p = e->GetTransform()->position();
        p.z = 8.6f;
        e->GetTransform()->SetPosition(p);
    }
}

void Pan::OpenTheWay()
{
    if (engine::GameObject* w = Wall.Get())
        w->SetActive(false);
    if (Location1_::ChemicalLab* lab = ChemicalLab.Get())
        if (auto* c = lab->GetComponent<engine::Collider2D>())
            c->SetEnabled(false);
    if (engine::GameObject* g = GoTo.Get())
        g->SetActive(true);
}

void Pan::OnMouseClick()
{
    // Set ahead of the base handler, so that it runs with Active on whatever the value was before.
    Active = true;
    InteractableObject::OnMouseClick();
}

void Pan::OnUse()
{
    calls::Body("try_pan", true);
    calls::Sound(SoundHelper.Get(), ByForm("porrige_okay_cube", "porrige_okay_girl"));
    InteractableObject::OnUse();
}

bool Pan::OnDropObject(InventoryObjectRef item)
{
    // The mug test is a substring search, so MugFull0 to MugFull3 all pass here and the water is
    // judged only in OnDropReached. The other two keys must match exactly, and a null item turns
    // DropActive off.
    DropActive = item && (item->Key.find("MugFull") != std::string::npos || item->Key == "Seeds" ||
                          item->Key == "TestTubeFull");
    return InteractableObject::OnDropObject(item);
}

// The ingredient count stays untouched, so when the reaction ends OnComplete brings back the same
// glow as before.
void Pan::Refuse(const char* sound)
{
    calls::Sound(SoundHelper.Get(), sound);
    spine::Set(Animator.Get(), 1, ByForm("04 - wrong potion cube", "04 - wrong potion girl"), false);
    Pause();
}

void Pan::OnDropReached(InventoryObjectRef item)
{
    if (!item)
        return;
    // A copy, so that the comparisons don't depend on the item's own string once a branch has
    // destroyed it.
    const std::string key = item->Key;
    if (key == "MugFull0" || key == "MugFull1" || key == "MugFull2")
    {
        item->Destroy();
        calls::CheckPoint();
        GiveItem(MugEmpty);
        calls::Body("wrong_water", true);
        Refuse(ByForm("water_back_cube", "water_back_girl"));
    }
    else if (key == "MugFull3")
    {
        // The block goes up before the item, flag and count change. OnRightIngredient lifts it
        // after the first and second ingredients; after the third it holds until EndRoutine.
        BlockSaves(true);
        item->Destroy();
        calls::Body("right_water", true);
        calls::Sound(SoundHelper.Get(), ByForm("water_away_cube", "water_away_girl"));
        _mug = true;
        spine::Set(ReceipAnimator.Get(), 0, "1", false);
        OnRightIngredient();
    }
    else if (key == "Seeds")
    {
        BlockSaves(true);
        item->Destroy();
        calls::Body("seeds", true);
        calls::Sound(SoundHelper.Get(), ByForm("seeds_cube", "seeds_girl"));
        _berry = true;
        spine::Set(ReceipAnimator.Get(), 1, "2", false);
        OnRightIngredient();
    }
    else if (key == "TestTubeFull")
    {
        // The item key says only that the tube is full; its contents are read from the lab's
        // minigame. If that can't be reached, the tube counts as wrong and no empty one is handed
        // back.
        ChemicalLabGame* lab = ChemicalLab.Get() ? ChemicalLab->Minigame.Get() : nullptr;
        if (lab && ChemicalLabGame::Same(lab->StateOfTestTube, lab->SecondReciept))
        {
            BlockSaves(true);
            calls::Body("right_tube", true);
            calls::Sound(SoundHelper.Get(), ByForm("potion_away_cube", "potion_away_girl"));
            _cup = true;
            spine::Set(ReceipAnimator.Get(), 2, "3", false);
            OnRightIngredient();
        }
        else
        {
            if (lab)
                GiveItem(lab->EmptyTestTubeRepresentation);
            calls::Body("wrong_tube", true);
            Refuse(ByForm("potion_back_cube", "potion_back_girl"));
        }
        item->Destroy();
        calls::CheckPoint();
    }
    InteractableObject::OnDropReached(item);
    // OnRightIngredient has already raised the count, so the third right ingredient leaves here
    // and gets no follow-up remark.
    if (_rightIngredients > 2)
        return;
    const std::string wrongTube = CharacterUtils::GetValueFromDictionary("wrong_tube");
    const std::string wrongWater = CharacterUtils::GetValueFromDictionary("wrong_water");
    const std::string rightTube = CharacterUtils::GetValueFromDictionary("right_tube");
    const std::string seeds = CharacterUtils::GetValueFromDictionary("seeds");
    const std::string rightWater = CharacterUtils::GetValueFromDictionary("right_water");
    // The names are captured by value because the callback outlives this method's locals. It
    // returns true when one of the five reactions has ended and false for other animations; after
    // a wrong tube or wrong water it first starts the porridge remark.
    body::CompletionUntil(this, [=](Pan& pan, engine::TrackEntry* e) {
        const std::string& name = e->AnimationName();
        if (name == wrongTube || name == wrongWater)
        {
            calls::Body("porridge_react", true);
            calls::Sound(pan.SoundHelper.Get(), ByForm("porrige_strange_cube", "porrige_strange_girl"));
            return true;
        }
        return name == rightTube || name == seeds || name == rightWater;
    });
}

void Pan::OnRightIngredient()
{
    // This is the count before the drop: 0 and 1 play reactions 1 and 2 and leave the pan open for
    // more, while 2 means this drop makes three. The third reaction skips Pause and keeps saves
    // blocked, because OnComplete carries the ending on from it.
    const int before = _rightIngredients++;
    if (before <= 1)
    {
        const bool first = before == 0;
        spine::Set(Animator.Get(), 1,
                   calls::IsGirl() ? (first ? "03 - right potion girl 1" : "03 - right potion girl 2")
                                   : (first ? "03 - right potion cube 1" : "03 - right potion cube 2"),
                   false);
        Pause();
        StartRoutine(SoundLater(first ? 1 : 2));
        calls::CheckPoint();
        BlockSaves(false);
        return;
    }
    spine::Set(Animator.Get(), 1, ByForm("03 - right potion cube 3", "03 - right potion girl 3"), false);
    StartRoutine(SoundLater(3));
}

engine::Routine Pan::SoundLater(int id)
{
    // Only 3 is told apart; 1 and 2 give the same sound after the same wait.
    if (id == 3)
    {
        co_await engine::WaitForSeconds{3.0};
        calls::Sound(SoundHelper.Get(), "final_potion");
        co_return;
    }
    co_await engine::WaitForSeconds{calls::IsGirl() ? 2.0 : 1.0};
    calls::Sound(SoundHelper.Get(), "right_potion");
}

float Pan::SequenceLength() const
{
    engine::PlayableDirector* d = Director.Get();
    // Without a director the length is 0, so EndRoutine has no sequence to wait out.
    return d ? static_cast<float>(d->duration()) : 0.0f;
}

void Pan::OnComplete(engine::TrackEntry* entry)
{
    // Completions are told apart by animation name alone, so a name changed in a spine::Set call
    // must be changed here too, or the pan stays in its pause loop or never reaches the ending.
    const std::string& name = entry->AnimationName();
    engine::AnimationState* st = spine::StateOf(Animator.Get());
    if (name == "03 - right potion cube 1" || name == "03 - right potion cube 2" || name == "03 - right potion girl 1" ||
        name == "03 - right potion girl 2" || name == "04 - wrong potion cube" || name == "04 - wrong potion girl")
    {
        Idle();
        Glow();
        if (st)
            st->ClearTrack(1);
    }
    else if (name == "03 - right potion cube 3" || name == "03 - right potion girl 3")
    {
        _gone = true;
        if (st)
            st->ClearTrack(1);
        Collider(false);
        if (PlayerCharacter* p = PlayerCharacter::Instance())
            p->SetCutsceneState(SequenceLength(), false);
        if (engine::PlayableDirector* d = Director.Get())
            d->Play();
        if (engine::GameObject* ui = UIToActivateOnCompletion2.Get())
            ui->SetActive(true);
        calls::NewHint();
        // EndRoutine and HideSound both count from this moment, alongside the director. EndRoutine
        // follows the director's duration, whereas the times in HideSound are fixed and need
        // retuning if the sequence changes.
        StartRoutine(EndRoutine());
        calls::Loop(SoundHelper.Get(), "idle", false);
        calls::Sound(SoundHelper.Get(), "rage");
        StartRoutine(HideSound());
    }
    else if (name == "06 - rage")
        OpenTheWay();
}

engine::Routine Pan::EndRoutine()
{
    co_await engine::WaitForSeconds{SequenceLength()};
    EaterBack();
    spine::Set(Animator.Get(), 0, "07 - final glow big", true);
    if (SnailTalker* snail = Snail.Get())
        snail->Init();
    // The block raised at the third drop has to come off before the checkpoint is asked for.
    BlockSaves(false);
    calls::CheckPoint();
}

engine::Routine Pan::HideSound()
{
    const bool girl = calls::IsGirl();
    co_await engine::WaitForSeconds{girl ? 6.33 : 7.267};
    calls::Sound(SoundHelper.Get(), girl ? "hide_girl" : "hide_cube");
}

} // namespace Location1_
