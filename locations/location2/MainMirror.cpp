/*
 * Takes a mirror through three stages. Until it is fixed, it moves shards from the inventory into
 * the glass panel; after FixMirror, Update makes a reflection follow the player's position and
 * animation; then the cube may start Fight, a timed scene against that reflection. The saved flags
 * _mirrorFixed and _playerWon select the stage, and CheckoutSave turns them back into scene state
 * on load. Update and Fight drive the same reflection objects, so _wrestling keeps Update out
 * while Fight runs. Start has to come before Fight, because it records the step clips that Fight
 * puts back.
 */
#include "locations/location2/MainMirror.h"

#include <algorithm>
#include <cmath>

#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "core/effects/Effect.h"
#include "core/effects/EffectsPool.h"
#include "core/input/InputController.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location2/GlassMinigame.h"
#include "locations/location2/Hellium.h"
#include "locations/location2/Players.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

// The shard count, _minXOffset, _mirrorFixed and _playerWon go into a save; the scene references
// and tuning values do not. _wrestling is left out as well, so a loaded mirror starts outside the
// fight.
ENGINE_DEFINE_CLASS(MainMirror, "InteractableObjects.Location2.MainMirror")
{
    using M = MainMirror;
    builder.Field("MirrorPartsInserted", &M::MirrorPartsInserted);
    builder.Field("GlassMinigame", &M::GlassMinigame).DontSave();
    builder.Field("InventoryObjectToGive", &M::InventoryObjectToGive).DontSave();
    builder.Field("AnimatorPyramidHead", &M::AnimatorPyramidHead).DontSave();
    builder.Field("AnimatorGirlCopy", &M::AnimatorGirlCopy).DontSave();
    builder.Field("MapToWatch", &M::MapToWatch).DontSave();
    builder.Field("Hellium", &M::Hellium).DontSave();
    builder.Field("EdgeToWatch", &M::EdgeToWatch).DontSave();
    builder.Field("TToWatch", &M::TToWatch).DontSave();
    builder.Field("ToActivateOnMirror", &M::ToActivateOnMirror).DontSave();
    builder.Field("PyramidTransform", &M::PyramidTransform).DontSave();
    builder.Field("GirlCopyTransform", &M::GirlCopyTransform).DontSave();
    builder.Field("PositionCentered", &M::PositionCentered).DontSave();
    builder.Field("MaxXOffset", &M::MaxXOffset).DontSave();
    builder.Field("Crack", &M::Crack).DontSave();
    builder.Field("ShakeCurve", &M::ShakeCurve).DontSave();
    builder.Field("CameraInCurve", &M::CameraInCurve).DontSave();
    builder.Field("UIToActivateOnCompletion", &M::UIToActivateOnCompletion).DontSave();
    builder.Field("UIToActivateOnCompletion2", &M::UIToActivateOnCompletion2).DontSave();
    builder.Field("UIToDeactivateOnCompletion", &M::UIToDeactivateOnCompletion).DontSave();
    builder.Field("UIToActivateOnCompletionWinFight", &M::UIToActivateOnCompletionWinFight).DontSave();
    builder.Field("UIToDeactivateOnCompletionWinFight", &M::UIToDeactivateOnCompletionWinFight).DontSave();
    builder.Field("SoundHelper", &M::SoundHelper).DontSave();
    builder.Private("_minXOffset", &M::_minXOffset);
    builder.Private("_mirrorFixed", &M::_mirrorFixed);
    builder.Private("_playerWon", &M::_playerWon);
    builder.Private("_wrestling", &M::_wrestling).DontSave();
    builder.Method("FixMirror", &M::FixMirror);
}

