/*
 * Decides what a hit on one tooth does. Initialize ties the tooth to its game and slot; OnUse then
 * marks it used, speeds up the key and has the game run the push, since the routines live on
 * KeyMiniGame. _index must match the tooth's slot in Prongs, which is where the routines get their
 * shared pointer.
 */
#include "frontend/hud/LockTooth.h"

#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"
#include "frontend/hud/Key.h"
#include "frontend/hud/KeyMiniGame.h"

ENGINE_DEFINE_CLASS(LockTooth, "LockTooth")
{
    builder.Field("Correct", &LockTooth::Correct);
    builder.Field("WasUsed", &LockTooth::WasUsed);
    builder.Private("_keyMiniGame", &LockTooth::_keyMiniGame);
    builder.Field("Transform", &LockTooth::Transform);
    builder.Field("Animator", &LockTooth::Animator);
    builder.Field("Hidden", &LockTooth::Hidden);
    builder.Private("_index", &LockTooth::_index);
    builder.Field("InitialPos", &LockTooth::InitialPos);
}

void LockTooth::Initialize(KeyMiniGame* game, int it)
{
    _index = it;
    _keyMiniGame = game;
    Transform = Animator ? Animator->GetTransform() : nullptr;
    if (::Key* key = game ? game->Key.Get() : nullptr)
        key->FollowSpeed = 1.0f;
    if (Correct && WasUsed)
    {
        WasUsed = false;
        if (Transform)
            Transform->SetLocalScale(engine::Vector3::One());
    }
}

void LockTooth::OnUse()
{
    KeyMiniGame* game = _keyMiniGame.Get();
    if (!game)
        return;
    if (!Correct)
    {
        // Read before the routine starts, because DesizeIncorrect clears the WasUsed flags.
        bool progressLost = game->AnyCorrect(true);
        game->Play("click-wrong");
        if (progressLost)
            game->Play("lost");
        game->StartRoutine(game->DesizeIncorrect(game->Minigame->Prongs[static_cast<size_t>(_index)]));
        return;
    }
    if (WasUsed)
        return;
    game->Play("click-right");
    game->StartRoutine(game->Desize(game->Minigame->Prongs[static_cast<size_t>(_index)]));
    // Set before the neighbours are visited, or the two halves of the double tooth would call each
    // other without end.
    WasUsed = true;
    if (::Key* key = game->Key.Get())
        key->FollowSpeed += game->Minigame->OnCorrectAddition;
    // Hitting either half uses both, so a double tooth adds OnCorrectAddition twice.
    for (int neighbour : {_index - 1, _index + 1})
        if (LockTooth* other = game->ToothAt(neighbour); other && other->Correct && !other->WasUsed)
            other->OnUse();
}
