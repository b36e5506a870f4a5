#pragma once
// One of the key minigame's 15 teeth: whether it is one of the correct ones, whether the key has
// pushed it down, and where it rests.

#include "engine/math/Vector3.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassRegistry.h"

class KeyMiniGame;
namespace engine
{
class Animator;
}

class LockTooth
{
    ENGINE_RECORD(LockTooth)

public:
    // Takes its place `it` in `game`'s lock and lifts itself when it was down.
    void Initialize(KeyMiniGame* game, int it);
    // The key hit this tooth.
    void OnUse();

    bool Correct = false;
    bool WasUsed = false;
    engine::Handle<KeyMiniGame> _keyMiniGame;
    engine::Handle<engine::Transform> Transform;
    engine::Handle<engine::Animator> Animator;
    // The second half of the double tooth.
    bool Hidden = false;
    int _index = 0;
    // Rest local position.
    engine::Vector3 InitialPos;
};
