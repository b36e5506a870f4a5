#pragma once
// A place where the cube sets a jar down: it hands the jar the place's put-down and take
// animations, plays its clip, and at the balloon starts the boiling.

#include <string>

#include "core/inventory/HandObjectPlaceLightup.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;

namespace location1pp
{

class Baloon;

class JarPlace : public HandObjectPlaceLightup
{
    ENGINE_CLASS(JarPlace, HandObjectPlaceLightup)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;

    std::string newPutForJar;
    std::string newPutForBigJar;
    std::string newGrabForJar;
    std::string newGrabForBigJar;
    engine::Handle<SoundHelperObject> SmallSound;
    engine::Handle<SoundHelperObject> BigSound;
    int Index = 0;
    engine::Handle<location1pp::Baloon> Baloon;
};

} // namespace location1pp