namespace
{
// Matched as a substring, so a key such as "Mirror2" counts as a shard too.
constexpr const char* kShardKey = "Mirror";
// World x at which the cube's reflection changes depth; see ReflectCube.
constexpr float kDepthBoundary = 124.7f;
const char* const kStepNames[4] = {"step_outdoor1", "step_outdoor2", "step_outdoor3", "step_outdoor4"};

void SetActive(engine::GameObject* o, bool on)
{
    if (o)
        o->SetActive(on);
}

// Passes null through, so its result can go straight to SetActive, which ignores null.
engine::GameObject* ObjectOf(engine::Component* c) { return c ? c->GetGameObject() : nullptr; }

// Zero counts as positive, so two scales can be compared by side without a third case.
float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// Returns how many effects in the pool are still alive, of whatever type, and reports two types
// through the flags. The flags are cleared first, so they are valid even when there is no pool and
// the result is 0.
int ActiveEffects(bool* glove, bool* whistle)
{
    *glove = *whistle = false;
    EffectsPool* pool = EffectsPool::Instance();
    if (!pool || !pool->Effects)
        return 0;
    int n = 0;
    for (const engine::Handle<Effect>& h : pool->Effects.Items())
        if (const Effect* e = h.Get())
        {
            ++n;
            *glove |= e->TypeOfEffect == EffectType::Glove;
            *whistle |= e->TypeOfEffect == EffectType::WhistleBigger;
        }
    return n;
}

bool GloveActive()
{
    bool glove = false, whistle = false;
    ActiveEffects(&glove, &whistle);
    return glove;
}

void HardReset()
{
    if (EffectsPool* pool = EffectsPool::Instance())
        pool->HardResetEffects();
}

// Waits while the skeleton's track 0 still plays that animation short of its end.
engine::Routine PlayThrough(engine::Handle<engine::SkeletonAnimation> skeleton, std::string animation)
{
    for (;;)
    {
        // The handle is resolved again each frame because the skeleton may be gone after a wait. A
        // lost skeleton, an empty track or a different animation also ends the wait, so the caller
        // cannot hang here.
        engine::SkeletonAnimation* s = skeleton.Get();
        engine::TrackEntry* e = s && s->GetAnimationState() ? s->GetAnimationState()->GetCurrent(0) : nullptr;
        if (!e || e->AnimationName() != animation || e->TrackTime() > e->AnimationDuration())
            co_return;
        co_await engine::NextFrame();
    }
}

// Destroys the inventory items whose key contains one of the keys or, with contains false, equals
// one. The count is added to *counted without resetting it, so the caller has to start it at zero.
void DestroyItems(const std::vector<std::string>& keys, bool contains, int* counted = nullptr)
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p || !p->PlayerInventory)
        return;
    // The array is copied first: Destroy compacts the inventory.
    const std::vector<InventoryObjectRef> items(p->PlayerInventory->InventoryObjects.begin(),
                                                p->PlayerInventory->InventoryObjects.end());
    for (const InventoryObjectRef& item : items)
    {
        if (!item)
            continue;
        const bool hit = std::any_of(keys.begin(), keys.end(), [&](const std::string& k) {
            return contains ? item->Key.find(k) != std::string::npos : item->Key == k;
        });
        if (!hit)
            continue;
        if (counted)
            ++*counted;
        item->Destroy();
    }
}
} // namespace

// Reflects p about the centre c as 2c - p, then keeps the result between the two offsets. With c =
// 10, _minXOffset = -2 and MaxXOffset = 1, a player at 9.5 gives 10.5, while one at 13 gives 7,
// which is raised to 8. The inner max keeps the upper bound from falling below the lower one, for
// which std::clamp has no defined result.
float MainMirror::ReflectionX(float p) const
{
    const float c = PositionCentered ? PositionCentered->position().x : 0.0f;
    return std::clamp(2.0f * c - p, c + _minXOffset, std::max(c + _minXOffset, c + MaxXOffset));
}

// Taken from the designer's transforms as soon as the mirror exists, so that a checkpoint taken
// before its first frame already holds the value a restored mirror computes.
void MainMirror::MeasureMinOffset()
{
    if (GirlCopyTransform && PositionCentered)
        _minXOffset = GirlCopyTransform->position().x - PositionCentered->position().x;
}

void MainMirror::Awake()
{
    InteractableObject::Awake();
    MeasureMinOffset();
}

