/*
 * Flies a dragonfly between two x limits from Update and lets animation callbacks drive the rest.
 * At a limit Turn mirrors the scale, reverses Speed, re-arms the collider and prepares a hidden
 * stick if there is none. A hit starts the "hit" animation, and an animation event drops the stick
 * through OnEvent. With BridgeStep set, the turn at the right limit plays a building animation
 * instead, and _bridgePlaying holds Update still until OnComplete puts the dragonfly back into
 * flight.
 */
#include "locations/location6/Dragonfly.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "locations/location6/BridgePart.h"
#include "locations/location6/BridgePartsAdjuster.h"
#include "locations/location6/Helpers.h"
#include "persistence/save/SaveLoadMenu.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Dragonfly, "InteractableObjects.Location6.Dragonfly")
{
    // Before the player's start-up, whose first checkpoint holds `_startY`.
    builder.ExecutionOrder(-1);
    builder.Field("Transform", &Dragonfly::Transform).DontSave();
    builder.Field("Animator", &Dragonfly::Animator).DontSave();
    builder.Field("soundHelper", &Dragonfly::soundHelper).DontSave();
    builder.Field("Collider", &Dragonfly::Collider).DontSave();
    builder.Field("Speed", &Dragonfly::Speed);
    builder.Field("MinX", &Dragonfly::MinX);
    builder.Field("MaxX", &Dragonfly::MaxX);
    builder.Field("BridgePartPosition", &Dragonfly::BridgePartPosition).DontSave();
    builder.Field("BridgePartPrefab", &Dragonfly::BridgePartPrefab).DontSave();
    builder.Field("ToDrop", &Dragonfly::ToDrop).DontSave();
    builder.Field("BridgePartsAdjusterLeft", &Dragonfly::BridgePartsAdjusterLeft).DontSave();
    builder.Field("BridgePartsAdjusterRight", &Dragonfly::BridgePartsAdjusterRight).DontSave();
    builder.Field("BridgeStep", &Dragonfly::BridgeStep);
    builder.Field("Active", &Dragonfly::Active);
    builder.Private("_bridgePlaying", &Dragonfly::_bridgePlaying);
    builder.Private("firstfly", &Dragonfly::firstfly);
    builder.Private("_startY", &Dragonfly::_startY);
}

namespace
{

void SetObjectActive(const engine::Handle<BridgePart>& part, bool on)
{
    if (BridgePart* p = part.Get())
        p->GetGameObject()->SetActive(on);
}

} // namespace

engine::Transform* Dragonfly::Moved() const { return Transform.Get() ? Transform.Get() : GetTransform(); }

// The exact compare relies on Turn just negating x, so a scale of 1 alternates between 1 and -1;
// another magnitude would count as flipped.
bool Dragonfly::Unflipped() const { return Moved()->localScale().x == 1.0f; }

void Dragonfly::FlySound()
{
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundEvent("fly", true, 0, 2);
}

void Dragonfly::Start()
{
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
    {
        // The callbacks hold a handle instead of `this`, so one that fires after the dragonfly is
        // gone does nothing.
        engine::Handle<Dragonfly> self(this);
        a->GetAnimationState()->OnComplete.Add([self](engine::TrackEntry* e) {
            if (Dragonfly* d = self.Get())
                d->OnComplete(e);
        });
        a->GetAnimationState()->OnEvent.Add([self](engine::TrackEntry* e, const engine::SkeletonEvent& ev) {
            if (Dragonfly* d = self.Get())
                d->OnEvent(e, ev);
        });
    }
    // OnComplete returns the dragonfly to this height after a building animation, for which
    // Relocate moves it to y 0.
    _startY = Moved()->position().y;
    Play(Animator.Get(), 0, Unflipped() ? "fly" : "fly_flipped_stick", true);
    SetObjectActive(ToDrop, false);
}

void Dragonfly::OnEnable() { firstfly = true; }

void Dragonfly::Update()
{
    if (!Active || _bridgePlaying)
        return;
    // A restore holds the screen black until it ends; flying on meanwhile would leave the
    // dragonfly off its saved spot when play resumes.
    if (const SaveLoadMenu* saves = SaveLoadMenu::Instance(); saves && saves->Loading)
        return;
    engine::Transform* t = Moved();
    // The minus sign makes a positive Speed fly left, towards MinX, while the transform is
    // unrotated. With Speed 2 and a 0.5 s frame x drops by 1.
    t->SetPosition(t->position() - t->TransformDirection({1.0f, 0.0f, 0.0f}) * (Speed * engine::Time::deltaTime()));
    if (firstfly)
    {
        FlySound();
        firstfly = false;
    }
    const float x = t->position().x;
    // The sign of Speed matters because the dragonfly can still be outside the limit after a turn:
    // with MinX -10, x -10.2 and Speed now -1 it flies on inwards instead of turning again.
    if ((x < MinX && Speed > 0.0f) || (x > MaxX && Speed < 0.0f))
        Turn();
}

