#pragma once
// The core test scene's lever: pulled when the player reaches it; the player gestures, the lever
// sounds and counts its pulls.

#include "core/interaction/InteractableObject.h"

class SoundHelperObject;

namespace coretest
{

class Lever : public InteractableObject
{
    ENGINE_CLASS(Lever, InteractableObject)

public:
    int Pulls = 0;
    engine::Handle<SoundHelperObject> SoundHelper;

    void OnUse() override;
};

} // namespace coretest
