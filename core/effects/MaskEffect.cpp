/*
 * Puts the mask's attachments on the player's two skeletons and keeps the location's worn flag in
 * step. For the girl, animation events time the change, and the flag brings the mask back in
 * Start. For the cube head a timed routine shows it, and the end of the animation removes the
 * effect through the pool. The shells' OnPuff callbacks switch the attachments when the player
 * changes body. At most one one-shot listener is kept at a time, with its token, skeleton and kind
 * stored for removal.
 */
#include "core/effects/MaskEffect.h"

#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "core/character/PlayerCharacter.h"
#include "core/effects/EffectsPool.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonAnimation.h"

ENGINE_DEFINE_CLASS(MaskEffect, "MaskEffect") { builder.Field("SaveHelper", &MaskEffect::SaveHelper); }

namespace
{
struct Part
{
    const char* slot;
    const char* attachment;
};
// The order is the saved index: for the eyes 0 is dragoneyes, 1 glasses and 2 eyes. Reordering a
// row changes what an existing index shows.
constexpr Part kEyes[] = {{"dragoneyes2", "dragoneyes"}, {"glasses2", "glasses"}, {"eyes2", "eyes"}};
constexpr Part kFace[] = {{"morda2", "morda"}, {"antigas2", "antigas"}, {"nose2", "nose"}};
constexpr Part kBody{"maskbody2", "maskbody"};
constexpr Part kDirt{"dirt2", "dirt"};

engine::SkeletonComponent* SkeletonOf(PlayerShell* body) { return body ? body->Animator.Get() : nullptr; }

// Eyes or face: the chosen part on or off; -1 empties all three; other values leave them alone.
void SetParts(engine::Skeleton& s, const Part (&parts)[3], int index, bool on)
{
    if (index == -1)
    {
        for (const Part& p : parts)
            s.SetAttachment(p.slot, "");
        return;
    }
    // Touches only the chosen slot. Index 1 of kEyes with on set puts "glasses" into "glasses2"
    // and leaves the other two slots as they were.
    if (index >= 0 && index < 3)
        s.SetAttachment(parts[index].slot, on ? parts[index].attachment : "");
}

bool HoldsDirtyMask()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p || !p->PlayerInventory)
        return false;
    for (auto& item : p->PlayerInventory->InventoryObjects)
        if (item && item->Key == "DirtyMask")
            return true;
    return false;
}

// Any state other than CubeHead counts as the girl. The casts give both branches the common base
// type.
PlayerShell* CurrentBody()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return nullptr;
    return p->CurrentPlayerState() == PlayerState::CubeHead ? static_cast<PlayerShell*>(p->CubeHeadShell.Get())
                                                             : static_cast<PlayerShell*>(p->GirlShell.Get());
}
} // namespace

MaskSaveState* MaskEffect::State() const
{
    // An assigned SaveHelper that implements MaskSaveState wins. Otherwise the open scenes are
    // searched, and since the result is not cached, each call repeats the search.
    if (auto* state = dynamic_cast<MaskSaveState*>(SaveHelper.Get()))
        return state;
    for (engine::Scene* scene : engine::SceneManager::Get().AllScenes())
        for (engine::GameObject* root : scene->RootObjects())
            for (engine::Component* c : root->GetComponentsInChildren<engine::Component>(true))
                if (auto* state = dynamic_cast<MaskSaveState*>(c); state && !c->IsDestroyPending())
                    return state;
    return nullptr;
}

bool MaskEffect::PoolHasEffects() const
{
    EffectsPool* pool = EffectsPool::Instance();
    return pool && pool->HasActiveEffects();
}

