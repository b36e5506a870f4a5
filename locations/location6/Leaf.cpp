/*
 * Runs one turnable piece of a puzzle whose position is StartingState, a number from 0 to 4. A tap
 * locks the whole panel, advances this leaf and its coupled ones, and starts their turns as
 * routines. The panel checks the water twice, once as the turn begins and once when the tapped
 * leaf has finished, and calls back into the leaves' connection state. Only the tapped leaf's
 * routine releases the lock.
 */
#include "locations/location6/Leaf.h"

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "locations/location6/BambooMinigame.h"
#include "locations/location6/Helpers.h"

namespace location6::BambooUI
{

ENGINE_DEFINE_CLASS(Leaf, "InteractableObjects.Location6.BambooUI.Leaf")
{
    builder.Field("soundHelper", &Leaf::soundHelper).DontSave();
    builder.Field("BambooMinigame", &Leaf::BambooMinigame).DontSave();
    builder.Field("StartingState", &Leaf::StartingState);
    builder.Field("ConnectedLeaves", &Leaf::ConnectedLeaves).DontSave();
    builder.Field("LeftLeaf", &Leaf::LeftLeaf).DontSave();
    builder.Field("RightPosition", &Leaf::RightPosition);
    builder.Field("JustConnect", &Leaf::JustConnect);
    builder.Field("DropConnect", &Leaf::DropConnect);
    builder.Field("Animator", &Leaf::Animator).DontSave();
    builder.Private("_rect", &Leaf::_rect).DontSave();
    builder.Private("_connected", &Leaf::_connected);
    builder.Private("_rememberStart", &Leaf::_rememberStart);
    builder.Private("_startRemembered", &Leaf::_startRemembered);
}

// Positions 0 to 4 rest at 90, 45, 0, -45 and -90. Ending a turn at -91 makes the next one, to 90,
// 181 degrees one way and 179 the other, so interpolation meets no tie between the two ways round.
float Leaf::Angle(int state, bool afterTurn) { return (afterTurn && state == 4 ? 89.0f : 90.0f) - 45.0f * state; }

// StartingState changes with every tap and is saved, so without the saved flag a load in
// mid-puzzle would make the current position the one to reset to.
void Leaf::Awake()
{
    if (_startRemembered)
        return;
    _rememberStart = StartingState;
    _startRemembered = true;
}

void Leaf::CheckoutStart()
{
    // The panel may reset its leaves before they have woken.
    Awake();
    _rect = GetTransform();
    StartingState = _rememberStart;
    GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, Angle(StartingState, false)));
}

void Leaf::NextState() { StartingState = StartingState >= 4 ? 0 : StartingState + 1; }

void Leaf::RotateLeaf(bool main) { StartRoutine(rotation(main)); }

void Leaf::OnPointerClick(engine::PointerEventData&) { Tap(); }

void Leaf::Tap()
{
    location6::BambooUI::BambooMinigame* panel = BambooMinigame.Get();
    if (!panel || panel->Blocked)
        return;
    // Taken before anything turns, so a second tap on any leaf of the panel is ignored until the
    // main rotation ends.
    panel->Blocked = true;
    NextState();
    RotateLeaf(true);
    for (const auto& l : ConnectedLeaves.Items())
        if (Leaf* coupled = l.Get())
        {
            // Coupled leaves are advanced directly and not through Tap, so the coupling does not
            // spread on to their own coupled leaves.
            coupled->NextState();
            coupled->RotateLeaf(false);
        }
    // All positions are already the new ones here, although the leaves have yet to turn visibly.
    panel->CheckoutWater(true);
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundEvent("click", true, 1, 2);
}

engine::Routine Leaf::rotation(bool main)
{
    engine::Transform* t = GetTransform();
    const engine::Quaternion start = t->localRotation();
    const engine::Quaternion target = engine::Quaternion::Euler(0, 0, Angle(StartingState, true));
    float progress = 0.0f;
    while (progress < 1.0f)
    {
        // Progress gains 3 a second, so a turn takes about a third of a second whatever its angle.
        progress += engine::Time::deltaTime() * 3.0f;
        t->SetLocalRotation(engine::Quaternion::Lerp(start, target, progress));
        co_await engine::NextFrame();
    }
    if (!main)
        co_return;
    location6::BambooUI::BambooMinigame* panel = BambooMinigame.Get();
    if (!panel)
        co_return;
    panel->CheckoutWater(false);
    co_await engine::NextFrame();
    // A finished panel stays blocked, so the solved leaves cannot be turned again.
    if (!panel->CheckoutFinish())
        panel->Blocked = false;
}

void Leaf::ShowWater(const std::string& animation)
{
    if (engine::SkeletonGraphic* a = Animator.Get())
    {
        // Disconnect switches this object off, so it is switched on before its animation is set.
        a->GetGameObject()->SetActive(true);
        Play(a, 0, animation, true);
    }
}

void Leaf::Disconnect()
{
    _connected = false;
    if (engine::SkeletonGraphic* a = Animator.Get())
        a->GetGameObject()->SetActive(false);
}

// A leaf with no left neighbour only records whether it is right. For the others, fromStart plays
// DropConnect just for a connected leaf that has left its right position; the later call always
// plays one of the two animations and stores the result.
void Leaf::CheckoutAnimation(bool fromStart)
{
    const bool right = Right();
    if (!LeftLeaf.Get())
    {
        _connected = right;
        return;
    }
    if (fromStart)
    {
        if (!right && _connected)
        {
            ShowWater(DropConnect);
            _connected = false;
        }
        return;
    }
    ShowWater(right ? JustConnect : DropConnect);
    _connected = right;
}

} // namespace location6::BambooUI
