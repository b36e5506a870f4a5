// The puzzle's lower level: baskets, levers and the cells the levers close.

#include "core/audio/SoundHelperObject.h"
#include "core/interaction/CharacterUtils.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location5/Basket.h"
#include "locations/location5/Calls.h"
#include "locations/location5/Heater.h"
#include "locations/location5/LeverObject.h"
#include "locations/location5/Levers.h"

namespace InteractableObjects::Location5
{

ENGINE_DEFINE_CLASS(Basket, "InteractableObjects.Location5.Basket")
{
    builder.Field("Animator", &Basket::Animator);
    builder.Field("Index", &Basket::Index);
    builder.Field("Block", &Basket::Block);
}

ENGINE_DEFINE_CLASS(LeverObject, "InteractableObjects.Location5.LeverObject")
{
    builder.Field("Levers", &LeverObject::Levers).DontSave();
    builder.Field("Index", &LeverObject::Index);
    builder.Field("HeaterAnimator", &LeverObject::HeaterAnimator).DontSave();
}

ENGINE_DEFINE_CLASS(Levers, "InteractableObjects.Location5.Levers")
{
    builder.Field("soundHelper", &Levers::soundHelper).DontSave();
    builder.Field("Animator", &Levers::Animator).DontSave();
    builder.Field("CellsAnimator", &Levers::CellsAnimator).DontSave();
    builder.Field("DownAnimation", &Levers::DownAnimation).DontSave();
    builder.Field("UpAnimation", &Levers::UpAnimation).DontSave();
    builder.Field("DownAnimationGirl", &Levers::DownAnimationGirl).DontSave();
    builder.Field("UpAnimationGirl", &Levers::UpAnimationGirl).DontSave();
    builder.Field("CellsDownAnimation", &Levers::CellsDownAnimation).DontSave();
    builder.Field("CellsUpAnimation", &Levers::CellsUpAnimation).DontSave();
    builder.Field("VerticeColliders", &Levers::VerticeColliders).DontSave();
    builder.Field("HandObjectPlaces", &Levers::HandObjectPlaces).DontSave();
    builder.Field("BasketToLever", &Levers::BasketToLever).DontSave();
    // Lever positions are the one field here not marked DontSave. Start rebuilds the lever poses,
    // cell poses, colliders and blocks from them.
    builder.Private("_leverUp", &Levers::_leverUp);
}

namespace
{

void EnableColliders(engine::GameObject* root, bool on)
{
    if (!root)
        return;
    for (engine::Collider2D* c : root->GetComponentsInChildren<engine::Collider2D>(true))
        c->SetEnabled(on);
}

} // namespace

// ---- Basket ----

void Basket::Start()
{
    HandObjectPlaceLightup::Start();
    // The handler answers false even after a match, so it stays hooked and turns each later "push"
    // into "pushed" as well.
    UntilComplete<Basket>(Animator.Get(), this, [](Basket& b, engine::TrackEntry* e) {
        if (e->AnimationName() == "push")
            Play(b.Animator.Get(), 0, "pushed", false);
        return false;
    });
}

// A direct child alone does not count: the basket is occupied once one of its children has a child
// of its own. With two empty children the answer is false; with an object hung under either of
// them it is true.
bool Basket::Occupied() const
{
    for (engine::Transform* child : GetTransform()->Children())
        if (child->childCount() > 0)
            return true;
    return false;
}

void Basket::Update()
{
    InputController* input = InputController::Instance();
    PlayerCharacter* player = PlayerCharacter::Instance();
    // The basket can be used only while its cell is open, it is empty, the player is on its map
    // and something is in hand. ConnectedToMap is tested before the comparison because a missing
    // map on both sides would otherwise count as a match.
    const bool offered = !Block && !Occupied() && input && ConnectedToMap() &&
                         input->CurrentMap.Get() == ConnectedToMap() && player && player->ObjectInHands;
    // This is set again every frame, so it overrides what Levers::SetCell did to this collider
    // when the cell opened.
    if (engine::Collider2D* c = GetComponent<engine::Collider2D>())
        c->SetEnabled(offered);
    if (engine::MeshRenderer* r = Renderer.Get())
        r->GetGameObject()->SetActive(offered);
    if (offered)
        HandObjectPlaceLightup::Update();
}

void Basket::OnUse()
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    if (!player || !player->ObjectInHands)
        return;
    // The listener goes on after the base call, on whichever body animator is current by then.
    HandObjectPlaceLightup::OnUse();
    ListenToBody();
}