void MaskEffect::Awake()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    _girl = p->GirlShell.Get();
    _cube = p->CubeHeadShell.Get();
    // The callbacks hold a handle, not this, so one that fires after the effect is destroyed finds
    // null and does nothing.
    engine::Handle<MaskEffect> self = this;
    // The cube head has vanished: the girl arrives, wearing the mask when effects are on.
    if (PlayerShell* cube = _cube.Get())
        _puffCube = cube->OnPuff.Add([self] {
            if (MaskEffect* m = self.Get(); m && m->PoolHasEffects())
                m->SetMaskState(true);
        });
    // The girl has vanished: the attachments come off, but the effect stays in the pool, so the
    // cube head's puff can put them back.
    if (PlayerShell* girl = _girl.Get())
        _puffGirl = girl->OnPuff.Add([self] {
            if (MaskEffect* m = self.Get(); m && m->PoolHasEffects())
                m->SetMaskState(false);
        });
}

void MaskEffect::Start()
{
    engine::SkeletonComponent* girlSkeleton = SkeletonOf(_girl.Get());
    if (engine::AnimationState* state = girlSkeleton ? girlSkeleton->GetAnimationState() : nullptr)
    {
        engine::Handle<MaskEffect> self = this;
        _timelineOn = girlSkeleton;
        // A cutscene can put the mask back on the girl.
        _timelineToken = state->OnEvent.Add([self](engine::TrackEntry*, const engine::SkeletonEvent& e) {
            if (MaskEffect* m = self.Get(); m && e.Name() == "TimelineMask" && m->PoolHasEffects())
                m->SetMaskState(true);
        });
    }
    MaskSaveState* state = State();
    if (!state)
        engine::Log::Info("MaskEffect: no holder of the mask's state in the open scenes; the mask is off");
    // The flag outlives the effect object, so a worn mask is listed again here without the
    // trying-on animation.
    if (state && state->MaskWorn())
        if (EffectsPool* pool = EffectsPool::Instance())
            pool->InstantlyAddEffect(this);
}

void MaskEffect::OnDestroy()
{
    // The shells hold these callbacks, so they must be removed through the stored tokens.
    if (PlayerShell* cube = _cube.Get())
        cube->OnPuff.Remove(_puffCube);
    if (PlayerShell* girl = _girl.Get())
        girl->OnPuff.Remove(_puffGirl);
    Unlisten(_timelineToken, _timelineOn, true);
    Unlisten(_onceToken, _onceOn, _onceIsEvent);
}

// A token belongs to the list that issued it, so events must tell the same kind as when it was
// added. Token and handle are cleared even if the skeleton is gone, which makes a second call do
// nothing.
void MaskEffect::Unlisten(uint64_t& token, engine::Handle<engine::SkeletonComponent>& on, bool events)
{
    engine::SkeletonComponent* skeleton = on.Get();
    if (token && skeleton && skeleton->GetAnimationState())
    {
        if (events)
            skeleton->GetAnimationState()->OnEvent.Remove(token);
        else
            skeleton->GetAnimationState()->OnComplete.Remove(token);
    }
    token = 0;
    on.Reset();
}

void MaskEffect::SetMaskState(bool on)
{
    engine::Log::Info(on ? " set state True" : " set state False");
    MaskSaveState* state = State();
    // Without a holder the index is -2, which SetParts ignores: the body still switches while eyes
    // and face stay as they are. A holder's -1 empties those slots instead.
    int eyes = state ? state->MaskEyesIndex() : -2;
    int face = state ? state->MaskFaceIndex() : -2;
    bool dirt = on && HoldsDirtyMask();
    // Both skeletons get the same parts whichever body is current. A shell without a skeleton is
    // skipped.
    for (PlayerShell* body : {_cube.Get(), _girl.Get()})
    {
        engine::SkeletonComponent* sk = SkeletonOf(body);
        engine::Skeleton* s = sk ? sk->GetSkeleton() : nullptr;
        if (!s)
            continue;
        s->SetAttachment(kBody.slot, on ? kBody.attachment : "");
        SetParts(*s, kEyes, eyes, on);
        SetParts(*s, kFace, face, on);
        s->SetAttachment(kDirt.slot, dirt ? kDirt.attachment : "");
    }
}

