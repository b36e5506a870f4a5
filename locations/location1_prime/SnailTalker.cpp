/*
 * Keeps the snail hidden and unclickable until Init brings it in. Init records the appearance and
 * activates the skeleton, and the end of "1s4_walk_in" then enables the collider and starts the
 * idle loop. After a load, Start uses the saved flag to go directly to that idle state. A click
 * notes the snail in the save's list of tellers and opens its bubble.
 */
#include "locations/location1_prime/SnailTalker.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/Spine.h"
#include "persistence/save/SaveLoadMenu.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(SnailTalker, "Location1_.SnailTalker")
{
    builder.Field("Animator", &SnailTalker::Animator).DontSave();
    builder.Field("Collider", &SnailTalker::Collider).DontSave();
    builder.Field("Bubble", &SnailTalker::Bubble).DontSave();
    builder.Field("_appear", &SnailTalker::_appear);
}

namespace
{
void Enable(engine::Collider2D* c, bool on)
{
    if (c)
        c->SetEnabled(on);
}
} // namespace

void SnailTalker::Start()
{
    InteractableObject::Start();
    engine::SkeletonAnimation* a = Animator.Get();
    if (_appear)
    {
        if (a)
            a->GetGameObject()->SetActive(true);
        spine::Set(a, 0, "idle", true);
        Enable(Collider.Get(), true);
        return;
    }
    if (a)
        a->GetGameObject()->SetActive(false);
    Enable(Collider.Get(), false);
}

void SnailTalker::Init()
{
    // Set before the entrance begins, so a save made during it loads with the snail already
    // standing idle.
    _appear = true;
    StartRoutine(delayInit());
}

engine::Routine SnailTalker::delayInit()
{
    engine::Transform* t = GetTransform();
    // Keeps the snail 50 units to the left for two frames after activation, then puts it back: x
    // 10 becomes -40, then 10 again. Both moves are relative, so they must stay equal.
    t->SetPosition(t->position() - engine::Vector3(50.0f, 0.0f, 0.0f));
    if (engine::SkeletonAnimation* a = Animator.Get())
    {
        a->GetGameObject()->SetActive(true);
        if (!_completeToken)
            _completeToken = spine::OnComplete(a, this, &SnailTalker::OnComplete);
    }
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    t->SetPosition(t->position() + engine::Vector3(50.0f, 0.0f, 0.0f));
}

void SnailTalker::OnComplete(engine::TrackEntry* entry)
{
    if (entry->AnimationName() != "1s4_walk_in")
        return;
    Enable(Collider.Get(), true);
    spine::Set(Animator.Get(), 0, "idle", true);
    // The entrance needs this callback once; dropping it spares a call for every pass of the idle
    // loop.
    spine::DropComplete(Animator.Get(), _completeToken);
}

void SnailTalker::OnMouseClick()
{
    if (SaveLoadMenu* saves = SaveLoadMenu::Instance(); saves && saves->_saveGame)
    {
        auto& tellers = saves->_saveGame->TellersForAchieve;
        // The list is created on first need, and the check below keeps repeated clicks from adding
        // a second entry.
        if (!tellers)
            tellers = engine::List<std::string>::New();
        if (!tellers.Contains("Snail"))
            tellers.Add("Snail");
    }
    if (engine::GameObject* b = Bubble.Get())
        b->SetActive(true);
}

} // namespace Location1_
