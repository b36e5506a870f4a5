#pragma once
// The totem, the second half of the forest's intro: the girl's tap wakes the grandmother and the
// chameleon; a used totem stays out of reach.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;

namespace location6
{

class Chameleon;
class Grandmother;

class Totem : public InteractableObject
{
    ENGINE_CLASS(Totem, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;

    engine::Handle<location6::Grandmother> Grandmother;
    engine::Handle<location6::Chameleon> Chameleon;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine IntroRoutine();
    void SetOwnCollider(bool on);

    bool _used = false;
};

} // namespace location6
