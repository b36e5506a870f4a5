#pragma once
// Holds where the two oil jars stand (places 0 to 3, 4: in the cube's hands) and how much oil each
// holds, since the jars themselves are not saved. At its start it arms the crawl passage's
// arrival and the turn guard of the input controller.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class HandObjectPlaceLightup;

namespace location1pp
{

class GoTo6;

class SaveHelper66 : public engine::Behaviour
{
    ENGINE_CLASS(SaveHelper66, engine::Behaviour)

public:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void PutSmall(HandObjectPlaceLightup* place);
    void PutBig(HandObjectPlaceLightup* place);

    // The stored position and amount of a jar, checked: a value out of range is replaced by the
    // scene's, with one log line.
    int CheckedPos(bool small);
    int CheckedAmount(bool small, int maxAmount);

    int SmallPos = 0;
    int BigPos = 0;
    int SmallAmount = 0;
    int BigAmount = 0;
    engine::Handle<location1pp::GoTo6> GoTo6;
    engine::Array<engine::Handle<HandObjectPlaceLightup>> Places;

private:
    int IndexOf(HandObjectPlaceLightup* place) const;

    int _sceneSmallPos = 0;
    int _sceneBigPos = 0;
    int _sceneSmallAmount = 0;
    int _sceneBigAmount = 0;
};

} // namespace location1pp