void MainMirror::Start()
{
    InteractableObject::Start();
    // Has to happen before the first Update with a fixed mirror, because ReflectGirl moves the
    // very transform that is measured here.
    MeasureMinOffset();
    // Both reflections start hidden, and ReflectCube or ReflectGirl shows the one that fits the
    // player's current shape. Where no root transform is set, the animator's own object is hidden
    // instead.
    SetActive(ObjectOf(PyramidTransform ? static_cast<engine::Component*>(PyramidTransform.Get()) : AnimatorPyramidHead.Get()),
              false);
    SetActive(ObjectOf(GirlCopyTransform ? static_cast<engine::Component*>(GirlCopyTransform.Get()) : AnimatorGirlCopy.Get()),
              false);
    CheckoutSave();
    PlayerCharacter* p = PlayerCharacter::Instance();
    SoundHelperObject* cubeSounds = p ? p->CubeSoundObject.Get() : nullptr;
    bool missing = false;
    for (int i = 0; i < 4; ++i)
    {
        // Cleared first, so a clip that is not found stays null and RestoreSteps skips it.
        _steps[i] = nullptr;
        if (cubeSounds && !cubeSounds->StringToAudioClipDictionary.TryGetValue(kStepNames[i], _steps[i]))
            missing = true;
    }
    // The fight puts these clips back; one that is not there is left alone.
    if (missing)
        engine::Log::Warning("MainMirror \"" + GetGameObject()->Name() +
                             "\": the cube's sound table lacks some of step_outdoor1..4; the fight keeps what exists");
}

// Rebuilds what the saved flags imply. The mirror object and the crack are simply switched on, and
// the break goes through LoadBreak instead of the Break used in Fight.
void MainMirror::CheckoutSave()
{
    if (_mirrorFixed)
        SetActive(ToActivateOnMirror.Get(), true);
    if (_playerWon)
    {
        SetActive(Crack.Get(), true);
        if (location2::Hellium* h = Hellium.Get())
            h->LoadBreak();
    }
}

void MainMirror::OnMouseClick()
{
    // Decided anew on each click, before the base class handles it: a broken mirror is active for
    // either shape, a mended one just for the cube and just until it has won.
    Active = !_mirrorFixed || (PlayerIsCube() && !_playerWon);
    InteractableObject::OnMouseClick();
}

// Takes every shard the player carries at once, even if a single one was dropped on the mirror.
// The panel opens with no shards too, and it gets its new count before it is activated.
void MainMirror::InsertShardsAndOpen()
{
    int inserted = 0;
    DestroyItems({kShardKey}, true, &inserted);
    MirrorPartsInserted += inserted;
    if (glass::GlassMinigame* g = GlassMinigame.Get())
    {
        g->GlassPartsInserted += inserted;
        g->GetGameObject()->SetActive(true);
    }
}

void MainMirror::OnUse()
{
    if (_mirrorFixed)
    {
        StartRoutine("Fight", Fight());
        return;
    }
    InsertShardsAndOpen();
}

bool MainMirror::OnDropObject(InventoryObjectRef obj)
{
    // Remembers whether the dropped object is a shard, so that OnDropReached can act on it later
    // without looking at the object again. A null object counts as no shard.
    DropActive = obj && obj->Key.find(kShardKey) != std::string::npos;
    return InteractableObject::OnDropObject(obj);
}

void MainMirror::OnDropReached(InventoryObjectRef)
{
    if (DropActive)
        InsertShardsAndOpen();
}

// Setting _mirrorFixed starts the reflection in Update and makes OnUse lead to Fight instead of
// the glass panel.
void MainMirror::FixMirror()
{
    SetActive(UIToActivateOnCompletionWinFight.Get(), true);
    SetActive(UIToDeactivateOnCompletionWinFight.Get(), false);
    _mirrorFixed = true;
    SetActive(ToActivateOnMirror.Get(), true);
}

void MainMirror::Update()
{
    InteractableObject::Update();
    // Fight places and animates the reflection itself, so following the player here would
    // overwrite its poses.
    if (!_mirrorFixed || _wrestling || _playerWon)
        return;
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    const float r = ReflectionX(p->GetTransform()->position().x);
    CubeheadShell* cube = p->CubeHeadShell.Get();
    // An active cube shell means the player is the cube; otherwise the girl's reflection is used.
    if (cube && cube->GetGameObject()->ActiveSelf())
        ReflectCube(r);
    else
        ReflectGirl(r);
}

