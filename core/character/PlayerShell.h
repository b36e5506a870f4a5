#pragma once
// Base of the player's two bodies (the girl and the cube head). A body listens to the player's
// animation broadcast and acts only while its own object is active.

#include <string>

#include "core/interaction/InteractableObject.h"

class PlayerShell : public InteractableObject
{
    ENGINE_CLASS(PlayerShell, InteractableObject)

public:
    void Awake() override;
    void OnDestroy() override;

    // Reacts to an abstract animation request (only while this body's object is active).
    virtual void HandleAnimationCall(const std::string& key, bool toAnimator, float deltaAnim) {}

    // The current animation on track 0 of the body's skeleton: name ("" when none) and duration.
    virtual std::string CurrentAnimationName() const { return _currentAnimation; }
    virtual float CurrentAnimationDuration() const { return _currentDuration; }
    // For bodies without a skeleton yet (and tests): what track 0 plays.
    void SetCurrentAnimation(std::string name, float duration)
    {
        _currentAnimation = std::move(name);
        _currentDuration = duration;
    }

protected:
    std::string _currentAnimation;
    float _currentDuration = 0.0f;
    uint64_t _subscription = 0;
};
