/*
 * Turns one wheel of the lock by one symbol for an accepted tap. OnUse advances the saved symbol,
 * marks whether it is the right one and hands its sprite to the lock's Change, which judges the
 * whole combination. CheckedSymbol guards the index, both here and when the lock draws its wheels
 * at start.
 */
#include "locations/location7/CombinationLockPart.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location7/CombinationLock.h"

namespace InteractableObjects::Location7
{

ENGINE_DEFINE_CLASS(CombinationLockPart, "InteractableObjects.Location7.CombinationLockPart")
{
    using P = CombinationLockPart;
    builder.Field("Correct", &P::Correct);
    builder.Field("Sprites", &P::Sprites).DontSave();
    builder.Field("CorrectSymbol", &P::CorrectSymbol).DontSave();
    builder.Field("index", &P::index).DontSave();
    builder.Field("combinationLock", &P::combinationLock).DontSave();
    builder.Private("_currentSymbol", &P::_currentSymbol);
    builder.Private("_sceneSymbol", &P::_sceneSymbol).DontSave();
    builder.Private("_startMousePos", &P::_startMousePos).DontSave();
    builder.Private("_clicked", &P::_clicked).DontSave();
}

void CombinationLockPart::Awake()
{
    InteractableObject::Awake();
    // Kept as the fallback for CheckedSymbol, since _currentSymbol itself is saved and a load can
    // replace it.
    _sceneSymbol = _currentSymbol;
}

int CombinationLockPart::CheckedSymbol()
{
    const int count = static_cast<int>(Sprites.Length());
    if (_currentSymbol >= 0 && _currentSymbol < count)
        return _currentSymbol;
    engine::Log::Warning("CombinationLockPart " + GetGameObject()->Name() + ": symbol " +
                         std::to_string(_currentSymbol) + " is not one of its " + std::to_string(count) +
                         " symbols; showing the scene's own");
    // With five sprites, a symbol of 7 and a scene symbol of 2 give 2; a scene symbol of 9 gives
    // 0. With no sprites even 0 is no valid index, so callers test the length first.
    _currentSymbol = _sceneSymbol >= 0 && _sceneSymbol < count ? _sceneSymbol : 0;
    return _currentSymbol;
}

void CombinationLockPart::OnMouseClick()
{
    Active = true;
    InteractableObject::OnMouseClick();
}

void CombinationLockPart::OnUse()
{
    CombinationLock* lock = combinationLock.Get();
    if (!lock || !lock->Usable || Sprites.Length() == 0)
        return;
    CheckedSymbol();
    _currentSymbol += 1;
    if (_currentSymbol >= static_cast<int>(Sprites.Length()))
        _currentSymbol = 0;
    // Must be set before Change, which reads Correct from the parts to decide whether the
    // combination is solved.
    Correct = _currentSymbol == CorrectSymbol;
    lock->Change(index, Sprites[static_cast<size_t>(_currentSymbol)]);
}

} // namespace InteractableObjects::Location7
