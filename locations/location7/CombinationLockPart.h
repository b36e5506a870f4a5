#pragma once
// One wheel of the lock: each use turns it to its next symbol.

#include <memory>

#include "core/interaction/InteractableObject.h"
#include "engine/math/Vector2.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/render/Sprite.h"

namespace InteractableObjects::Location7
{

class CombinationLock;

class CombinationLockPart : public InteractableObject
{
    ENGINE_CLASS(CombinationLockPart, InteractableObject)

public:
    void Awake() override;
    void OnUse() override;
    void OnMouseClick() override;

    // The symbol shown, brought into range: a saved index outside `Sprites` gives way to the
    // scene's own (one log line).
    int CheckedSymbol();
    int CurrentSymbol() const { return _currentSymbol; }

    bool Correct = false;
    engine::Array<std::shared_ptr<engine::Sprite>> Sprites;
    int CorrectSymbol = 0;
    int index = 0;
    engine::Handle<CombinationLock> combinationLock;

private:
    int _currentSymbol = 0;
    // The scene's value of _currentSymbol, before any save was laid over it.
    int _sceneSymbol = 0;
    engine::Vector2 _startMousePos;
    bool _clicked = false;
};

} // namespace InteractableObjects::Location7
