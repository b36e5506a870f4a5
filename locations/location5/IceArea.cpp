// The icy screen: the trap, the obstacle, the spring, the ice and totem slots and the stone.

#include "core/audio/SoundHelperObject.h"
#include "core/interaction/CharacterUtils.h"
#include "core/movement/AnMovementWithSteps.h"
#include "core/movement/BezierSpline.h"
#include "core/movement/Edge.h"
#include "core/movement/Vertice.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/core/Time.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location5/Calls.h"
#include "locations/location5/DropObstacle.h"
#include "locations/location5/IcePlace.h"
#include "locations/location5/IceTrap.h"
#include "locations/location5/SaveHelper53.h"
#include "locations/location5/Spring.h"
#include "locations/location5/StoneHand.h"
#include "locations/location5/StonesPlace.h"
#include "locations/location5/TotemInsert.h"

namespace InteractableObjects::Location5
{

// Speed, Edge and _pause are registered without DontSave; the references to other scene objects
// are marked DontSave. Edge is a plain number, compared with the walk map's CurrentPlayerEdge, not
// a reference to an edge object.
ENGINE_DEFINE_CLASS(IceTrap, "InteractableObjects.Location5.IceTrap")
{
    builder.Field("SoundHelper", &IceTrap::SoundHelper).DontSave();
    builder.Field("Speed", &IceTrap::Speed);
    builder.Field("CorrectMap", &IceTrap::CorrectMap).DontSave();
    builder.Field("Edge", &IceTrap::Edge);
    builder.Field("MapToSet", &IceTrap::MapToSet).DontSave();
    builder.Field("VerticeToSet", &IceTrap::VerticeToSet).DontSave();
    builder.Field("VerticeToSet2", &IceTrap::VerticeToSet2).DontSave();
    builder.Field("LeftEdge", &IceTrap::LeftEdge).DontSave();
    builder.Field("RightEdge", &IceTrap::RightEdge).DontSave();
    builder.Field("Vertice", &IceTrap::Vertice).DontSave();
    builder.Field("VerticeLeft", &IceTrap::VerticeLeft).DontSave();
    builder.Field("VerticeRight", &IceTrap::VerticeRight).DontSave();
    builder.Private("_transform", &IceTrap::_transform).DontSave();
    builder.Private("_pause", &IceTrap::_pause);
}

// StartTime and _active go into the save together, because the cycle in Step needs both to resume
// at the same point: the time alone does not say whether the obstacle is showing.
ENGINE_DEFINE_CLASS(DropObstacle, "InteractableObjects.Location5.DropObstacle")
{
    builder.Field("SpriteRenderer", &DropObstacle::SpriteRenderer).DontSave();
    builder.Field("TimeToInactive", &DropObstacle::TimeToInactive);
    builder.Field("TimeToBeInactive", &DropObstacle::TimeToBeInactive);
    builder.Field("StartTime", &DropObstacle::StartTime);
    builder.Field("EdgeToCheck", &DropObstacle::EdgeToCheck).DontSave();
    builder.Field("MinToCheck", &DropObstacle::MinToCheck);
    builder.Field("MaxToCheck", &DropObstacle::MaxToCheck);
    builder.Field("MapToSet", &DropObstacle::MapToSet).DontSave();
    builder.Field("EdgeToSet", &DropObstacle::EdgeToSet).DontSave();
    builder.Field("EdgeTToSet", &DropObstacle::EdgeTToSet);
    builder.Private("_active", &DropObstacle::_active);
}

ENGINE_DEFINE_CLASS(Spring, "InteractableObjects.Location5.Spring")
{
    builder.Field("Animator", &Spring::Animator).DontSave();
    builder.Field("MapToSet", &Spring::MapToSet).DontSave();
    builder.Field("EdgeToSet", &Spring::EdgeToSet).DontSave();
    builder.Field("EdgeTToSet", &Spring::EdgeTToSet).DontSave();
    builder.Field("VerticeToSet", &Spring::VerticeToSet).DontSave();
    builder.Field("SoundHelper", &Spring::SoundHelper).DontSave();
}

// CurrentObject and _inserted make up the saved state of the slot. What is seen, Renderer and Pos,
// is not saved and is set again from _inserted in Start.
ENGINE_DEFINE_CLASS(IcePlace, "InteractableObjects.Location5.IcePlace")
{
    builder.Field("SoundHelper", &IcePlace::SoundHelper).DontSave();
    builder.Field("Movement", &IcePlace::Movement).DontSave();
    builder.Field("Renderer", &IcePlace::Renderer).DontSave();
    builder.Field("UpPlace", &IcePlace::UpPlace).DontSave();
    builder.Field("DownPlace", &IcePlace::DownPlace).DontSave();
    builder.Field("Pos", &IcePlace::Pos).DontSave();
    builder.Field("CurrentObject", &IcePlace::CurrentObject);
    builder.Private("_inserted", &IcePlace::_inserted);
    builder.Private("_currentAnimationID", &IcePlace::_currentAnimationID).DontSave();
}

// The slot's saved state is the inserted item alone; a null _insertedObject means an empty slot.
// The sprite and the collider are derived from it in Start and Update.
ENGINE_DEFINE_CLASS(TotemInsert, "InteractableObjects.Location5.TotemInsert")
{
    builder.Field("ObjectToObserv", &TotemInsert::ObjectToObserv).DontSave();
    builder.Field("IndexUp", &TotemInsert::IndexUp).DontSave();
    builder.Field("IndexDown", &TotemInsert::IndexDown).DontSave();
    builder.Field("Repr", &TotemInsert::Repr).DontSave();
    builder.Field("ColliderToWorkWith", &TotemInsert::ColliderToWorkWith).DontSave();
    builder.Private("_insertedObject", &TotemInsert::_insertedObject);
}

ENGINE_DEFINE_CLASS(SaveHelper53, "InteractableObjects.Location5.SaveHelper53")
{
    builder.Field("Stone", &SaveHelper53::Stone);
}

ENGINE_DEFINE_CLASS(StonesPlace, "InteractableObjects.Location5.StonesPlace")
{
    builder.Field("ToActivate", &StonesPlace::ToActivate);
    builder.Field("ToDeactivate", &StonesPlace::ToDeactivate);
    builder.Field("SaveHelper", &StonesPlace::SaveHelper);
}

ENGINE_DEFINE_CLASS(StoneHand, "InteractableObjects.Location5.StoneHand")
{
    builder.Field("SoundHelper", &StoneHand::SoundHelper);
}

namespace
{

// Hooks `then` to the current body's completion of the animation it plays for `key`.
template <class Owner>
void OnBodyDone(Owner* owner, std::string key, std::function<void(Owner&)> then)
{
    // The listener sits on the animator that is current at this call. Returning false keeps it
    // waiting for a later completion, and returning true ends it, so `then` runs once.
    UntilComplete<Owner>(CharacterUtils::GetCurrentAnimator(), owner,
                         [key, then](Owner& o, engine::TrackEntry* e) {
                             // The key is translated to an animation name at each completion, not
                             // when the hook is set. A key without a mapping gives an empty name
                             // and never counts as done, so `then` would not run for it.
                             const std::string mapped = CharacterUtils::GetValueFromDictionary(key);
                             if (mapped.empty() || e->AnimationName() != mapped)
                                 return false;
                             then(o);
                             return true;
                         });
}

void FalseWhenIdle()
{
    // The refusal is played just from the idle state, so a rejected tap or drop does not cut into
    // another movement of the body.
    if (PlayerIn(StateID::PlayerIdle))
        BodyKey("false", true);
}

void SetRenderer(const engine::Handle<engine::SpriteRenderer>& r, bool on)
{
    if (engine::SpriteRenderer* s = r.Get())
        s->SetEnabled(on);
}

void AddToInventory(const InventoryObjectRef& item)
{
    if (PlayerCharacter* p = PlayerCharacter::Instance(); p && p->PlayerInventory && item)
        p->PlayerInventory->AddObjectToInventory(item, false);
}

} // namespace

// ---- IceTrap ----

void IceTrap::Start()
{
    _transform = GetTransform();
    // A checkpoint taken during a fall must not leave the trap unable to hit again.
    _pause = false;
}

void IceTrap::Update()
{
    // Scaling by the frame time keeps the spin independent of the frame rate: with Speed 90, a
    // frame of 0.02 seconds adds 1.8 to the angle. A negative Speed turns it the other way.
    if (engine::Transform* t = _transform.Get())
        t->SetLocalRotation(t->localRotation() * engine::Quaternion::Euler(0.0f, 0.0f, engine::Time::deltaTime() * Speed));
}

void IceTrap::OnTriggerEnter2D(engine::Collider2D* other)
{
    // While a fall is running _pause is set, so touching the trap again cannot start a second fall
    // on top of the first.
    if (_pause || !other)
        return;
    // The Player tag is looked for on the parent of the touching collider's object, so a collider
    // without a parent is ignored even if it carries the tag itself.
    engine::GameObject* parent = other->GetGameObject()->ParentObject();
    if (!parent || !parent->CompareTag("Player"))
        return;
    InputController* input = InputController::Instance();
    VerticeMovementMap* map = CorrectMap.Get();
    // Touching is not enough: the player must be walking on CorrectMap and on the edge numbered
    // Edge. Contact from another path that merely passes close by on the screen is ignored.
    if (input && map && input->CurrentMap.Get() == map && map->CurrentPlayerEdge == Edge)
        Hit();
}

void IceTrap::Hit()
{
    // The input block and _pause set here are held across the whole fall and are released at the
    // end of Land, which the completion of the fall animation starts.
    GlobalBlock(true);
    _pause = true;
    BodyKey("fall", true);
    Sound(SoundHelper.Get(), IsCube() ? "Location_5_3 - fall" : "Location_5_3 - fall down_not move");
    OnBodyDone<IceTrap>(this, "fall", [](IceTrap& trap) {
        trap.StartRoutine("Land", trap.Land());
        BodyKey("idle", false);
    });
}

engine::Routine IceTrap::Land()
{
    co_await engine::NextFrame();
    PlayerCharacter* player = PlayerCharacter::Instance();
    VerticeMovementMap* map = MapToSet.Get();
    // The current map is switched before the player is placed, and it is switched even when the
    // landing references below are incomplete.
    if (InputController* input = InputController::Instance())
        input->CurrentMap = map;
    if (player && map && VerticeToSet && VerticeToSet2 && LeftEdge && RightEdge && Vertice && VerticeLeft && VerticeRight)
    {
        engine::Transform* t = player->GetTransform();
        engine::Vector3 p = t->position();
        // Just the height comes from VerticeToSet. The x of the fall is kept, since it decides
        // which of the two landing edges is used and how far along it the player stands.
        p.y = VerticeToSet->GetTransform()->position().y;
        t->SetPosition(p);
        const float mid = Vertice->position().x;
        // Vertice marks the middle of the landing stretch, shared by both edges. A player exactly
        // at the middle takes the else branch and lands at the start of the right edge with
        // parameter 0.
        if (mid > p.x)
        {
            map->CurrentPlayerVertice = VerticeToSet->VerticeI;
            map->CurrentPlayerEdge = LeftEdge->EdgeI;
            const float left = VerticeLeft->position().x;
            // The parameter is the share of the left edge already covered. With the left end at x
            // 0, the middle at 4 and the player at 1, it is (1 - 0) / (4 - 0) = 0.25.
            map->PlayerCurrentT = (p.x - left) / (mid - left);
        }
        else
        {
            map->CurrentPlayerVertice = VerticeToSet2->VerticeI;
            map->CurrentPlayerEdge = RightEdge->EdgeI;
            // Here the edge is measured from the middle outwards: with the middle at 4, the right
            // end at 8 and the player at 5, the parameter is (5 - 4) / (8 - 4) = 0.25.
            map->PlayerCurrentT = (p.x - mid) / (VerticeRight->position().x - mid);
        }
        // On the landing edge's own point for that parameter, where a restore puts the player too.
        if (::Edge* landed = map->EdgeAt(map->CurrentPlayerEdge); landed && landed->Line)
        {
            // The straight share of x need not give the same x on a curved line, so the position
            // is read back from the line. The z of the player is kept, as it is not part of the
            // path.
            const engine::Vector3 at = landed->Line->GetPoint(map->PlayerCurrentT);
            t->SetPosition({at.x, at.y, p.z});
        }
    }
    if (player)
        player->SetTransition(Transition::PlayerIdle);
    // These two lines stand outside the checks above, so the trap is armed again and input returns
    // even if the player could not be placed.
    _pause = false;
    GlobalBlock(false);
}

// ---- DropObstacle ----

void DropObstacle::FixedUpdate() { Step(engine::Time::fixedDeltaTime()); }

// One timer drives the cycle of showing and hiding. With TimeToInactive 2 and TimeToBeInactive 3,
// the obstacle shows from 0 to 2, stays hidden until the timer passes 5, then starts again at 0.
void DropObstacle::Step(float dt)
{
    StartTime += dt;
    if (!_active)
    {
        // The timer is not reset when the obstacle hides, so the hidden phase ends at the sum of
        // both times, not at TimeToBeInactive alone.
        if (StartTime <= TimeToBeInactive + TimeToInactive)
            return;
        // After waking, the step goes on to the hit test below, so a player already standing in
        // the range is caught in the same step in which the obstacle appears.
        _active = true;
        StartTime = 0.0f;
        SetRenderer(SpriteRenderer, true);
    }
    if (StartTime > TimeToInactive)
    {
        _active = false;
        SetRenderer(SpriteRenderer, false);
        return;
    }
    InputController* input = InputController::Instance();
    VerticeMovementMap* map = input ? input->CurrentMap.Get() : nullptr;
    const ::Edge* check = EdgeToCheck.Get();
    const ::Vertice* first = check ? check->FirstVertice.Get() : nullptr;
    // Edge numbers belong to a map, so an equal number is not proof of the same edge. The map of
    // the edge's first vertex must also be the current one.
    if (!map || !check || !first || map->CurrentPlayerEdge != check->EdgeI || first->ConnectedToMap.Get() != map)
        return;
    // Both limits are exclusive: with 0.3 and 0.6, a player at exactly 0.3 is not hit, while one
    // at 0.31 is.
    if (!(MinToCheck < map->PlayerCurrentT && map->PlayerCurrentT < MaxToCheck))
        return;
    VerticeMovementMap* target = MapToSet.Get();
    const ::Edge* to = EdgeToSet.Get();
    if (!target || !to)
        return;
    // The whole position on the target map, its edge, vertex and parameter, is written before
    // SetTarget is called, so the new target is given with the player's map data already on the
    // same edge.
    input->CurrentMap = target;
    target->CurrentPlayerEdge = to->EdgeI;
    // The current vertex is the end of the edge nearer to EdgeTToSet: 0.8 picks the second vertex,
    // while 0.5 and below pick the first.
    const ::Vertice* end = EdgeTToSet > 0.5f ? to->SecondVertice.Get() : to->FirstVertice.Get();
    if (end)
        target->CurrentPlayerVertice = end->VerticeI;
    target->PlayerCurrentT = EdgeTToSet;
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTarget(to->EdgeI, EdgeTToSet);
}

// ---- Spring ----

void Spring::Start()
{
    InteractableObject::Start();
    Play(Animator.Get(), 0, "idle", false);
    // This listener always returns false and so stays hooked for the life of the spring, bringing
    // it back to idle after each jump rather than after the first one alone.
    UntilComplete<Spring>(Animator.Get(), this, [](Spring& s, engine::TrackEntry* e) {
        if (e->AnimationName() == "jump")
            Play(s.Animator.Get(), 0, "idle", false);
        return false;
    });
}

bool Spring::OnCurrentMap() const
{
    InputController* input = InputController::Instance();
    return input && Map() && Map() == input->CurrentMap.Get();
}

void Spring::OnMouseClick()
{
    if (!OnCurrentMap())
        return;
    // Active is set again on each accepted tap, before the base class handles it. A tap from
    // another map returns earlier and leaves Active as it was.
    Active = true;
    InteractableObject::OnMouseClick();
}

void Spring::OnUse()
{
    // The map test of the tap is repeated, because use is a separate call and the player's map may
    // have changed by then.
    if (!OnCurrentMap())
        return;
    // The block lasts until the end of Land. The listener for the body is hooked right after the
    // jump is requested, and its completion starts Land.
    GlobalBlock(true);
    BodyKey("spring_jump", true);
    OnBodyDone<Spring>(this, "spring_jump", [](Spring& s) {
        s.StartRoutine("Land", s.Land());
        BodyKey("idle", false);
    });
    Sound(SoundHelper.Get(), IsCube() ? "Location_5_3 - spring2_c" : "Location_5_3 - spring2");
    Play(Animator.Get(), 0, "jump", false);
}

engine::Routine Spring::Land()
{
    co_await engine::NextFrame();
    PlayerCharacter* player = PlayerCharacter::Instance();
    // The scale is switched for the Girl state alone, and before the player is moved to the
    // landing point.
    if (player && player->CurrentPlayerState() == PlayerState::Girl)
        player->SwitchScaling();
    if (player && VerticeToSet)
        player->GetTransform()->SetPosition(VerticeToSet->GetTransform()->position());
    if (VerticeMovementMap* map = MapToSet.Get())
    {
        if (InputController* input = InputController::Instance())
            input->CurrentMap = map;
        if (EdgeToSet)
            map->CurrentPlayerEdge = EdgeToSet->EdgeI;
        if (VerticeToSet)
            map->CurrentPlayerVertice = VerticeToSet->VerticeI;
        // Unlike the ice trap's landing, nothing is measured here: edge, vertex and parameter are
        // fixed fields, so in the scene data they must describe the same point as VerticeToSet.
        map->PlayerCurrentT = EdgeTToSet;
    }
    if (player)
        player->SetTransition(Transition::PlayerIdle);
    GlobalBlock(false);
}

// ---- IcePlace ----

void IcePlace::Awake()
{
    InteractableObject::Awake();
    // This works as a pair with Start, which calls PutBack on the same CurrentObject; the two
    // calls must stay in this order.
    _sprites.Keep(CurrentObject);
}

void IcePlace::Start()
{
    InteractableObject::Start();
    _sprites.PutBack(CurrentObject);
    SetRenderer(Renderer, _inserted);
    SetActive(Pos, _inserted);
}

bool IcePlace::PlayerThere() const
{
    const AnMovementWithSteps* m = Movement.Get();
    return m && !m->PlayerJumping && m->IsPlayerOn && (m->CurrentlyOnPlace == UpPlace || m->CurrentlyOnPlace == DownPlace);
}

void IcePlace::OnMouseOn()
{
    // Usable is worked out afresh each time the pointer arrives. OnMouseClick relies on it, so
    // emptying the slot depends on this call having come first.
    Usable = PlayerThere() && _inserted;
    if (Usable)
        InteractableObject::OnMouseOn();
}

bool IcePlace::OnDropObject(InventoryObjectRef obj)
{
    // PlayerThere is false when Movement is null, which is why Movement can be used below without
    // a check of its own. An occupied slot and items with other keys are turned down here.
    if (!PlayerThere() || _inserted || !obj || (obj->Key != "Ice1" && obj->Key != "Ice2"))
        return false;
    // The slot counts as filled from this moment, although the sprite appears later in the
    // animation; a save taken in between restores a filled slot.
    CurrentObject = obj;
    _inserted = true;
    obj->Destroy();
    // The keys run crosswise: from UpPlace the player reaches down and the iceDown animation
    // plays, and from DownPlace the iceUP one.
    StartExchange(Movement->CurrentlyOnPlace == UpPlace ? "iceDown_in" : "iceUP_in", true);
    return true;
}

void IcePlace::OnMouseClick()
{
    if (!_inserted || !Usable || !Movement)
        return;
    const int place = Movement->CurrentlyOnPlace;
    if (place != UpPlace && place != DownPlace)
        return;
    StartExchange(place == UpPlace ? "iceDown_out" : "iceUP_out", false);
    // CurrentObject is left in place after removal, so _inserted, not CurrentObject, is what tells
    // whether the slot is full.
    _inserted = false;
    AddToInventory(CurrentObject);
}

// Inserting and removing share this sequence. The sprite changes in mid-animation, at the skeleton
// event, while Pos changes and input returns when the animation completes.
void IcePlace::StartExchange(const std::string& key, bool insert)
{
    _currentAnimationID = key;
    BodyKey(key, false);
    Sound(SoundHelper.Get(), key);
    UntilEvent<IcePlace>(CharacterUtils::GetCurrentAnimator(), this,
                         [insert](IcePlace& p, engine::TrackEntry*, const engine::SkeletonEvent& ev) {
                             // The event marks the moment of the swap; other events leave the
                             // listener waiting, and the first match ends it.
                             if (!Contains(ev.Name(), "podmena"))
                                 return false;
                             SetRenderer(p.Renderer, insert);
                             return true;
                         });
    OnBodyDone<IcePlace>(this, key, [insert](IcePlace& p) {
        SetActive(p.Pos, insert);
        GlobalBlock(false);
    });
    GlobalBlock(true);
}

// ---- TotemInsert ----

void TotemInsert::Start()
{
    InteractableObject::Start();
    // The fragment's sprite follows the restored slot, so a restored fragment shows.
    SetRenderer(Repr, _insertedObject != nullptr);
}

bool TotemInsert::PlayerThere() const
{
    const AnMovementMainObject* m = ObjectToObserv.Get();
    return m && m->IsPlayerOn && (m->CurrentlyOnPlace == IndexUp || m->CurrentlyOnPlace == IndexDown);
}

void TotemInsert::Update()
{
    // The collider is refreshed each frame, since the player can step away at any time. It is on
    // just while a fragment is inserted and the player stands at one of the two places.
    if (engine::Collider2D* c = ColliderToWorkWith.Get())
        c->SetEnabled(_insertedObject && PlayerThere());
    InteractableObject::Update();
}

bool TotemInsert::OnDropObject(InventoryObjectRef obj)
{
    if (!PlayerThere())
    {
        DropActive = false;
        FalseWhenIdle();
        return false;
    }
    // DropActive is set before the item is looked at, so it tells whether the slot was empty at
    // the drop and stays true when the fragment goes in. The return value is false on every path.
    DropActive = _insertedObject == nullptr;
    if (_insertedObject)
        FalseWhenIdle();
    else if (obj && obj->Key == "Fragment")
    {
        SetRenderer(Repr, true);
        _insertedObject = obj;
        obj->Destroy();
    }
    return false;
}

void TotemInsert::OnMouseClick()
{
    Active = PlayerThere() && _insertedObject;
    if (!Active)
    {
        FalseWhenIdle();
        return;
    }
    // The item has to be handed over before the reference is cleared on the next line.
    AddToInventory(_insertedObject);
    _insertedObject = nullptr;
    SetRenderer(Repr, false);
}

// ---- StonesPlace ----

void StonesPlace::Start()
{
    HandObjectPlaceLightup::Start();
    // Without a helper, or before the stone was placed, the place stays usable. Otherwise the
    // finished state is rebuilt: ToActivate on, the stone inert and this place's own collider off.
    if (!SaveHelper || !SaveHelper->Stone)
        return;
    SetActive(ToActivate, true);
    MakeStoneInert();
    if (engine::Collider2D* c = GetComponent<engine::Collider2D>())
        c->SetEnabled(false);
}

void StonesPlace::MakeStoneInert()
{
    engine::Collider2D* c = ToDeactivate.Get();
    if (!c)
        return;
    // The stone stays visible. Moving it to layer 0 and switching off its floor-object component
    // take away its role as an object to pick up.
    c->GetGameObject()->SetLayer(0);
    if (InventoryOnFloorObject* stone = c->GetGameObject()->GetComponent<InventoryOnFloorObject>())
        stone->SetEnabled(false);
}

void StonesPlace::OnUse()
{
    HandObjectPlaceLightup::OnUse();
    // The flag is raised as soon as the stone is put down, not when the next-frame routine has
    // run, so a save in between still restores a placed stone.
    if (SaveHelper)
        SaveHelper->Stone = true;
    // The core restarts the same put-down here, in the same frame; the place has always asked twice.
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->RemoveFromHands(this, false);
    Sound(HandObjectPlaceLightup::SoundHelper.Get(), "put_stone");
    StartRoutine(InertNextFrame());
}

engine::Routine StonesPlace::InertNextFrame()
{
    // The wait leaves the stone an ordinary floor object while OnUse is still handing it to the
    // put-down; it is made inert a frame later.
    co_await engine::NextFrame();
    SetActive(ToActivate, true);
    MakeStoneInert();
}

// ---- StoneHand ----

void StoneHand::OnUse()
{
    // The sound is requested before the base class acts, so it does not depend on what the base
    // then does.
    Sound(SoundHelper.Get(), "take_stone");
    InventoryOnFloorObject::OnUse();
}

} // namespace InteractableObjects::Location5
