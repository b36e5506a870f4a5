// The puppet theatre: its bags, stage, curtains, seat, seated player and decoration.

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/interaction/CharacterUtils.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "core/movement/Edge.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location3/Bag.h"
#include "locations/location3/Decor.h"
#include "locations/location3/PicturePuzzle.h"
#include "locations/location3/SceneGardins.h"
#include "locations/location3/Stage.h"
#include "locations/location3/StagePlace.h"
#include "locations/location3/StagePlayerController.h"

namespace InteractableObjects::Location3
{

// Only the fact that the bag fell is saved; Start derives the pose, the position and the disabled
// collider from it.
ENGINE_DEFINE_CLASS(Bag, "InteractableObjects.Location3.Bag")
{
    builder.Field("Stage", &Bag::Stage).DontSave();
    builder.Field("Animator", &Bag::Animator).DontSave();
    builder.Field("BagAnimator", &Bag::BagAnimator).DontSave();
    builder.Field("Animation", &Bag::Animation).DontSave();
    builder.Field("PlayerAnimation", &Bag::PlayerAnimation).DontSave();
    builder.Field("TrackIndex", &Bag::TrackIndex).DontSave();
    builder.Field("SoundHelper", &Bag::SoundHelper).DontSave();
    builder.Field("ChangeRotation", &Bag::ChangeRotation).DontSave();
    builder.Private("_drop", &Bag::_drop);
}

ENGINE_DEFINE_CLASS(Stage, "InteractableObjects.Location3.Stage")
{
    builder.Field("PicturePuzzle", &Stage::PicturePuzzle).DontSave();
    builder.Field("Gardins", &Stage::Gardins).DontSave();
    builder.Field("ToEnable", &Stage::ToEnable).DontSave();
    builder.Private("_bags", &Stage::_bags);
    builder.Private("_bag1", &Stage::_bag1);
    builder.Private("_bag2", &Stage::_bag2);
    builder.Private("_bag3", &Stage::_bag3);
}

ENGINE_DEFINE_CLASS(SceneGardins, "InteractableObjects.Location3.SceneGardins")
{
    builder.Field("Animator", &SceneGardins::Animator).DontSave();
    builder.Field("Opened", &SceneGardins::Opened);
}

ENGINE_DEFINE_CLASS(StagePlace, "InteractableObjects.Location3.StagePlace")
{
    builder.Field("ToStage", &StagePlace::ToStage);
    builder.Field("VerticeMapToSet", &StagePlace::VerticeMapToSet).DontSave();
    builder.Field("EdgeToSet", &StagePlace::EdgeToSet).DontSave();
    builder.Field("EdgeTToSet", &StagePlace::EdgeTToSet);
    builder.Field("Collider", &StagePlace::Collider).DontSave();
    builder.Field("ToEnable", &StagePlace::ToEnable).DontSave();
    builder.Field("StagePlayerController", &StagePlace::StagePlayerController).DontSave();
    builder.Field("ButtonsToDisable", &StagePlace::ButtonsToDisable).DontSave();
    builder.Field("SoundHelper", &StagePlace::SoundHelper).DontSave();
}

ENGINE_DEFINE_CLASS(StagePlayerController, "InteractableObjects.Location3.StagePlayerController")
{
    builder.Field("CanBack", &StagePlayerController::CanBack).DontSave();
}

ENGINE_DEFINE_CLASS(Decor, "InteractableObjects.Location3.Decor")
{
    builder.Field("Gardins", &Decor::Gardins).DontSave();
    builder.Field("Animator", &Decor::Animator).DontSave();
    builder.Field("SoundHelper", &Decor::SoundHelper).DontSave();
    builder.Private("_currentIndex", &Decor::_currentIndex);
}

namespace
{
void SetBlocked(bool global)
{
    if (InputController* input = InputController::Instance())
        input->GlobalBlocked = global;
}

void SetTurnBug(bool on)
{
    if (InputController* input = InputController::Instance())
        input->CheckForTURNBug = on;
}

// A negative x mirrors the player, so a caller sets the facing together with the size.
void SetPlayerScale(engine::Vector3 scale)
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (p && p->Transform.Get())
        p->Transform->SetLocalScale(scale);
}

void TintBody(engine::Color c)
{
    if (engine::SkeletonComponent* body = Body(); body && body->GetSkeleton())
        body->GetSkeleton()->color = c;
}
} // namespace

// ---- bags ----

