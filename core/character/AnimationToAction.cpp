/*
 * Routes animation callbacks to events chosen per animation. Init registers this object with the
 * animation state for one kind of callback and resolves the names in Pairs to animation pointers
 * in EventsDictionary; HandleCall looks up a track entry's animation there and invokes the pair's
 * event. Until Init has filled the table, HandleCall finds nothing, and a later change to Pairs
 * takes effect after another Init.
 */
#include "core/character/AnimationToAction.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonComponent.h"

const engine::TypeInfo& engine::TypeOfImpl<AnimationToActionEvent>::Get()
{
    static engine::EventListType<AnimationToActionEvent> type("AnimationToActionEvent");
    return type;
}

ENGINE_DEFINE_CLASS(AnimationToActionKeyPair, "AnimationToActionKeyPair")
{
    builder.Field("Animation", &AnimationToActionKeyPair::Animation);
    builder.Field("Event", &AnimationToActionKeyPair::Event);
}

ENGINE_DEFINE_CLASS(AnimationToAction, "AnimationToAction")
{
    builder.Field("Pairs", &AnimationToAction::Pairs);
}

void AnimationToAction::Init(engine::SkeletonComponent* animator, InitType initType)
{
    // Cleared ahead of the null test, so a failed Init leaves no entries from an earlier skeleton.
    EventsDictionary.clear();
    if (!animator)
    {
        engine::Log::Error("AnimationToAction: Init was given no skeleton");
        return;
    }
    animator->Initialize(false);
    engine::AnimationState* state = animator->GetAnimationState();
    // A type outside these three registers no table, though the dictionary is still filled.
    switch (initType)
    {
    case InitType::Complete: state->SetTable(engine::AnimationTableKind::Complete, this); break;
    case InitType::Interrupt: state->SetTable(engine::AnimationTableKind::Interrupt, this); break;
    case InitType::Start: state->SetTable(engine::AnimationTableKind::Start, this); break;
    default: break;
    }
    const engine::SkeletonData& data = state->Data();
    for (const std::shared_ptr<AnimationToActionKeyPair>& pair : Pairs)
    {
        if (!pair)
            continue;
        const engine::SkeletalAnimation* animation = data.FindAnimation(pair->Animation);
        // An unknown name costs just its own pair; the loop goes on with the rest.
        if (!animation)
        {
            engine::Log::Error(engine::Str("AnimationToAction on '", animator->GetGameObject()->Path(),
                                           "': skeleton data '", data.Name(), "' has no animation '",
                                           pair->Animation, "'"));
            continue;
        }
        // When two pairs name the same animation, try_emplace keeps the first and ignores the
        // later one.
        EventsDictionary.try_emplace(animation, pair);
    }
}

void AnimationToAction::HandleCall(engine::TrackEntry* trackEntry)
{
    if (!trackEntry)
        return;
    // The key is the animation's address, not its name, so a same-named animation from other
    // skeleton data is not found.
    auto it = EventsDictionary.find(&trackEntry->Animation());
    if (it == EventsDictionary.end())
        return;
    // Hold the pair: a call may rebuild this table.
    std::shared_ptr<AnimationToActionKeyPair> pair = it->second;
    pair->Event.Invoke(trackEntry);
}