namespace
{
// Takes up the body's animation when its name changed and the reflection has it; true when it did.
bool FollowAnimation(engine::SkeletonAnimation* reflection, const PlayerShell* body)
{
    engine::TrackEntry* bodyEntry = body ? body->CurrentEntry() : nullptr;
    // An unchanged name leaves the reflection running on its own clock, so the time is copied just
    // when an animation is taken up.
    if (!reflection || !bodyEntry || PlayingOn(reflection) == bodyEntry->AnimationName())
        return false;
    const engine::SkeletonData* data = reflection->GetSkeletonData();
    // A body animation that the reflection's skeleton lacks is passed over, and the reflection
    // keeps playing what it had.
    if (!data || !data->HasAnimation(bodyEntry->AnimationName()))
        return false;
    // Starting at the body's track time keeps the two in step: a body 0.4 seconds into its walk
    // gets a reflection that also starts at 0.4.
    if (engine::TrackEntry* e = Play(reflection, bodyEntry->AnimationName(), bodyEntry->Loop()))
        e->SetTrackTime(bodyEntry->TrackTime());
    return true;
}
} // namespace

void MainMirror::ReflectCube(float r)
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    CubeheadShell* cube = p->CubeHeadShell.Get();
    engine::Transform* root = PyramidTransform.Get();
    if (!cube || !root)
        return;
    engine::Vector3 pos = root->position();
    pos.x = r;
    // The depth depends on the clamped reflection x, not on the player's x: at 124.6 the root goes
    // to z -4, at 124.7 to 1.236.
    pos.z = pos.x < kDepthBoundary ? -4.0f : 1.236f;
    root->SetPosition(pos);
    // The swap of reflections happens once, on the first frame after the player changed shape;
    // later frames find the root active.
    if (!root->GetGameObject()->ActiveSelf())
    {
        SetActive(ObjectOf(GirlCopyTransform.Get()), false);
        root->GetGameObject()->SetActive(true);
    }
    engine::SkeletonAnimation* reflection = AnimatorPyramidHead.Get();
    // The facing below is looked at just when a new animation has been taken up, so on other
    // frames the scale stays as it is.
    if (!FollowAnimation(reflection, cube))
        return;
    const float mine = reflection->GetTransform()->lossyScale().x;
    const float body = cube->GetTransform()->lossyScale().x;
    if (Sign(mine) != Sign(body))
        root->SetLocalScale({-reflection->GetTransform()->localScale().x, 1.0f, 1.0f});
}

void MainMirror::ReflectGirl(float r)
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    GirlShell* girl = p->GirlShell.Get();
    engine::Transform* root = GirlCopyTransform.Get();
    if (!girl || !root)
        return;
    engine::Vector3 pos = root->position();
    pos.x = r;
    root->SetPosition(pos);
    if (!root->GetGameObject()->ActiveSelf())
    {
        root->GetGameObject()->SetActive(true);
        SetActive(ObjectOf(PyramidTransform.Get()), false);
    }
    FollowAnimation(AnimatorGirlCopy.Get(), girl);
    // The negated x scale makes the copy face against the girl: her scale of 0.5 gives -0.5. This
    // is written on every call, so she can turn without changing her animation.
    root->SetLocalScale({-girl->GetTransform()->lossyScale().x, 0.5f, 1.0f});
}

// Writes back the clips that Start recorded in the cube's sound table. Names whose clip was
// missing then are left as they are.
void MainMirror::RestoreSteps()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    SoundHelperObject* cubeSounds = p ? p->CubeSoundObject.Get() : nullptr;
    if (!cubeSounds)
        return;
    for (int i = 0; i < 4; ++i)
        if (_steps[i])
            cubeSounds->StringToAudioClipDictionary.Set(kStepNames[i], _steps[i]);
}