float Bag::ReleaseDelay(int trackIndex)
{
    // Seconds for which input stays blocked after the drop, one value for each bag's animation.
    // Other indexes give 0, which Release turns into a wait of one frame.
    switch (trackIndex)
    {
    case 0:
        return 1.8f;
    case 1:
        return 3.2f;
    case 2:
        return 2.2f;
    default:
        return 0.0f;
    }
}

void Bag::Start()
{
    // Puts a fallen bag straight into its end state, with the same local position that Landed
    // gives it, and takes it out of reach of the pointer.
    if (_drop)
    {
        PlayAtEnd(BagAnimator.Get(), 0, Animation);
        Enable(GetComponent<engine::Collider2D>(), false);
        PlayAtEnd(Animator.Get(), TrackIndex, Animation);
        if (engine::SkeletonAnimation* bag = BagAnimator.Get())
            bag->GetGameObject()->GetTransform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    }
    InteractableObject::Start();
}

void Bag::OnMouseClick()
{
    Active = true;
    // With ChangeRotation set, whether the player must turn depends on the cube at this moment, so
    // it is worked out again on each click before the base class handles it.
    if (ChangeRotation)
        NeedsPlayerRotation = !CubeActive();
    InteractableObject::OnMouseClick();
}

void Bag::OnUse()
{
    if (!Usable || _drop)
        return;
    // Without the cube the player only acts out the failed lift. _drop stays false, so the bag can
    // be tried again later.
    if (!CubeActive())
    {
        Call("cantlift", true);
        if (PlayerCharacter* p = PlayerCharacter::Instance())
            Sound(p->GirlSoundObject.Get(), "power");
        return;
    }
    // Set at once, so a second use during the fall is refused; the stage counts the bag only when
    // it lands.
    _drop = true;
    Enable(GetComponent<engine::Collider2D>(), false);
    // Attached before the player's animation starts, so its event cannot be missed. An event with
    // "3-4" in its name marks the landing.
    _body.Listen(Body(), SkeletonListener::Kind::Event, this,
                 [](Bag& bag, engine::TrackEntry*, const engine::SkeletonEvent* ev) {
                     if (ev && bag._body.Active() && ev->Name().find("3-4") != std::string::npos)
                         bag.Landed();
                 });
    StartRoutine("Release", Release());
    Call(PlayerAnimation, true);
    Play(Animator.Get(), TrackIndex, Animation, false, 0.0f);
    Play(BagAnimator.Get(), 0, Animation, false, 0.0f);
    Sound(SoundHelper.Get(), "bag_" + std::to_string(TrackIndex + 1));
    SetBlocked(true);
}

engine::Routine Bag::Release()
{
    const float wait = ReleaseDelay(TrackIndex);
    // Both branches wait, and they have to: OnUse starts this routine before it blocks input. If
    // the unblocking could run without a pause, it might come before the block and leave the input
    // locked.
    if (wait > 0.0f)
        co_await engine::WaitForSeconds(wait);
    else
        co_await engine::NextFrame();
    SetBlocked(false);
}

void Bag::Landed()
{
    Usable = false;
    if (Location3::Stage* stage = Stage.Get())
        stage->OnBagDropped(TrackIndex);
    if (engine::SkeletonAnimation* bag = BagAnimator.Get())
        bag->GetGameObject()->GetTransform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    // Without this, another matching event from the player's body would count the same bag twice.
    _body.Remove();
}

// ---- stage and curtains ----

void Stage::CheckBags()
{
    // Only the bags with index 1 and 2 matter here. The bag with index 0 still moves the curtains
    // but does not affect this collider.
    if (_bag2 && _bag3)
        Enable(ToEnable.Get(), true);
}

void Stage::Start()
{
    CheckBags();
    if (SceneGardins* g = Gardins.Get())
        g->LoadOnBag(_bags);
    if (Location3::PicturePuzzle* p = PicturePuzzle.Get())
        p->LoadOnBag(_bags);
}

void Stage::OnEnable()
{
    // The input check stays on while at least one of the three bags still hangs. OnBagDropped ends
    // it at the third, and OnDisable ends it in any case.
    if (_bags <= 2)
        SetTurnBug(true);
}

void Stage::OnDisable() { SetTurnBug(false); }

