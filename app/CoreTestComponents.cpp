// The location logic of the core test scene: a lever that answers its use and a lock that takes
// one item. Real locations keep theirs in locations/<location>/.

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/interaction/InteractableObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace coretest
{

// Pulled when the player reaches it: the player gestures, the lever sounds and counts.
class Lever : public InteractableObject
{
    ENGINE_CLASS(Lever, InteractableObject)

public:
    int Pulls = 0;
    engine::Handle<SoundHelperObject> SoundHelper;

    void OnUse() override
    {
        InteractableObject::OnUse();
        if (!Active)
            return;
        ++Pulls;
        engine::Log::Info(engine::Str("Lever: pulled ", Pulls, " times"));
        if (SoundHelperObject* s = SoundHelper.Get())
            s->OnSoundEvent("lever");
        if (PlayerCharacter* p = PlayerCharacter::Instance())
            p->AnimationCall.Invoke("action", true, 0.0f);
    }
};

ENGINE_DEFINE_CLASS(Lever, "CoreTest.Lever")
{
    builder.Field("Pulls", &Lever::Pulls);
    builder.Field("SoundHelper", &Lever::SoundHelper);
}

// Opens with the item whose key it names; the item is used up.
class Lock : public InteractableObject
{
    ENGINE_CLASS(Lock, InteractableObject)

public:
    std::string KeyName;
    bool Opened = false;

    void OnDropReached(InventoryObjectRef obj) override
    {
        if (!obj || obj->Key != KeyName || Opened)
        {
            DropActive = false;
            InteractableObject::OnDropReached(obj);
            DropActive = !Opened;
            return;
        }
        Opened = true;
        DropActive = false;
        engine::Log::Info("Lock: opened with \"" + obj->Key + "\"");
        obj->Destroy();
    }
};

ENGINE_DEFINE_CLASS(Lock, "CoreTest.Lock")
{
    builder.Field("KeyName", &Lock::KeyName);
    builder.Field("Opened", &Lock::Opened);
}

} // namespace coretest