// Plays the whole scene as one sequence of waits. Input is blocked at the start, and both ways out
// have to release it, the early return after a loss and the end after a win.
engine::Routine MainMirror::Fight()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    InputController* input = InputController::Instance();
    engine::SkeletonAnimation* reflection = AnimatorPyramidHead.Get();
    bool glove = false, whistle = false;
    ActiveEffects(&glove, &whistle);
    // Chosen once for the player's broadcasts, so start, go and lose use the same variant. The
    // reflection's animations ask for the glove again at each phase.
    const std::string suffix = glove && whistle ? "_glove_m" : glove ? "_glove" : whistle ? "_m" : "";
    auto reflect = [this](const std::string& name, bool loop = false) {
        return Play(AnimatorPyramidHead.Get(), name, loop);
    };
    const std::string prefix = "Location 2_3 - 15 - ";

    Usable = false;
    _wrestling = true;
    if (input)
        input->GlobalBlocked = true;
    BroadcastToPlayer("wrestling_start" + suffix);
    reflect(prefix + (GloveActive() ? "Arm-wrestling-01 - Start" : "Arm-wrestling-01 - Start_without_glove"));
    PlayClip(SoundHelper.Get(), "arm-wrestling_start");
    co_await engine::WaitForSeconds(0.933);

    BroadcastToPlayer("wrestling_go" + suffix);
    reflect(prefix + (GloveActive() ? "Arm-wrestling-02 - Fighting" : "Arm-wrestling-02 - Fighting_without_glove"));
    PlayClip(SoundHelper.Get(), "arm-wrestling_fighting");
    co_await engine::WaitForSeconds(3.4);

    // The result is decided here, 0.933 + 3.4 = 4.333 seconds after the start, from the effects
    // alive at this moment. Three of whatever type win and two lose, so an effect that ran out
    // during the fight no longer helps. The call also refreshes glove for the losing animation.
    if (ActiveEffects(&glove, &whistle) < 3)
    {
        BroadcastToPlayer("wrestling_lose" + suffix);
        reflect(glove ? "Arm-wrestling-03 - CUBEHEAD loses with glove" : "Arm-wrestling-03 - CUBEHEAD loses without glove");
        PlayClip(SoundHelper.Get(), "arm-wrestling_lose");
        co_await engine::WaitForSeconds(2.0333);
        // Undoes everything the start has set, so the cube can try again.
        _wrestling = false;
        Usable = true;
        if (input)
            input->GlobalBlocked = false;
        co_return;
    }

    // The player stays in the cutscene state until SetTransition near the end of the routine.
    if (p)
        p->SetCutsceneState(50.0f, true);
    BroadcastToPlayer("wrestling_win");
    reflect("Arm-wrestling-04 - CUBEHEAD wins");
    PlayClip(SoundHelper.Get(), "arm-wrestling_win");
    SetActive(UIToActivateOnCompletion.Get(), true);
    SetActive(UIToActivateOnCompletion2.Get(), true);
    SetActive(UIToDeactivateOnCompletion.Get(), false);
    if (HintWindowController* hints = HintWindowController::Instance())
        hints->NewMessage();
    co_await engine::WaitForSeconds(3.0);

    reflect("Arm-wrestling-05 - Giving the belt");
    if (engine::Transform* root = PyramidTransform.Get())
    {
        // Brings the reflection to one fixed depth for handing over the item, whichever of the two
        // depths ReflectCube had given it.
        engine::Vector3 pos = root->position();
        pos.z = 1.2f;
        root->SetPosition(pos);
    }
    co_await engine::WaitForSeconds(5.3);

    PlayClip(SoundHelper.Get(), "arm-wrestling_belt");
    BroadcastToPlayer("wrestling_take");
    if (p && p->PlayerInventory && InventoryObjectToGive)
        p->PlayerInventory->AddObjectToInventory(InventoryObjectToGive, false);
    reflect("Arm-wrestling-05 - Idle_wo_eye");
    co_await engine::WaitForSeconds(3.2);

    if (engine::Skeleton* k = reflection ? reflection->GetSkeleton() : nullptr)
        k->SetSkin("default");
    if (p)
        p->AnimationCall.Invoke("idle", false, 0.0f);
    PlayClip(SoundHelper.Get(), "cube_from_mirror");
    co_await engine::WaitForSeconds(2.6);

    const std::string reverse = "Arm-wrestling-05 - Giving the belt_reverse";
    Play(reflection, reverse, false, 0.0f);
    if (CubeheadShell* cube = p ? p->CubeHeadShell.Get() : nullptr)
        if (engine::Skeleton* k = cube->Animator ? cube->Animator->GetSkeleton() : nullptr)
            k->SetSkin("no_muscles");
    PlayClip(SoundHelper.Get(), "debaff_muscles");
    // The effects are reset before the clips are restored, so the recorded step sounds are the
    // last ones written to the table.
    HardReset();
    RestoreSteps();
    // Exact keys this time: an item called "Glove2" would stay in the inventory.
    DestroyItems({"Glove", "Book"}, false);
    co_await PlayThrough(AnimatorPyramidHead, reverse);

    reflect("03 - turn_around");
    co_await PlayThrough(AnimatorPyramidHead, "03 - turn_around");

    const float c = PositionCentered ? PositionCentered->position().x : 0.0f;
    const engine::Vector3 centre = PositionCentered ? PositionCentered->position() : engine::Vector3();
    engine::Transform* root = PyramidTransform.Get();
    if (root)
    {
        // Turns the reflection round for the walk once the turning animation has ended; the sign
        // is flipped, so the size is kept.
        engine::Vector3 s = root->localScale();
        s.x = -s.x;
        root->SetLocalScale(s);
    }
    reflect("02 - walk(long)", true);
    // Zero stands for no listener, and the removal after the walk checks for it.
    uint64_t steps = 0;
    if (reflection && reflection->GetAnimationState())
        steps = reflection->GetAnimationState()->OnEvent.Add([](engine::TrackEntry*, const engine::SkeletonEvent& e) {
            // The player is looked up at each step event instead of being captured, so the
            // callback holds no pointer that could outlive its object.
            PlayerCharacter* pc = PlayerCharacter::Instance();
            CubeheadShell* cube = pc ? pc->CubeHeadShell.Get() : nullptr;
            if (e.data && e.Name() == "STEP" && cube && cube->SoundHelper)
                cube->SoundHelper->OnSoundEvent("step_home", true, 1, 4);
        });
    for (float t = 0.0f; t < 1.75f;)
    {
        t += engine::Time::deltaTime();
        // Walks from the lower offset to the upper one in 1.75 seconds, at the centre's height and
        // depth. With c = 10 and offsets -2 and 1, the reflection is at 8 + 0.5 * 3 = 9.5 after
        // 0.875 seconds.
        if (engine::Transform* r = PyramidTransform.Get())
            r->SetPosition({engine::Mathf::Lerp(c + _minXOffset, c + MaxXOffset, t / 1.75f), centre.y, centre.z});
        co_await engine::WaitForEndOfFrame();
    }
    if (engine::SkeletonAnimation* r = AnimatorPyramidHead.Get(); r && r->GetAnimationState() && steps)
        r->GetAnimationState()->OnEvent.Remove(steps);
    // Runs beside this routine for 0.65 seconds, so the break 0.2 seconds later falls inside the
    // shake, and the shake is over before the player is released.
    StartRoutine("Shake", Shake());
    SetActive(Crack.Get(), true);
    co_await engine::WaitForSeconds(0.2);

    if (location2::Hellium* h = Hellium.Get())
        h->Break();
    co_await engine::WaitForSeconds(1.0);

    if (p)
        p->SetTransition(Transition::PlayerIdle);
    BroadcastToPlayer("debaff");
    PlayClip(SoundHelper.Get(), "debaff");
    HardReset();
    // Set before input is released, so a click that comes at once already finds the mirror
    // inactive.
    _playerWon = true;
    if (input)
        input->GlobalBlocked = false;
}

engine::Routine MainMirror::Shake()
{
    engine::Camera* camera = engine::Camera::main();
    if (!camera)
        co_return;
    // Each frame's offset is worked out from this starting position and size, so the movement does
    // not add up over time.
    const engine::Vector3 origin = camera->GetTransform()->position();
    const float size = camera->orthographicSize;
    constexpr float kTime = 0.65f;
    for (float t = 0.0f; t < kTime;)
    {
        t += engine::Time::deltaTime();
        if (engine::Camera* cam = engine::Camera::main())
        {
            cam->orthographicSize = size * CameraInCurve.Evaluate(t / kTime);
            cam->GetTransform()->SetPosition(origin + engine::Vector3(0.0f, 1.0f, 0.0f) * (ShakeCurve.Evaluate(t / kTime) * 1.5f));
        }
        co_await engine::WaitForEndOfFrame();
    }
    // Just the position is put back. The zoom keeps the last value of CameraInCurve, so the curve
    // has to end at 1 for the view to return to its old size.
    if (engine::Camera* cam = engine::Camera::main())
        cam->GetTransform()->SetPosition(origin);
}

} // namespace location2