void Stage::OnBagDropped(int index)
{
    if (index == 2)
        _bag3 = true;
    else if (index == 1)
        _bag2 = true;
    else if (index == 0)
        _bag1 = true;
    CheckBags();
    // Which bag fell and how many have fallen are kept apart. If the bags drop in the order 2, 0,
    // 1, the curtains still go through steps 1, 2 and 3, while ToEnable is switched on at the last
    // of them.
    if (++_bags > 2)
        SetTurnBug(false);
    if (SceneGardins* g = Gardins.Get())
        g->CheckoutAnimation(_bags);
    if (Location3::PicturePuzzle* p = PicturePuzzle.Get())
        p->OnBag(_bags);
}

const char* SceneGardins::StepAnimation(int step)
{
    // Animations are looked up by these exact names, so their spelling must not be tidied up here
    // alone. Any step outside 1 to 3 gives null.
    switch (step)
    {
    case 1:
        return "opeiining_third";
    case 2:
        return "opeiining_half";
    case 3:
        return "opeiining_full";
    default:
        return nullptr;
    }
}

void SceneGardins::CheckoutAnimation(int step)
{
    const char* name = StepAnimation(step);
    if (!name)
        return;
    Play(Animator.Get(), 0, name, false);
    // Set as the last opening starts, not when it ends, so the decorations can be clicked while
    // the curtains are still moving.
    if (step == 3)
        Opened = true;
}

void SceneGardins::LoadOnBag(int step)
{
    const char* name = StepAnimation(step);
    if (!name)
        return;
    // Same choice as CheckoutAnimation, but jumped to the end so that a load shows no movement.
    ToEnd(Play(Animator.Get(), 0, name, false));
    if (step == 3)
        Opened = true;
}

// ---- the seat ----

StagePlace::StagePlace() { ButtonsToDisable = engine::Array<engine::Handle<engine::GameObject>>::New(0); }

void StagePlace::ShowButtons(bool on)
{
    for (size_t i = 0; i < ButtonsToDisable.Length(); ++i)
        SetActive(ButtonsToDisable[i].Get(), on);
}

void StagePlace::SwapColliders()
{
    Enable(Collider.Get(), false);
    Enable(ToEnable.Get(), true);
}

void StagePlace::PutPlayerOnMap()
{
    InputController* input = InputController::Instance();
    VerticeMovementMap* map = VerticeMapToSet.Get();
    Edge* edge = EdgeToSet.Get();
    // All or nothing: with any of the three absent, the current map and the player's place on it
    // stay unchanged.
    if (!input || !map || !edge)
        return;
    input->CurrentMap = map;
    map->CurrentPlayerEdge = edge->EdgeI;
    map->PlayerCurrentT = EdgeTToSet;
}

void StagePlace::OnUse()
{
    if (!ToStage)
    {
        InteractableObject::OnUse();
        return;
    }
    // Saves stay blocked for as long as the player sits. The getting-up callback in OnMouseClick
    // lifts the block.
    if (InputController* input = InputController::Instance())
        input->BlockSaves = true;
    ShowButtons(true);
    PutPlayerOnMap();
    if (PlayerCharacter* p = PlayerCharacter::Instance(); p && EdgeToSet.Get())
        p->SetTarget(EdgeToSet->EdgeI, EdgeTToSet);
    SwapColliders();
    if (Location3::StagePlayerController* seat = StagePlayerController.Get())
        seat->SetState(ToStage);
    Sound(SoundHelper.Get(), ByForm("seat_take1"));
    InteractableObject::OnUse();
}

void StagePlace::OnMouseClick()
{
    if (ToStage)
    {
        InteractableObject::OnMouseClick();
        return;
    }
    Location3::StagePlayerController* seat = StagePlayerController.Get();
    // CanBack becomes true only after the sitting-down animation ends, so a click before that
    // cannot interrupt it.
    if (!seat || !seat->CanBack)
        return;
    ShowButtons(false);
    SwapColliders();
    // The callback needs its own token to unsubscribe, but Add returns the token only after the
    // callback has been built. Sharing it through a pointer lets the value be filled in
    // afterwards, and the 0 written later marks the callback as spent.
    auto token = std::make_shared<engine::Event<>::Token>(0);
    engine::Handle<StagePlace> self(this);
    engine::Handle<Location3::StagePlayerController> controller(seat);
    *token = seat->OnFinishAnimation.Add([self, controller, token] {
        if (Location3::StagePlayerController* c = controller.Get())
            c->OnFinishAnimation.Remove(*token);
        StagePlace* place = self.Get();
        if (!place || *token == 0)
            return;
        *token = 0;
        place->PutPlayerOnMap();
        Checkpoint();
        if (InputController* input = InputController::Instance())
            input->BlockSaves = false;
    });
    // Comes after the subscription, so the end of the animation cannot pass unheard.
    seat->SetState(false);
    Sound(SoundHelper.Get(), ByForm("seat_take2"));
}

