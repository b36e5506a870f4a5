/*
 * Polls the effects pool on each update, folds the effects it finds into three flags, and plays an
 * icon's animation when its flag differs from the remembered one. The remembered flags stand for
 * what the icons currently show. Without a pool or its list the icons keep their last state.
 */
#include "locations/location2/MirrorIcons.h"

#include "core/effects/Effect.h"
#include "core/effects/EffectsPool.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(MirrorIcons, "InteractableObjects.Location2.MirrorIcons")
{
    builder.Field("Animator1", &MirrorIcons::Animator1).DontSave();
    builder.Field("Animator2", &MirrorIcons::Animator2).DontSave();
    builder.Field("Animator3", &MirrorIcons::Animator3).DontSave();
    builder.Private("_book", &MirrorIcons::_book);
    builder.Private("_whistle", &MirrorIcons::_whistle);
    builder.Private("_glove", &MirrorIcons::_glove);
}

void MirrorIcons::Update()
{
    EffectsPool* pool = EffectsPool::Instance();
    if (!pool || !pool->Effects)
        return;
    bool book = false, whistle = false, glove = false;
    for (const engine::Handle<Effect>& h : pool->Effects.Items())
        if (const Effect* e = h.Get())
        {
            book |= e->TypeOfEffect == EffectType::Book;
            whistle |= e->TypeOfEffect == EffectType::WhistleBigger;
            glove |= e->TypeOfEffect == EffectType::Glove;
        }
    // Acts only on a change; without the early return the one-shot animation would restart on each
    // update.
    auto show = [](bool now, bool& shown, engine::SkeletonAnimation* icon) {
        if (now == shown)
            return;
        shown = now;
        Play(icon, now ? "turn on" : "idle off", false);
    };
    // The first icon belongs to the whistle and the second to the book, which is not the order of
    // the flags above.
    show(whistle, _whistle, Animator1.Get());
    show(book, _book, Animator2.Get());
    show(glove, _glove, Animator3.Get());
}

} // namespace location2
