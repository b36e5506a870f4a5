/*
 * Using the lollipop reports to the monster twice: at once through CandyTaken, and later through
 * MarkCandyTaken, when OnDestroyCallback fires.
 */
#include "locations/location2/MonsterCandy.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/Monster.h"

namespace location2
{

ENGINE_DEFINE_CLASS(MonsterCandy, "InteractableObjects.Location2.MonsterCandy")
{
    builder.Field("Monster", &MonsterCandy::Monster).DontSave();
}

void MonsterCandy::OnUse()
{
    if (location2::Monster* m = Monster.Get())
        m->CandyTaken(true);
    // A nonzero token means Callback is already subscribed, so using the lollipop again before it
    // fires adds no duplicate.
    if (_token == 0)
    {
        engine::Handle<MonsterCandy> self(this);
        _token = OnDestroyCallback.Add([self] {
            if (MonsterCandy* c = self.Get())
                c->Callback();
        });
    }
    InventoryOnFloorObject::OnUse();
}

void MonsterCandy::Callback()
{
    OnDestroyCallback.Remove(_token);
    _token = 0;
    if (location2::Monster* m = Monster.Get())
        m->MarkCandyTaken();
}

} // namespace location2