void StagePlace::OnMouseOn()
{
    const Location3::StagePlayerController* seat = StagePlayerController.Get();
    PlayerCharacter* p = PlayerCharacter::Instance();
    // A standing player needs empty hands, unless IgnoreHands is set, and must be idle or moving.
    // A seated one is let through by CanBack alone, and Usable is required in both cases.
    const bool free = p && (!p->ObjectInHands.Get() || IgnoreHands) &&
                      p->IsIn({StateID::PlayerIdle, StateID::PlayerLongIdle, StateID::PlayerMove, StateID::PlayerObjectMove});
    _mouseOn = Usable && ((seat && seat->CanBack) || free);
}

// ---- the seated player ----

void StagePlayerController::SetState(bool on)
{
    // Getting up sets no new listener: the one attached when the player sat down is still active
    // and catches the end of "seat_off".
    if (!on)
    {
        Call("seat_off", true);
        return;
    }
    // The seated figure is shown mirrored at full scale; OnBodyComplete returns it to 0.55 when
    // the player stands.
    SetPlayerScale({-1.0f, 1.0f, 1.0f});
    Call("seat_take", true);
    _body.Listen(Body(), SkeletonListener::Kind::Complete, this,
                 [](StagePlayerController& self, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                     self.OnBodyComplete(e);
                 });
    // Black over the whole skeleton produces the silhouette, and white restores the normal colours
    // later.
    TintBody(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

// Steps through the seated states as animations end: "seat_take" leads to "seat_idle", which calls
// itself again until "seat_off" replaces it. Names are compared after the dictionary lookup,
// because the keys given to Call are not the animation names themselves.
void StagePlayerController::OnBodyComplete(engine::TrackEntry* e)
{
    if (!e || !_body.Active())
        return;
    const std::string& name = e->AnimationName();
    if (name == CharacterUtils::GetValueFromDictionary("seat_off"))
    {
        CharacterUtils::SetColliderState(true);
        SetPlayerScale({-0.55f, 0.55f, 1.0f});
        TintBody(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        // The player's collider, size and colour are restored before this call, so subscribers
        // find a normal standing player. CanBack is still true while they run.
        OnFinishAnimation.Invoke();
        _body.Remove();
        CanBack = false;
    }
    else if (name == CharacterUtils::GetValueFromDictionary("seat_take"))
    {
        CharacterUtils::SetColliderState(false);
        Call("seat_idle", true);
        CanBack = true;
    }
    else if (name == CharacterUtils::GetValueFromDictionary("seat_idle"))
        Call("seat_idle", true);
}

// ---- decoration ----

void Decor::Start()
{
    // Index 0 means that no decoration is held, so there is no pose to restore.
    if (_currentIndex >= 1 && _currentIndex <= 4)
        PlayAtEnd(Animator.Get(), 0, "decor_" + std::to_string(_currentIndex));
    _completion.Listen(Animator.Get(), SkeletonListener::Kind::Complete, this,
                       [](Decor& d, engine::TrackEntry*, const engine::SkeletonEvent*) { d.Usable = true; });
    InteractableObject::Start();
    // A save taken while a scene played would otherwise reload it unusable with nothing to end it.
    Usable = true;
}

void Decor::OnMouseClick()
{
    const SceneGardins* g = Gardins.Get();
    // Clicks count only once the curtains have been told to open fully and the previous decoration
    // has finished, which the completion listener signals through Usable.
    if (!g || !g->Opened || !Usable)
        return;
    Usable = false;
    Play(Animator.Get(), 0, "decor_" + std::to_string(_currentIndex + 1), false, 0.0f);
    Sound(SoundHelper.Get(), "decor_1");
    // Plays the next animation and remembers it, wrapping after the fifth. From 0 a click plays
    // "decor_1" and stores 1; from 4 it plays "decor_5" and stores 0, so the cycle begins again.
    _currentIndex = _currentIndex + 1 > 4 ? 0 : _currentIndex + 1;
}

} // namespace InteractableObjects::Location3
