/*
 * Runs the singer through two states divided by _hatDropped. Before it, a use opens a bubble and
 * the first use also swaps the goal UI; after it, a use hands over the pot. TaskSolved sets the
 * flag, DropHat plays the animation, and its completion reaches OnComplete, which reports to the
 * cutscene and starts the happy song. Start rebuilds the same result from the saved flags without
 * replaying the drop, and Update holds the banjo at the music's sample position.
 */
#include "locations/location1_prime/Singer.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/BodyWaits.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Cutscene15.h"
#include "locations/location1_prime/Spine.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Singer, "Location1_.Singer")
{
    // After the camera's sound player has started the music it follows.
    builder.ExecutionOrder(1);
    builder.Field("Animator", &Singer::Animator).DontSave();
    builder.Field("SingerCollider", &Singer::SingerCollider).DontSave();
    builder.Field("VaseCollider", &Singer::VaseCollider).DontSave();
    builder.Field("House", &Singer::House).DontSave();
    builder.Field("InventoryObject", &Singer::InventoryObject).DontSave();
    builder.Field("BubbleBig", &Singer::BubbleBig).DontSave();
    builder.Field("UIToActivateOnCompletion", &Singer::UIToActivateOnCompletion).DontSave();
    builder.Field("UIToDeactivateOnCompletion", &Singer::UIToDeactivateOnCompletion).DontSave();
    builder.Field("SoundHelper", &Singer::SoundHelper).DontSave();
    builder.Field("CameraSoundHelper", &Singer::CameraSoundHelper).DontSave();
    builder.Field("Cutscene", &Singer::Cutscene).DontSave();
    builder.Private("_talked", &Singer::_talked);
    builder.Private("_hatDropped", &Singer::_hatDropped);
    builder.Private("_hatTaken", &Singer::_hatTaken);
    builder.Private("_restDepth", &Singer::_restDepth).DontSave();
    builder.Private("_houseRestDepth", &Singer::_houseRestDepth).DontSave();
}

namespace
{
// Both offsets apply to the authored depths: a singer resting at z 10 drops to 5.5, while a house
// at z 10 goes to 14, so the two move in opposite directions.
constexpr float kSingerDrop = 4.5f;
constexpr float kHouseDrop = 4.0f;

void SetDepth(engine::Transform* t, float z)
{
    if (!t)
        return;
    engine::Vector3 p = t->position();
    p.z = z;
    t->SetPosition(p);
}

void Enable(engine::Collider2D* c, bool on)
{
    if (c)
        c->SetEnabled(on);
}
} // namespace

void Singer::Awake()
{
    InteractableObject::Awake();
    _restDepth = GetTransform()->position().z;
    if (engine::Transform* h = House.Get())
        _houseRestDepth = h->position().z;
}

void Singer::Start()
{
    InteractableObject::Start();
    // Subscribed before any animation is set below, since both the return to the calm song and the
    // end of the hat drop rely on this callback.
    spine::OnComplete(Animator.Get(), this, &Singer::OnComplete);
    if (_hatDropped)
    {
        DroppedDepths();
        SingHappy();
        Enable(SingerCollider.Get(), false);
        if (_hatTaken)
        {
            // Must come after SingHappy, which turns the vase collider on; in the other order a
            // pot already taken could be clicked again after a load.
            Enable(VaseCollider.Get(), false);
            if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetSkeleton())
                a->GetSkeleton()->SetAttachment("Group 14", "");
        }
    }
    else
        spine::Set(Animator.Get(), 0, "sing_calm", true);
    if (SoundHelperObject* camera = CameraSoundHelper.Get())
        _audioMaster = camera->GetSourceByClipName("music");
}

// Sets absolute depths computed from the rest values, so running it again leaves the singer and
// the house where they are.
void Singer::DroppedDepths()
{
    SetDepth(GetTransform(), _restDepth - kSingerDrop);
    SetDepth(House.Get(), _houseRestDepth + kHouseDrop);
}

void Singer::SingHappy()
{
    spine::Set(Animator.Get(), 0, "sing_happy", true);
    calls::Loop(SoundHelper.Get(), "sing_happy", true);
    calls::Loop(SoundHelper.Get(), "banjo_music", true);
    // The banjo source is looked up after its loop has been requested, and until this handle is
    // filled Update has nothing to align.
    if (SoundHelperObject* s = SoundHelper.Get())
        _audioSlave = s->GetSourceByClipName("banjo_music");
    Enable(VaseCollider.Get(), true);
}

void Singer::Update()
{
    InteractableObject::Update();
    engine::AudioSource* master = _audioMaster.Get();
    engine::AudioSource* slave = _audioSlave.Get();
    // Copies the position every frame instead of once at the start, so the banjo can't drift from
    // the music: with the music at sample 44100, the banjo is set to 44100 too.
    if (_hatDropped && master && slave)
        slave->SetTimeSamples(master->timeSamples());
}

void Singer::TaskSolved()
{
    // Set apart from the hat animation, so a save made between TaskSolved and the end of "hat_off"
    // loads with the singer already happy.
    _hatDropped = true;
    Enable(SingerCollider.Get(), false);
}

void Singer::DropHat()
{
    DroppedDepths();
    spine::Set(Animator.Get(), 0, "hat_off", false);
    calls::Sound(SoundHelper.Get(), "hat_off");
}

void Singer::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == "sing_bubble")
        spine::Set(Animator.Get(), 0, "sing_calm", true);
    else if (name == "hat_off")
    {
        // The cutscene hears of the rescue only once the hat animation has finished. A restored
        // singer skips this path, so loading doesn't report it again.
        if (Cutscene15* c = Cutscene.Get())
            c->SomeoneSaved();
        SingHappy();
    }
}

void Singer::OnUse()
{
    if (!_hatDropped)
    {
        if (engine::GameObject* b = BubbleBig.Get())
            b->SetActive(true);
        // The bubble opens on every use before the drop, but the UI swap and the new hint happen
        // once, and _talked is saved so a load doesn't repeat them.
        if (_talked)
            return;
        if (engine::GameObject* o = UIToActivateOnCompletion.Get())
            o->SetActive(true);
        if (engine::GameObject* o = UIToDeactivateOnCompletion.Get())
            o->SetActive(false);
        _talked = true;
        calls::NewHint();
        return;
    }
    _hatTaken = true;
    calls::Body("take_the_pot", true);
    calls::Sound(SoundHelper.Get(), calls::IsGirl() ? "take_pot_girl" : "take_pot_cube");
    // The attachment changes on the next event instead of right away, after the player's
    // "take_the_pot" animation has been requested.
    body::NextEvent(this, [](Singer& s) {
        if (engine::SkeletonAnimation* a = s.Animator.Get(); a && a->GetSkeleton())
            a->GetSkeleton()->SetAttachment("Group 14", "");
    });
    if (PlayerCharacter* p = PlayerCharacter::Instance(); p && p->PlayerInventory && InventoryObject)
        p->PlayerInventory->AddObjectToInventory(InventoryObject, false);
    // With the collider gone the pot can't be clicked a second time; after a load, Start disables
    // it for the same purpose.
    if (engine::Collider2D* box = VaseCollider.Get())
        engine::Engine::Destroy(box);
}

} // namespace Location1_
