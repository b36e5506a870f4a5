#pragma once
// The talking board's planchette: dragged by the first touch, it trembles more and more as its
// lens nears the sign looked for now, and lights that sign when held over it long enough.

#include "engine/interface/EventHandlers.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;

namespace InteractableObjects::Location7::SpiritualMinigame
{

class SpiritualGame;
class SpiritualSign;

class SpiritualPointer : public engine::Behaviour,
                         public engine::PointerDownHandler,
                         public engine::PointerUpHandler
{
    ENGINE_CLASS(SpiritualPointer, engine::Behaviour)

public:
    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    engine::Handle<InteractableObjects::Location7::SpiritualMinigame::SpiritualGame> SpiritualGame;
    float CorrectDist = 0.5f;
    float ShakingDist = 1.5f;
    engine::Array<engine::Handle<SpiritualSign>> Signs;
    engine::Array<int> CorrectSigns;
    float MaxTime = 12.0f;
    engine::Handle<engine::Transform> CountFrom;
    bool soundlock = false;

    bool Dragging() const { return _clicked; }

private:
    void Search();
    SpiritualSign* Target() const;
    engine::Routine SoundUnlock();
    engine::Vector3 TouchWorldPoint() const;

    engine::Vector3 _countFromOffset;
    bool _clicked = false;
    engine::Vector3 _initialPos;
    engine::Vector3 _offset;
    engine::Vector3 _basePosition;
    int _current = 0;
    float _shaker = 0.0f;
    engine::Handle<engine::Transform> _transform;
    engine::Handle<SoundHelperObject> soundHelper;
};

} // namespace InteractableObjects::Location7::SpiritualMinigame
