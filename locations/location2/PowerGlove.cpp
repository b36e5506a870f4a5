/*
 * Answers a use of the glove in one of two ways, chosen by MiceDistraction. When it is set, the
 * glove is picked up through the base class and the fireplace is told once the glove is destroyed;
 * otherwise the player is scared off and the glove stays.
 */
#include "locations/location2/PowerGlove.h"

#include <memory>

#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/Fireplace.h"
#include "locations/location2/Mice.h"
#include "locations/location2/Players.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(PowerGlove, "InteractableObjects.Location2.PowerGlove")
{
    builder.Field("FearAnimationKey", &PowerGlove::FearAnimationKey).DontSave();
    builder.Field("MiceDistraction", &PowerGlove::MiceDistraction).DontSave();
    builder.Field("AnimatorOwl", &PowerGlove::AnimatorOwl).DontSave();
    builder.Field("Fireplace", &PowerGlove::Fireplace).DontSave();
    builder.Field("SoundHelper", &PowerGlove::SoundHelper).DontSave();
    builder.Field("Mice", &PowerGlove::Mice).DontSave();
}

void PowerGlove::OnUse()
{
    const bool cube = PlayerIsCube();
    if (MiceDistraction)
    {
        PlayClip(SoundHelper.Get(), cube ? "take_glove_cube" : "take_glove_girl");
        // One shot: it takes itself off once the glove has joined the inventory.
        auto token = std::make_shared<uint64_t>(0);
        // The id exists only after Add returns, yet the callback needs it to remove itself, so
        // both share it through a pointer. Subscribing comes before the base OnUse so that the
        // pickup cannot finish unheard.
        engine::Handle<PowerGlove> self(this);
        *token = OnDestroyCallback.Add([self, token] {
            PowerGlove* g = self.Get();
            if (!g)
                return;
            g->OnDestroyCallback.Remove(*token);
            if (location2::Fireplace* f = g->Fireplace.Get())
                f->GloveTaken();
        });
        InventoryOnFloorObject::OnUse();
        return;
    }
    // The mice's routine is cancelled before the fear and warning reactions begin.
    if (location2::Mice* m = Mice.Get())
        m->CancelCor();
    BroadcastToPlayer(FearAnimationKey);
    Play(AnimatorOwl.Get(), "warning", false);
    PlayClip(SoundHelper.Get(), "warning");
    PlayClip(SoundHelper.Get(), cube ? "fear_1_cube" : "fear_girl");
}

} // namespace location2