void Basket::OnGrab() { ListenToBody(); }

// Putting in and grabbing share this listener. It waits on the body's animation and ends at the
// first event that matches, so one use moves the basket at most once.
void Basket::ListenToBody()
{
    UntilEvent<Basket>(CharacterUtils::GetCurrentAnimator(), this,
                       [](Basket& b, engine::TrackEntry* e, const engine::SkeletonEvent& ev) {
                           if (Contains(ev.Name(), "basket"))
                           {
                               Play(b.Animator.Get(), 0, "push", false);
                               return true;
                           }
                           // This event counts only inside an animation with GRAB in its name. In
                           // another animation, or without an entry, the listener keeps waiting.
                           if (Contains(ev.Name(), "podmena") && e && Contains(e->AnimationName(), "GRAB"))
                           {
                               Play(b.Animator.Get(), 0, "Idle", false, 1.0f);
                               return true;
                           }
                           return false;
                       });
}

void Basket::Reset() { Play(Animator.Get(), 0, "Idle", false); }

// ---- LeverObject ----

void LeverObject::OnMouseClick() { InteractableObject::OnMouseClick(); }

void LeverObject::OnUse()
{
    Location5::Levers* levers = Levers.Get();
    if (!levers)
        return;
    // Index counts from 0 but the names count from 1. Index 1 with the lever up gives
    // "lever_down2", and the sound "lever_cube2" or "lever_2".
    const std::string n = std::to_string(Index + 1);
    // The position is read before the pull, so the body plays the opposite move. The lever itself
    // flips later, in HandleLever.
    const bool up = levers->IsUp(Index);
    BodyKey((up ? "lever_down" : "lever_up") + n, true);
    const bool cube = IsCube();
    if (!cube && Index == 1)
    {
        Play(HeaterAnimator.Get(), 0, up ? "dashboard down" : "dashboard  up", false);
        if (engine::SkeletonAnimation* h = HeaterAnimator.Get())
            if (Heater* heater = h->GetComponent<Heater>())
                Sound(heater->soundHelper.Get(), "dashboard down");
    }
    Sound(levers->soundHelper.Get(), (cube ? "lever_cube" : "lever_") + n);
    // The two bodies name their pull event differently. The lambda may copy this pointer because
    // string literals live as long as the program.
    const char* pull = cube ? "lever" : "dash";
    UntilEvent<LeverObject>(CharacterUtils::GetCurrentAnimator(), this,
                            [pull](LeverObject& self, engine::TrackEntry*, const engine::SkeletonEvent& ev) {
                                if (!Contains(ev.Name(), pull))
                                    return false;
                                // The event comes after OnUse has returned, so the levers are
                                // looked up again through the handle.
                                if (Location5::Levers* l = self.Levers.Get())
                                    l->HandleLever(self.Index);
                                return true;
                            });
}

// ---- Levers ----

void Levers::Start()
{
    // Three entries must exist before the loop, which reads _leverUp without a bounds check.
    CheckedArray(*this, "_leverUp", _leverUp, 3, true);
    for (int i = 0; i < 3; ++i)
    {
        // Lever i drives track (i + 1) % 3 of the cells: 0 to 1, 1 to 2, 2 to 0. completeHandle
        // uses the same mapping, and the two must stay equal or a restored cell pose would sit on
        // the wrong track.
        const int c = (i + 1) % 3;
        const bool up = _leverUp[static_cast<size_t>(i)];
        PlayAtEnd(CellsAnimator.Get(), c, NameAt(up ? CellsUpAnimation : CellsDownAnimation, c), 0.0f);
        PlayAtEnd(Animator.Get(), i, NameAt(up ? UpAnimation : DownAnimation, i), 0.0f);
    }
    // Hooked any sooner, completeHandle would take the poses set above for pulls, playing sounds
    // and moving the cells.
    StartRoutine(HookCompletionsLater());
    checkoutColliders();
}

engine::Routine Levers::HookCompletionsLater()
{
    // The start-up jumps complete at the next application; they are no pulls.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    OnEveryComplete(Animator.Get(), this, &Levers::completeHandle);
}

