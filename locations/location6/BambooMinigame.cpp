/*
 * Runs the leaf puzzle from opening to exit. OnEnable takes over the input and resets the leaves,
 * CheckoutWater shows how far the water gets, and CheckoutFinish tests for a win. Both a win and a
 * plain close go through Exit, which ends by deactivating the panel; OnDisable then gives the
 * input back and tells Bamboo. The _closing flag lets only one exit begin.
 */
#include "locations/location6/BambooMinigame.h"

#include "engine/input/Input.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "locations/location6/Bamboo.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Leaf.h"

namespace location6::BambooUI
{

ENGINE_DEFINE_CLASS(BambooMinigame, "InteractableObjects.Location6.BambooUI.BambooMinigame")
{
    builder.Field("AnimatorMove", &BambooMinigame::AnimatorMove).DontSave();
    builder.Field("MainAnimator", &BambooMinigame::MainAnimator).DontSave();
    builder.Field("Leaves", &BambooMinigame::Leaves).DontSave();
    builder.Field("Bamboo", &BambooMinigame::Bamboo).DontSave();
    builder.Field("Blocked", &BambooMinigame::Blocked);
    builder.Private("_closing", &BambooMinigame::_closing);
    builder.Method("Close", &BambooMinigame::Close);
}

namespace
{

// Both input flags are switched together, on in OnEnable and off in OnDisable, so the two calls
// must stay paired.
void Panel(bool on)
{
    if (InputController* i = InputController::Instance())
    {
        i->Blocked = on;
        i->Dragging = on;
    }
}

} // namespace

void BambooMinigame::ResetLeaves()
{
    for (const auto& l : Leaves.Items())
        if (Leaf* leaf = l.Get())
            leaf->CheckoutStart();
}

void BambooMinigame::OnEnable()
{
    _closing = false;
    // A panel closed mid-turn left the lock on; every opening starts afresh.
    Blocked = false;
    if (engine::Animator* a = AnimatorMove.Get())
        a->Play("Enable");
    Panel(true);
    ResetLeaves();
    CheckoutWater(true);
}

// Runs the opening pass and then the pass for an ended turn, so leaves that already stand right
// show their settled state.
void BambooMinigame::Start()
{
    ResetLeaves();
    CheckoutWater(true);
    CheckoutWater(false);
}

void BambooMinigame::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Close();
}

void BambooMinigame::OnDisable()
{
    Panel(false);
    if (location6::Bamboo* b = Bamboo.Get())
        b->CloseModal();
}

void BambooMinigame::Close()
{
    // A second Escape during the closing animation must not start another exit.
    if (!_closing)
        StartRoutine("Exit", Exit(false));
}

engine::Routine BambooMinigame::Exit(bool win)
{
    _closing = true;
    if (engine::Animator* a = AnimatorMove.Get())
        a->Play("Disable");
    // The wait leaves time for the "Disable" animation before the object is switched off.
    co_await engine::WaitForSeconds(1.0);
    // The win is reported before the deactivation, so _puzzleSolved is already set in Bamboo when
    // OnDisable calls CloseModal.
    if (win)
        if (location6::Bamboo* b = Bamboo.Get())
            b->MinigameSolved();
    GetGameObject()->SetActive(false);
}

// Water runs up to and including the first leaf that is not right. With five leaves and index 2
// wrong, leaves 0 to 2 are animated and 3 and 4 are disconnected.
void BambooMinigame::CheckoutWater(bool fromStart)
{
    const auto leaves = Leaves.Items();
    for (size_t i = 0; i < leaves.size(); ++i)
    {
        Leaf* leaf = leaves[i].Get();
        if (!leaf)
            continue;
        leaf->CheckoutAnimation(fromStart);
        if (leaf->Right())
            continue;
        for (size_t j = i + 1; j < leaves.size(); ++j)
            if (Leaf* later = leaves[j].Get())
                later->Disconnect();
        break;
    }
    Leaf* first = leaves.empty() ? nullptr : leaves[0].Get();
    if (!first)
        return;
    // The first leaf's connection is read after the loop has updated the leaves. In the two
    // remaining combinations e stays null and the shower keeps its current animation.
    engine::TrackEntry* e = nullptr;
    if (first->Connected() && !fromStart)
        e = Play(MainAnimator.Get(), 0, "04 - shower_on_leaf", true);
    else if (!first->Connected() && fromStart)
        e = Play(MainAnimator.Get(), 0, "03 - shower_main", true);
    // A mix of zero switches the shower at once, without blending the two animations.
    if (e)
        e->SetMixDuration(0.0f);
}

bool BambooMinigame::CheckoutFinish()
{
    if (_closing)
        return false;
    // Empty handles are skipped, so they do not hold up a win.
    for (const auto& l : Leaves.Items())
        if (Leaf* leaf = l.Get(); leaf && !leaf->Right())
            return false;
    StartRoutine("Exit", Exit(true));
    return true;
}

} // namespace location6::BambooUI