void Dragonfly::Turn()
{
    engine::Transform* t = Moved();
    FlySound();
    const engine::Vector3 s = t->localScale();
    t->SetLocalScale({-s.x, s.y, s.z});
    // Negative Speed means the right limit. This branch returns before Speed is reversed or a
    // stick is made; OnComplete finishes the job.
    if (BridgeStep > 0 && Speed < 0.0f)
    {
        _bridgePlaying = true;
        if (engine::TrackEntry* e = Play(Animator.Get(), 0, "building_bridge_part_" + std::to_string(BridgeStep), false))
            e->SetMixDuration(0.0f);
        Sound(soundHelper.Get(), "bridge_" + std::to_string(BridgeStep));
        StartRoutine("Relocate", Relocate());
        return;
    }
    Speed = -Speed;
    // Undoes the disabling in OnTriggerEnter2D, so a dragonfly that was hit can be hit again after
    // its turn.
    Enable(Collider.Get(), true);
    // A stick still carried is kept; a new one is made after a drop or when there was none yet.
    if (!ToDrop.Get() && !BridgePartPrefab.empty())
    {
        engine::GameObject* stick = engine::Engine::Current().Scenes().Instantiate(BridgePartPrefab, t);
        if (stick)
        {
            stick->GetTransform()->SetPosition(t->TransformPoint(BridgePartPosition));
            stick->GetTransform()->SetRotation(engine::Quaternion::Identity());
            ToDrop = stick->GetComponent<BridgePart>();
            if (!ToDrop.Get())
                engine::Log::Error("Dragonfly: the stick template " + BridgePartPrefab + " has no BridgePart");
            stick->SetActive(false);
        }
    }
    if (engine::TrackEntry* e = Play(Animator.Get(), 0, Unflipped() ? "fly" : "fly_flipped_stick", true))
        e->SetMixDuration(0.0f);
}

// Moves to the origin two frames into the building animation. Update stands still meanwhile, so
// the flight does not shift it from there.
engine::Routine Dragonfly::Relocate()
{
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    Moved()->SetPosition({0, 0, 0});
}

void Dragonfly::OnTriggerEnter2D(engine::Collider2D* other)
{
    if (!other)
        return;
    // The dragonfly's own stick must not count as a shot.
    if ((ToDrop.Get() && other->GetTransform() == ToDrop->GetTransform()) || other->GetGameObject()->Tag() == "IgnoreInput")
        return;
    // Off until the next ordinary turn, so a second shot cannot restart the hit.
    Enable(Collider.Get(), false);
    Play(Animator.Get(), 0, "hit", false);
    Sound(soundHelper.Get(), "hit");
}

void Dragonfly::OnEvent(engine::TrackEntry*, const engine::SkeletonEvent& e)
{
    if (e.Name().find("bolno") == std::string::npos)
        return;
    BridgePart* part = ToDrop.Get();
    // No stick to drop (none made yet, or already dropped): nothing falls.
    if (!part)
        return;
    engine::SkeletonAnimation* a = Animator.Get();
    engine::Bone* bone = a ? a->FindBone("stick") : nullptr;
    engine::Transform* pt = part->GetTransform();
    // The part takes the bone's place before it is shown, so it does not flash up elsewhere. A
    // bone at 90 degrees gives a part rotation of 0.
    if (bone)
    {
        pt->SetPosition(a->SkeletonToWorld(bone->WorldPosition()));
        pt->SetRotation(engine::Quaternion::Euler(0, 0, bone->WorldRotationX() - 90.0f));
    }
    part->GetGameObject()->SetActive(true);
    part->Drop(Unflipped());
    BridgePartsAdjuster* bank =
        Moved()->localPosition().x > 0.0f ? BridgePartsAdjusterRight.Get() : BridgePartsAdjusterLeft.Get();
    if (bank)
        bank->RegisterPart(part);
    // Clearing the handle lets the next turn make a new stick and keeps a second event from
    // dropping this one again.
    ToDrop = nullptr;
}

void Dragonfly::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == "hit")
    {
        Play(Animator.Get(), 0, "fly_2", true);
        return;
    }
    if (name.find("build") == std::string::npos)
        return;
    _bridgePlaying = false;
    // Being 20 units beyond the left limit with Speed made positive below, the next flying Update
    // calls Turn at once, which sends the dragonfly in rightwards. With MinX -10 it starts from x
    // -30.
    Moved()->SetPosition({MinX - 20.0f, _startY, 0.0f});
    if (engine::TrackEntry* e = Play(Animator.Get(), 0, "fly_flipped_stick", true))
        e->SetMixDuration(0.0f);
    Speed = std::abs(Speed);
    if (BridgeStep == 2)
        if (PlayerCharacter* p = PlayerCharacter::Instance())
        {
            p->TimeForCutsceneToComplete = 0.0f;
            p->SetTransition(Transition::PlayerIdle);
            SetGlobalBlocked(false);
        }
    // Cleared last, because the test for step 2 above still needs it.
    BridgeStep = 0;
}

} // namespace location6