// An index out of range answers false, the same as a lever that is down.
bool Levers::IsUp(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < _leverUp.Length() && _leverUp[static_cast<size_t>(index)];
}

// The partition is looked up in two steps, first its lever and then that lever's position. If
// BasketToLever were {0, 1}, partition 1 would follow lever 1, and partition 2, past the end,
// would count as open.
bool Levers::CheckForCell(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= BasketToLever.Length())
        return false;
    return IsUp(BasketToLever[static_cast<size_t>(index)]);
}

// Flips one lever. The position, colliders and blocks change at once, while the cells' animation
// and the sound wait for completeHandle, when the lever's own move has finished.
void Levers::HandleLever(int index)
{
    if (index < 0 || index > 2)
        return;
    const bool up = IsUp(index);
    const bool cube = IsCube();
    // A lever that is up gets a down move and the other way round, from the list of whichever
    // character is pulling.
    const auto& moves = up ? (cube ? DownAnimation : DownAnimationGirl) : (cube ? UpAnimation : UpAnimationGirl);
    Play(Animator.Get(), index, NameAt(moves, index), false, 0.0f);
    _leverUp[static_cast<size_t>(index)] = !up;
    checkoutColliders();
}

void Levers::Correct()
{
    // Levers already up must be skipped, since HandleLever toggles and would lower them. From up,
    // down, down it calls HandleLever for 1 and 2 only.
    for (int i = 0; i < 3; ++i)
        if (!IsUp(i))
            HandleLever(i);
}

// The cells form a chain: cell 1 needs lever 1 down, cell 0 also needs lever 0 down, and cell 2
// needs all three down. With only lever 2 up, cells 0 and 1 are open; with only lever 0 up, just
// cell 1; with lever 1 up, none. The assignments build on each other, so their order matters.
void Levers::OpenCells(const bool leverUp[3], bool open[3])
{
    open[1] = !leverUp[1];
    open[0] = open[1] && !leverUp[0];
    open[2] = open[0] && !leverUp[2];
}

void Levers::checkoutColliders()
{
    const bool up[3] = {IsUp(0), IsUp(1), IsUp(2)};
    bool open[3];
    OpenCells(up, open);
    for (int i = 0; i < 3; ++i)
        SetCell(i, open[i]);
}

void Levers::SetCell(int cell, bool open)
{
    const auto i = static_cast<size_t>(cell);
    if (i < VerticeColliders.Length())
        if (engine::Collider2D* c = VerticeColliders[i].Get())
            c->SetEnabled(open);
    if (i < HandObjectPlaces.Length())
        if (Basket* b = HandObjectPlaces[i].Get())
        {
            // Block has to change together with the colliders: Basket::Update reads it each frame
            // and would switch the collider of a closed basket on again.
            EnableColliders(b->GetGameObject(), open);
            b->Block = !open;
        }
}

// Second half of a pull: once the lever's move ends, the lever goes into its idle loop and its
// cells start to move.
void Levers::completeHandle(engine::TrackEntry* entry)
{
    struct Move
    {
        const char* prefix;
        int lever;
        const char* idle;
        bool down;
    };
    // Only the odd-numbered moves are listed. The idles started from here have even numbers, so
    // when they complete in turn they match nothing and the loop is not restarted. A move starting
    // with "05" gives lever 1, idle "06mid_down_idle" and cell track 2.
    static const Move moves[] = {
        {"01", 0, "02left_down_idle", true}, {"05", 1, "06mid_down_idle", true}, {"09", 2, "10right_down_idle", true},
        {"03", 0, "04left_up_idle", false},  {"07", 1, "08mid_up_idle", false},  {"11", 2, "12right_up_idle", false},
    };
    const std::string& name = entry->AnimationName();
    for (const Move& m : moves)
    {
        if (!StartsWith(name, m.prefix))
            continue;
        const int cells = (m.lever + 1) % 3;
        Play(Animator.Get(), m.lever, m.idle, true, 0.0f);
        Play(CellsAnimator.Get(), cells, NameAt(m.down ? CellsDownAnimation : CellsUpAnimation, cells), false);
        Sound(soundHelper.Get(), m.down ? "down" : "up");
        return;
    }
}

} // namespace InteractableObjects::Location5