// Shows the mask from 2.7 to about 6.57 seconds after the start (2.7 + 3.866668).
engine::Routine MaskEffect::TryOn()
{
    co_await engine::WaitForSeconds(2.7f);
    SetMaskState(true);
    co_await engine::WaitForSeconds(3.866668f);
    SetMaskState(false);
}

engine::AnimationState* MaskEffect::ListenOnce(bool events)
{
    // The old listener goes first, as the fields below have room for one. The skeleton is
    // remembered because the current body may differ by the time of removal. The caller stores the
    // token.
    Unlisten(_onceToken, _onceOn, _onceIsEvent);
    engine::SkeletonComponent* sk = SkeletonOf(CurrentBody());
    engine::AnimationState* state = sk ? sk->GetAnimationState() : nullptr;
    if (state)
    {
        _onceOn = sk;
        _onceIsEvent = events;
    }
    return state;
}

void MaskEffect::ListenForCompletion()
{
    engine::AnimationState* state = ListenOnce(false);
    if (!state)
        return;
    engine::Handle<MaskEffect> self = this;
    // The cube head never keeps the mask: the first completion on track 0 takes it off.
    _onceToken = state->OnComplete.Add([self](engine::TrackEntry* entry) {
        MaskEffect* m = self.Get();
        if (!m || !entry || entry->TrackIndex() != 0)
            return;
        // Removing the listener may destroy this closure, so the code after it uses only the local
        // m. Completions on other tracks return earlier and leave the listener in place.
        m->Unlisten(m->_onceToken, m->_onceOn, false);
        if (EffectsPool* pool = EffectsPool::Instance())
            pool->RemoveEffect(m);
    });
}

void MaskEffect::ListenForEvent(const std::string& name, bool show)
{
    engine::AnimationState* state = ListenOnce(true);
    if (!state)
        return;
    engine::Handle<MaskEffect> self = this;
    _onceToken = state->OnEvent.Add([self, name, show](engine::TrackEntry*, const engine::SkeletonEvent& e) {
        MaskEffect* m = self.Get();
        if (!m || e.Name() != name)
            return;
        // The captured show is read before Unlisten, which may destroy the closure holding it.
        m->SetMaskState(show);
        m->Unlisten(m->_onceToken, m->_onceOn, true);
    });
}

void MaskEffect::OnAdded()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    if (p->CurrentPlayerState() == PlayerState::CubeHead)
    {
        StartRoutine(TryOn());
        // Listens before the animation is requested, so a completion cannot slip by. The resulting
        // RemoveEffect leads to End. The worn flag is not set on this path.
        ListenForCompletion();
        p->AnimationCall.Invoke("mask_try", true, 0.0f);
        return;
    }
    ListenForEvent("mask on", true);
    p->AnimationCall.Invoke("mask_try", true, 0.0f);
    if (MaskSaveState* state = State())
        state->SetMaskWorn(true);
}

// With the cube head the effect is listed but stays hidden until OnPuff brings the girl.
void MaskEffect::OnAddedInstantly()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (p && p->CurrentPlayerState() == PlayerState::Girl)
        SetMaskState(true);
}

// The cube head loses the mask at once, while the girl keeps it until her animation raises "mask
// off". The worn flag drops immediately in both cases, and also without a player.
void MaskEffect::End()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (p && p->CurrentPlayerState() == PlayerState::CubeHead)
        SetMaskState(false);
    else if (p)
    {
        p->AnimationCall.Invoke("mask_off", true, 0.0f);
        ListenForEvent("mask off", false);
    }
    if (MaskSaveState* state = State())
        state->SetMaskWorn(false);
    // AddEffect does not zero the timer of a newly listed effect, so this reset lets the same
    // object be added again with its full length.
    EffectDuration = 0.0f;
}
