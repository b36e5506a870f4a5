/*
 * Lets the girl push the trampoline and passes the cube's click to the base class. OnMouseClick
 * decides which path OnUse takes, and an accepted push keeps the object unusable until the body
 * animation completes.
 */
#include "locations/location3/Batut.h"

#include "core/interaction/CharacterUtils.h"
#include "engine/reflect/ClassBuilder.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(Batut, "InteractableObjects.Location3.Batut") {}

void Batut::Start()
{
    InteractableObject::Start();
    // A save taken during the push would otherwise reload it unusable for good.
    Usable = true;
}

void Batut::OnMouseClick()
{
    Active = !CubeActive();
    InteractableObject::OnMouseClick();
}

void Batut::OnUse()
{
    if (!Active)
    {
        InteractableObject::OnUse();
        return;
    }
    Call("batut_move", true);
    _body.Listen(Body(), SkeletonListener::Kind::Complete, this,
                 [](Batut& self, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                     // The body may complete other animations too, so only the one the
                     // "batut_move" key maps to ends the push.
                     if (!e || !self._body.Active() || e->AnimationName() != CharacterUtils::GetValueFromDictionary("batut_move"))
                         return;
                     self._body.Remove();
                     self.Usable = true;
                 });
    Usable = false;
}

} // namespace InteractableObjects::Location3
