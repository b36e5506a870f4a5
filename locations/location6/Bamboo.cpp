/*
 * Takes the player through two stages at one object: opening a puzzle panel, then washing a mask
 * once the puzzle is solved. Each stage starts a body animation and does its real work in a
 * callback when that animation completes. The panel reports back through MinigameSolved and
 * CloseModal. Two saved flags, _puzzleSolved and _maskCleaned, decide what Start shows after a
 * load and which actions are still open.
 */
#include "locations/location6/Bamboo.h"

#include "core/effects/Effect.h"
#include "core/effects/EffectsPool.h"
#include "core/interaction/CharacterUtils.h"
#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"
#include "locations/location6/SaveHelper63.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Bamboo, "InteractableObjects.Location6.Bamboo")
{
    builder.Field("soundHelper", &Bamboo::soundHelper).DontSave();
    builder.Field("MainSound", &Bamboo::MainSound).DontSave();
    builder.Field("Minigame", &Bamboo::Minigame).DontSave();
    builder.Field("ToAdd", &Bamboo::ToAdd).DontSave();
    builder.Field("Animator", &Bamboo::Animator).DontSave();
    builder.Field("Collider", &Bamboo::Collider).DontSave();
    builder.Field("SaveHelper", &Bamboo::SaveHelper).DontSave();
    builder.Private("_toDestroy", &Bamboo::_toDestroy).DontSave();
    builder.Private("_puzzleSolved", &Bamboo::_puzzleSolved);
    builder.Private("_maskCleaned", &Bamboo::_maskCleaned);
    builder.Method("CloseModal", &Bamboo::CloseModal);
    builder.Method("MinigameSolved", &Bamboo::MinigameSolved);
}

namespace
{

void Volume(SoundHelperObject* s, const char* name, float to)
{
    if (s)
        s->SetRelativeVolume(name, to, 1.0f);
}

void Loop(SoundHelperObject* s, const char* name)
{
    if (s)
        s->OnSoundLoopEvent(name, true);
}

} // namespace

void Bamboo::Start()
{
    InteractableObject::Start();
    if (_puzzleSolved)
    {
        Play(Animator.Get(), 0, "done", true);
        Loop(soundHelper.Get(), "done");
    }
    else
        Play(Animator.Get(), 0, "undone", true);
    // The collider's disabled state is applied again from the saved flag, so a finished shower
    // stays closed after a load.
    if (_maskCleaned)
        Enable(Collider.Get(), false);
}

void Bamboo::OnMouseClick()
{
    // Once the puzzle is solved a tap no longer activates the object. The flag is set before the
    // base class handles the click.
    Active = !_puzzleSolved;
    InteractableObject::OnMouseClick();
}

void Bamboo::OnUse()
{
    UntilComplete(CharacterUtils::GetCurrentAnimator(), this, [this](engine::TrackEntry* e) {
        // Completions of other animations return false, so the callback goes on waiting; the panel
        // opens only once "modal" has ended.
        if (!IsBodyAnimation(e, "modal"))
            return false;
        SetActive(Minigame.Get(), true);
        Loop(soundHelper.Get(), "bg");
        Volume(soundHelper.Get(), "bg", 0.5f);
        return true;
    });
    Call("modal", true);
    Loop(soundHelper.Get(), "music");
    Volume(soundHelper.Get(), "music", 0.5f);
    // The music of MainSound goes down to 0 as the panel's own rises to 0.5; CloseModal reverses
    // this.
    Volume(MainSound.Get(), "music", 0.0f);
}

// Reached from the panel's OnDisable, so it runs after a win as well as after a plain close. The
// panel's loops are turned down to 0 here, not stopped.
void Bamboo::CloseModal()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    if (p->CurrentPlayerState() != PlayerState::CubeHead)
        Call("modal_out", true);
    Volume(soundHelper.Get(), "music", 0.0f);
    Volume(soundHelper.Get(), "bg", 0.0f);
    Volume(MainSound.Get(), "music", 0.5f);
}

void Bamboo::MinigameSolved()
{
    _puzzleSolved = true;
    Play(Animator.Get(), 0, "done", true);
    Sound(soundHelper.Get(), "win");
    Loop(soundHelper.Get(), "done");
}

bool Bamboo::OnDropObject(InventoryObjectRef obj)
{
    // Decided anew for every drop: the water must be running and the item must be the dirty mask.
    // The null test comes before Key is read.
    DropActive = _puzzleSolved && obj && obj->Key == "DirtyMask";
    return InteractableObject::OnDropObject(obj);
}

void Bamboo::OnDropReached(InventoryObjectRef obj)
{
    // The item is kept because it is destroyed only when the wash animation ends, long after this
    // call has returned.
    _toDestroy = obj;
    EffectsPool* pool = EffectsPool::Instance();
    ::Effect* effect = pool ? pool->GetEffect(EffectType::Mask) : nullptr;
    SaveHelper63* helper = SaveHelper.Get();
    if (!helper)
        engine::Log::Error("Bamboo: no SaveHelper63 is set on " + GetGameObject()->Name());
    if (helper)
        helper->MaskOn = false;
    // Without a mask effect, or when IsCube() holds, there is no "mask_off" animation to wait for,
    // so washing starts at once. Past this block effect is set, and therefore pool is too.
    if (!effect || IsCube())
    {
        if (effect)
        {
            effect->End();
            pool->HardResetEffects();
        }
        Wash();
        return;
    }
    // The global block lasts until "mask_off" completes; the callback must release it before it
    // starts the wash.
    SetGlobalBlocked(true);
    pool->RemoveEffect(effect);
    UntilComplete(CharacterUtils::GetCurrentAnimator(), this, [this](engine::TrackEntry* e) {
        if (!IsBodyAnimation(e, "mask_off"))
            return false;
        SetGlobalBlocked(false);
        Wash();
        return true;
    });
}

void Bamboo::Wash()
{
    Call("wash_mask", true);
    UntilComplete(CharacterUtils::GetCurrentAnimator(), this, [this](engine::TrackEntry* e) {
        if (!IsBodyAnimation(e, "wash_mask"))
            return false;
        // The dirty item goes and the clean one arrives in the same callback, so the swap happens
        // only after "wash_mask" has finished.
        if (_toDestroy)
            _toDestroy->Destroy();
        _toDestroy = nullptr;
        _maskCleaned = true;
        PlayerCharacter* p = PlayerCharacter::Instance();
        if (p && p->PlayerInventory && ToAdd)
            p->PlayerInventory->AddObjectToInventory(ToAdd, false);
        else if (!ToAdd)
            engine::Log::Error("Bamboo: no clean mask item is set on " + GetGameObject()->Name());
        Enable(Collider.Get(), false);
        return true;
    });
}

} // namespace location6
