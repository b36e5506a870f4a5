#pragma once
// Static helpers on the player's current body, which location objects use to play form-specific
// animations on the right skeleton.

#include <string>

namespace engine
{
class SkeletonAnimation;
}
class PlayerShell;

class CharacterUtils
{
public:
    // The skeleton of the current form's body: the cube head's in the CubeHead form, else the girl's.
    static engine::SkeletonAnimation* GetCurrentAnimator();
    // The current form's body's animation for an abstract key; empty (with one line) when its
    // table lacks the key, so the calling action is abandoned.
    static std::string GetValueFromDictionary(const std::string& key);
    // Switches the current form's body's click collider.
    static void SetColliderState(bool state);
    // Puts the player into the girl form at once, without any check.
    static void ForcePoof();

private:
    static PlayerShell* CurrentBody();
};
