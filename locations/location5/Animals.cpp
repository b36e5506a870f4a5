// The puzzle's carried animals and the holder of their saved positions.

#include <cmath>

#include "core/audio/SoundHelperObject.h"
#include "core/character/CubeheadShell.h"
#include "core/interaction/CharacterUtils.h"
#include "core/inventory/HandObjectPlaceLightup.h"
#include "core/movement/Edge.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location5/Basket.h"
#include "locations/location5/Calls.h"
#include "locations/location5/Carrot.h"
#include "locations/location5/ElevatorWithPal.h"
#include "locations/location5/Goat.h"
#include "locations/location5/Levers.h"
#include "locations/location5/SaveHelper52.h"
#include "locations/location5/Wolf.h"

namespace InteractableObjects::Location5
{

// Moves three animals between their starting places, the baskets and the player's hands, and keeps
// each position as one number: 0 for the start, 1 to 3 for a basket, 4 for the hands. HandObjects
// holds the shared work, and the animals add their clips, sounds and saved number. OnUse begins a
// grab, OnInHands attaches the animal and records 4, and PutOnFloor records the new place before
// landing there. Goat and Wolf also run a chain of clips in which the end of a resting clip checks
// whether the prey can be reached while the player is away.
ENGINE_DEFINE_CLASS(SaveHelper52, "InteractableObjects.Location5.SaveHelper52")
{
    builder.Field("CarrotState", &SaveHelper52::CarrotState);
    builder.Field("WolfState", &SaveHelper52::WolfState);
    builder.Field("GoatState", &SaveHelper52::GoatState);
    // The baskets are scene wiring, so the save holds plain numbers and BasketFor turns them back
    // into objects.
    builder.Field("Baskets", &SaveHelper52::Baskets).DontSave();
    builder.Field("Appear", &SaveHelper52::Appear);
}

ENGINE_DEFINE_CLASS(HandObjects, "InteractableObjects.Location5.HandObjects")
{
    builder.Field("Animator", &HandObjects::Animator);
    builder.Field("TopMap", &HandObjects::TopMap);
    builder.Field("IgnoreMap", &HandObjects::IgnoreMap);
    builder.Protected("_lastMap", &HandObjects::_lastMap);
    builder.Protected("_onTop", &HandObjects::_onTop);
    builder.Field("TopGrab", &HandObjects::TopGrab);
    builder.Field("TopPut", &HandObjects::TopPut);
    builder.Field("DownGrab", &HandObjects::DownGrab);
    builder.Field("DownPut", &HandObjects::DownPut);
    builder.Field("ObjectToEat", &HandObjects::ObjectToEat);
    builder.Field("CorrectBasket", &HandObjects::CorrectBasket);
    builder.Field("InitialPlace", &HandObjects::InitialPlace);
    builder.Field("Elevator", &HandObjects::Elevator);
    builder.Field("Levers", &HandObjects::Levers);
    builder.Field("SaveHelper", &HandObjects::SaveHelper);
    builder.Field("soundHelper", &HandObjects::soundHelper);
    builder.Field("CorrectPlace", &HandObjects::CorrectPlace);
    builder.Field("InHands", &HandObjects::InHands);
}

ENGINE_DEFINE_CLASS(Goat, "InteractableObjects.Location5.Goat") {}
ENGINE_DEFINE_CLASS(Wolf, "InteractableObjects.Location5.Wolf") {}
ENGINE_DEFINE_CLASS(Carrot, "InteractableObjects.Location5.Carrot") {}

namespace
{

constexpr float kLayerDepth = 1.2f;
constexpr float kWolfLayerDepth = 0.81f;

// Zero counts as positive, so multiplying a size by the result cannot flatten an axis to nothing.
float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// Gives null when the player, the cube shell or its hand transform is missing; callers then leave
// the animal under its present parent.
engine::Transform* Hands()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    CubeheadShell* cube = p ? p->CubeHeadShell.Get() : nullptr;
    return cube ? cube->InHandsTransform.Get() : nullptr;
}

// Each animal's OnUse asks this first, so a second animal cannot be grabbed while the hands are
// full.
bool Carrying()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p && p->ObjectInHands;
}

void ActivateSkeletonObject(const engine::Handle<engine::SkeletonAnimation>& s, bool on)
{
    if (engine::SkeletonAnimation* a = s.Get())
        a->GetGameObject()->SetActive(on);
}

} // namespace

// ---- SaveHelper52 ----

int SaveHelper52::StateFor(HandObjectPlaceLightup* place)
{
    // A null place or one that is not a basket gives 0, the number for the starting place. Basket
    // index 0 becomes state 1, which keeps the two apart.
    auto* basket = dynamic_cast<Basket*>(place);
    return basket ? basket->Index + 1 : 0;
}

HandObjectPlaceLightup* SaveHelper52::BasketFor(int state) const
{
    // State 2 reads Baskets[1]. For state 0 the subtraction wraps to a huge unsigned value, but
    // the state >= 1 test comes before the index is used.
    const auto i = static_cast<size_t>(state - 1);
    if (state >= 1 && i < Baskets.Length() && Baskets[i])
        return Baskets[i].Get();
    engine::Log::Warning(engine::Str("SaveHelper52 on '", GetGameObject()->Path(), "': no basket for state ", state));
    return nullptr;
}

// ---- HandObjects ----

void HandObjects::Update()
{
    InventoryOnFloorObject::Update();
    checkoutPositions();
}

void HandObjects::checkoutPositions()
{
    // A carried animal takes its map from the player, so the put-down clips suit the floor the
    // player stands on. An animal at rest uses its place's map instead, and refreshes only when
    // that map changes.
    if (InHands)
    {
        InputController* input = InputController::Instance();
        _lastMap = input ? input->CurrentMap.Get() : nullptr;
        checkoutAnimations();
        return;
    }
    HandObjectPlaceLightup* place = ConnectedToPlace.Get();
    VerticeMovementMap* map = place ? place->ConnectedToMap() : nullptr;
    if (_lastMap.Get() != map)
    {
        _lastMap = map;
        checkoutAnimations();
    }
}

void HandObjects::checkoutAnimations()
{
    // The first test keeps an animal with no map from counting as on top when TopMap is empty too.
    _onTop = _lastMap && _lastMap.Get() == TopMap.Get();
    TakeAnimation = _onTop ? TopGrab : DownGrab;
    DownAnimation = _onTop ? TopPut : DownPut;
}

int HandObjects::BasketIndex() const
{
    // The -1 for "not in a basket" is what eatObjectIsClose tests before it asks the levers about
    // cells.
    auto* basket = dynamic_cast<Basket*>(ConnectedToPlace.Get());
    return basket ? basket->Index : -1;
}

// Decides whether the prey can be reached: both animals must be out of the hands and on the same
// map. On the top map that is enough; elsewhere both must sit in baskets and the levers must leave
// the way between them open.
bool HandObjects::eatObjectIsClose() const
{
    const HandObjects* prey = ObjectToEat.Get();
    if (InHands || !prey || prey->InHands)
        return false;
    HandObjectPlaceLightup* mine = ConnectedToPlace.Get();
    HandObjectPlaceLightup* theirs = prey->ConnectedToPlace.Get();
    VerticeMovementMap* map = mine ? mine->ConnectedToMap() : nullptr;
    if (!map || !theirs || theirs->ConnectedToMap() != map)
        return false;
    if (map == TopMap.Get())
        return true;
    const int i = BasketIndex();
    const int j = prey->BasketIndex();
    const Location5::Levers* levers = Levers.Get();
    if (i < 0 || j < 0 || !levers)
        return false;
    // Neighbouring baskets have one cell between them, named by the lower index: baskets 1 and 2
    // ask about cell 1. A true answer from CheckForCell blocks the way.
    if (std::abs(i - j) == 1)
        return !levers->CheckForCell(std::min(i, j));
    // For the wider gap, baskets 0 and 2, both cells have to be open; one blocked cell is enough
    // to protect the prey.
    return !levers->CheckForCell(0) && !levers->CheckForCell(1);
}

bool HandObjects::playerIsClose() const
{
    InputController* input = InputController::Instance();
    VerticeMovementMap* current = input ? input->CurrentMap.Get() : nullptr;
    HandObjectPlaceLightup* place = ConnectedToPlace.Get();
    VerticeMovementMap* mine = place ? place->ConnectedToMap() : nullptr;
    // The player counts as near on the animal's own map or on IgnoreMap. Having no current map
    // counts as away.
    if (!current || (current != mine && current != IgnoreMap.Get()))
        return false;
    const ElevatorWithPal* lift = Elevator.Get();
    // A moving lift makes the player count as away even when the maps match.
    return !(lift && lift->Moving);
}

void HandObjects::OnUse()
{
    // Only below the top map is the place told of the grab and the default layer shift hooked.
    // Wolf adds its own hook for the top, so a grab never carries both.
    if (!_onTop)
    {
        if (HandObjectPlaceLightup* place = ConnectedToPlace.Get())
            place->OnGrab();
        HookLayerHandler(kLayerDepth);
    }
    InventoryOnFloorObject::OnUse();
}

// Shifts the player in depth while the grab clip runs: cube_layer_down adds depth and
// cube_layer_up takes it off again, so 1.2 followed by -1.2 leaves the player where they were.
// Returning true ends the listening, which happens after the upward event or when the player is
// gone.
void HandObjects::HookLayerHandler(float depth)
{
    UntilEvent<HandObjects>(CharacterUtils::GetCurrentAnimator(), this,
                            [depth](HandObjects&, engine::TrackEntry*, const engine::SkeletonEvent& ev) {
                                PlayerCharacter* p = PlayerCharacter::Instance();
                                engine::Transform* t = p ? p->GetTransform() : nullptr;
                                if (!t)
                                    return true;
                                if (ev.Name() == "cube_layer_down")
                                    t->Translate({0.0f, 0.0f, depth});
                                else if (ev.Name() == "cube_layer_up")
                                {
                                    t->Translate({0.0f, 0.0f, -depth});
                                    return true;
                                }
                                return false;
                            });
}

void HandObjects::PutOnFloor(HandObjectPlaceLightup* place)
{
    // Updated before OnPlaceChange is raised, so listeners read the new answer. A null place is
    // never correct, even if CorrectBasket is empty as well.
    CorrectPlace = place && place == CorrectBasket.Get();
    OnPlaceChange.Invoke();
}

void HandObjects::EnableCollider(bool on)
{
    if (engine::Collider2D* c = GetComponent<engine::Collider2D>())
        c->SetEnabled(on);
}

void HandObjects::SoundOf(const std::string& name) { Sound(soundHelper.Get(), name); }

// The landing steps shared by put-down, restore and reset. A null place still frees the animal
// from the hands and makes it usable, but leaves its edge and parent as they were.
void HandObjects::SetDown(HandObjectPlaceLightup* place, bool announce)
{
    InHands = false;
    if (place)
    {
        ConnectedToEdge = place->ConnectedToEdge;
        if (Edge* e = place->ConnectedToEdge.Get())
            CurrentEgdeI = e->EdgeI;
        EdgeT = place->EdgeT;
    }
    if (InventoryObject)
        InventoryObject->HandObject = true;
    if (place)
        if (engine::Transform* holder = place->HolderFor(InventoryObject ? InventoryObject->Key : std::string()))
            GetTransform()->SetParent(holder, true);
    // Undoes the mirroring left by being carried or by turning towards prey.
    GetTransform()->SetLocalScale(ScaleStandart);
    Usable = true;
    EnableCollider(true);
    // A follower left in place would go on moving the animal with its bone after it has been set
    // down.
    if (engine::BoneFollower* f = GetComponent<engine::BoneFollower>())
        engine::Engine::Destroy(f);
    if (engine::SpriteRenderer* r = SpriteRenderer.Get())
        r->SetEnabled(true);
    // Assigned before the event, so its listeners already see the new place. FullReset passes
    // false for announce, and a reset therefore raises no put-down event.
    ConnectedToPlace = place;
    if (announce)
        ObjectWasPutOnFloorEvent.Invoke(this);
}

void HandObjects::PutDownAt(HandObjectPlaceLightup* place)
{
    SetDown(place);
    StartRoutine("softPositionSet", softPositionSet());
    // The class name is needed: a plain call would reach the animal's own PutOnFloor, which calls
    // this method again without end.
    HandObjects::PutOnFloor(place);
}

// The landing used when a save is restored: it settles CorrectPlace without starting the glide or
// raising OnPlaceChange.
void HandObjects::fastPut(HandObjectPlaceLightup* place)
{
    SetDown(place);
    CorrectPlace = place && place == CorrectBasket.Get();
}

engine::Routine HandObjects::softPositionSet()
{
    engine::Transform* t = GetTransform();
    const engine::Vector3 from = t->localPosition();
    const engine::Quaternion fromRotation = t->localRotation();
    float progress = 0.0f;
    while (progress <= 1.0f)
    {
        // At this rate a 16 ms frame adds 160, so the loop normally makes a single pass.
        progress += engine::Time::deltaTime() * 10000.0f;
        t->SetLocalPosition(engine::Vector3::Lerp(from, engine::Vector3::Zero(), progress));
        t->SetLocalRotation(engine::Quaternion::Lerp(fromRotation, engine::Quaternion::Identity(), progress));
        co_await engine::NextFrame();
    }
}

// Called on a grab; a glide still running would keep pulling the animal's local position while it
// changes parents.
void HandObjects::StopSoftPosition() { StopRoutine("softPositionSet"); }

void HandObjects::TakeIntoHands()
{
    if (engine::Transform* hands = Hands())
        GetTransform()->SetParent(hands, true);
    GetTransform()->SetLocalPosition({0.0f, 0.0f, -0.1f});
    EnableCollider(false);
    // Read after the change of parent. The signs keep the direction the animal faces, and the
    // sizes come from ScaleStandart: with a standard of 1, an x of -0.7 becomes -1.
    const engine::Vector3 s = GetTransform()->localScale();
    GetTransform()->SetLocalScale(
        {ScaleStandart.x * Sign(s.x), ScaleStandart.y * Sign(s.y), ScaleStandart.z * Sign(s.z)});
    // From here checkoutPositions follows the player's map, and eatObjectIsClose answers false for
    // this animal both as hunter and as prey.
    InHands = true;
}

// Gives an animal loaded in the hands its fixed hanging pose. The bone follower is switched off so
// that it does not override the rotation set here.
void HandObjects::HangRestored()
{
    if (engine::BoneFollower* f = GetComponent<engine::BoneFollower>())
        f->SetEnabled(false);
    GetTransform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, -87.63901f));
}

HandObjectPlaceLightup* HandObjects::RestoredBasket(int& state, const char* field)
{
    // The argument is a reference to the saved number, so a corrected value is written back into
    // the helper.
    state = CheckedIndex(*this, field, state, 0, 4, 0);
    if (state < 1 || state > 3)
        return nullptr;
    HandObjectPlaceLightup* basket = SaveHelper ? SaveHelper->BasketFor(state) : nullptr;
    // The saved number must not go on naming a basket that cannot be found; with 0 the caller
    // falls through to a full reset.
    if (!basket)
        state = 0;
    return basket;
}

// Restores goat or wolf from its saved number; the pointer to member tells which field to use. A
// basket number lands the animal there, 4 puts it back in the hands, and 0 or a missing helper
// leads to FullReset.
void HandObjects::LoadPredator(int SaveHelper52::*state, const char* field, const char* basketIdle)
{
    if (!SaveHelper)
    {
        FullReset();
        return;
    }
    int& saved = SaveHelper.Get()->*state;
    if (HandObjectPlaceLightup* basket = RestoredBasket(saved, field))
    {
        fastPut(basket);
        Play(Animator.Get(), 0, basketIdle, false);
    }
    else if (saved == 4)
    {
        // Must come before HangRestored, because OnInHands sets a scale of its own that the
        // hanging pose then replaces.
        OnInHands();
        HangRestored();
    }
    else
        FullReset();
}

void HandObjects::FullReset()
{
    // The basket is cleared first, since SetDown overwrites ConnectedToPlace and the old basket
    // would then be out of reach.
    if (auto* basket = dynamic_cast<Basket*>(ConnectedToPlace.Get()))
        basket->Reset();
    SetDown(InitialPlace.Get(), false);
    // The pose is set directly here, as SetDown does not start the glide that PutDownAt uses.
    GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    _onTop = true;
    CorrectPlace = false;
}

// ---- Goat ----

void Goat::Start()
{
    InventoryOnFloorObject::Start();
    // The goat's resting clips do not loop, so each completion has to choose the next one.
    OnEveryComplete(Animator.Get(), this, &Goat::OnComplete);
    loadState();
    Play(Animator.Get(), 0, "idle", false);
}

void Goat::loadState() { LoadPredator(&SaveHelper52::GoatState, "GoatState", "idle"); }

void Goat::OnUse()
{
    if (Carrying())
        return;
    StopSoftPosition();
    const char* grab = _onTop ? "cube_grab_pos2" : "cube_grab_pos6";
    Play(Animator.Get(), 0, grab, false);
    SoundOf(grab);
    HandObjects::OnUse();
}

void Goat::OnInHands()
{
    if (SaveHelper)
        SaveHelper->GoatState = 4;
    TakeIntoHands();
    Play(Animator.Get(), 0, "cube_grab_idle_walk_turn_decline", true, 0.0f);
}

void Goat::GrabOutStarted()
{
    Play(Animator.Get(), 0, "cube_put_pos2_pos6", false);
    SoundOf(_onTop ? "cube_put_pos2" : "cube_put_pos6");
    // While the goat is carried, _onTop reflects the player's floor, so the sound and the depth
    // belong to the place of landing.
    const float depth = _onTop ? 2.0f : 1.0f;
    UntilEvent<Goat>(CharacterUtils::GetCurrentAnimator(), this,
                     [depth](Goat& g, engine::TrackEntry*, const engine::SkeletonEvent& ev) {
                         // The goat waits for this event in the player's clip, so its fall begins
                         // at the same moment as the drop.
                         if (ev.Name() != "goat fall")
                             return false;
                         g.GetTransform()->Translate({0.0f, 0.0f, depth});
                         Play(g.Animator.Get(), 0, "fall", false);
                         return true;
                     });
}

void Goat::PutOnFloor(HandObjectPlaceLightup* place)
{
    // Saved before PutDownAt raises OnPlaceChange, so listeners find the helper up to date. Wolf
    // and Carrot keep the same order.
    if (SaveHelper)
        SaveHelper->SetGoat(place);
    PutDownAt(place);
}

void Goat::FullReset()
{
    if (SaveHelper)
        SaveHelper->GoatState = 0;
    ActivateSkeletonObject(Animator, true);
    Play(Animator.Get(), 0, "idle", false);
    HandObjects::FullReset();
}

// Picks the goat's next clip. Danger is checked when a resting clip ends, not every frame: prey
// out of reach gives idle, a nearby player gives one of two restless clips, and otherwise the
// attack begins. No branch follows the eating clips, so the chain then rests until something else
// plays a clip, as FullReset does.
void Goat::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    const char* eat = _onTop ? "eat2" : "eat";
    if (name == "idle" || name == "fall" || name == "idle_sniff" || name == "smack")
    {
        if (!eatObjectIsClose())
            Play(Animator.Get(), 0, "idle", false);
        else if (playerIsClose())
            Play(Animator.Get(), 0, engine::Random::Range(0, 100) < 30 ? "smack" : "idle_sniff", false);
        else
        {
            const HandObjects* prey = ObjectToEat.Get();
            // The goat turns when the prey sits in a higher basket: goat in 0 and carrot in 1
            // turns, goat in 2 and carrot in 1 does not.
            const bool turn = !_onTop && prey && BasketIndex() < prey->BasketIndex();
            Play(Animator.Get(), 0, turn ? "attention+turn" : "attention", false);
            // The flag tells the two hunters apart: the goat sends false and the wolf true.
            StartEating.Invoke(false);
            SoundOf("attention");
        }
    }
    else if (name == "attention")
    {
        Play(Animator.Get(), 0, eat, false);
        SoundOf(eat);
    }
    else if (name == "attention+turn")
    {
        // The mirror is applied once the turning clip has ended, and the eating clip starts with
        // no blend so the two poses do not mix across the flip.
        GetTransform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
        Play(Animator.Get(), 0, eat, false, 0.0f);
        SoundOf(eat);
    }
}

// ---- Wolf ----

void Wolf::Start()
{
    InventoryOnFloorObject::Start();
    OnEveryComplete(Animator.Get(), this, &Wolf::OnComplete);
    loadState();
    // Done after loadState, so the saved position is already dealt with when the wolf is hidden.
    if (SaveHelper && !SaveHelper->Appear)
        GetGameObject()->SetActive(false);
}

void Wolf::loadState() { LoadPredator(&SaveHelper52::WolfState, "WolfState", "slot_idle"); }

void Wolf::OnUse()
{
    if (Carrying())
        return;
    // Kept before the base call, so the hook and the sound below match the floor the wolf is taken
    // from.
    const bool top = _onTop;
    HandObjects::OnUse();
    StopSoftPosition();
    if (top)
        HookLayerHandler(kWolfLayerDepth);
    SoundOf(top ? "cube_grab_pos1" : "cube_grab_pos4");
}

void Wolf::OnInHands()
{
    if (SaveHelper)
        SaveHelper->WolfState = 4;
    TakeIntoHands();
    engine::Vector3 s = GetTransform()->localScale();
    // Whatever side the wolf faced before, x ends up negative: 1 becomes -1, and -1 stays.
    if (s.x > 0.0f)
        s.x = -s.x;
    GetTransform()->SetLocalScale(s);
    Play(Animator.Get(), 0, "being dragged", true, 0.0f);
}

void Wolf::GrabOutStarted()
{
    SoundOf(_onTop ? "cube_put_pos1" : "cube_put_pos4");
    // On the top map the wolf goes to idle1 on an event of the player's clip. Elsewhere it drops
    // in depth and plays Fall, whose completion leads to slot_idle. Both ways bring it back into
    // the chain in OnComplete.
    if (_lastMap && _lastMap.Get() == TopMap.Get())
    {
        UntilEvent<Wolf>(CharacterUtils::GetCurrentAnimator(), this,
                         [](Wolf& w, engine::TrackEntry*, const engine::SkeletonEvent& ev) {
                             if (!Contains(ev.Name(), "podmena"))
                                 return false;
                             Play(w.Animator.Get(), 0, "idle1", false);
                             return true;
                         });
        return;
    }
    UntilEvent<Wolf>(CharacterUtils::GetCurrentAnimator(), this,
                     [](Wolf& w, engine::TrackEntry*, const engine::SkeletonEvent& ev) {
                         if (!Contains(ev.Name(), "fall"))
                             return false;
                         w.GetTransform()->Translate({0.0f, 0.0f, 2.0f});
                         Play(w.Animator.Get(), 0, "Fall", false);
                         return true;
                     });
}

void Wolf::PutOnFloor(HandObjectPlaceLightup* place)
{
    if (SaveHelper)
        SaveHelper->SetWolf(place);
    PutDownAt(place);
}

void Wolf::FullReset()
{
    if (SaveHelper)
        SaveHelper->WolfState = 0;
    // A wolf that has not appeared yet has its number cleared but is neither shown nor moved.
    if (SaveHelper && !SaveHelper->Appear)
        return;
    ActivateSkeletonObject(Animator, true);
    Play(Animator.Get(), 0, "idle1", false);
    HandObjects::FullReset();
}

// Follows the same plan as the goat's chain, with one set of clips for the top and another for the
// baskets. The doom clips have no branch, so the chain stops after them.
void Wolf::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == "idle_desire" || name == "idle1" || name == "idle2_smack" || name == "slot_desire" || name == "slot_idle")
    {
        if (!eatObjectIsClose())
            Play(Animator.Get(), 0, _onTop ? "idle1" : "slot_idle", false);
        else if (playerIsClose())
        {
            if (_onTop)
                Play(Animator.Get(), 0, engine::Random::Range(0, 100) < 30 ? "idle_desire" : "idle2_smack", false);
            else
                Play(Animator.Get(), 0, "slot_desire", false);
        }
        else
        {
            if (_onTop)
                Play(Animator.Get(), 0, "attention", false);
            else
            {
                const HandObjects* prey = ObjectToEat.Get();
                if (prey && BasketIndex() < prey->BasketIndex())
                {
                    Play(Animator.Get(), 0, "slot_attention_turn", false);
                    // The wolf mirrors itself in the middle of its turning clip, on the clip's own
                    // flip event, where the goat waits for the end of the clip.
                    UntilEvent<Wolf>(Animator.Get(), this,
                                     [](Wolf& w, engine::TrackEntry*, const engine::SkeletonEvent& ev) {
                                         if (ev.Name() != "flip")
                                             return false;
                                         w.GetTransform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
                                         return true;
                                     });
                }
                else
                    Play(Animator.Get(), 0, "slot_attention", false);
            }
            SoundOf("attention");
            StartEating.Invoke(true);
        }
    }
    else if (name == "slot_attention" || name == "slot_attention_turn")
    {
        Play(Animator.Get(), 0, "slot_doom", false);
        SoundOf("doom3");
    }
    else if (name == "attention")
    {
        Play(Animator.Get(), 0, "doom3", false);
        SoundOf("doom3");
    }
    else if (name == "Fall")
        Play(Animator.Get(), 0, "slot_idle", false);
}

// ---- Carrot ----

void Carrot::Start()
{
    InventoryOnFloorObject::Start();
    loadState();
}

void Carrot::loadState()
{
    if (!SaveHelper)
    {
        FullReset();
        return;
    }
    int& state = SaveHelper->CarrotState;
    HandObjectPlaceLightup* basket = RestoredBasket(state, "CarrotState");
    if (basket)
    {
        fastPut(basket);
        // Update has not yet run for the restored place, and Landed needs _onTop to choose its
        // clip and collider offset.
        checkoutPositions();
        Landed(true);
    }
    else if (state == 4)
        OnInHands();
    else
        FullReset();
}

// Shows the carrot lying at its place. A restore jumps to the end of the fall, so the drop is not
// seen again, while a real put-down plays it from the start.
void Carrot::Landed(bool jumpToEnd)
{
    ActivateSkeletonObject(Animator, true);
    const char* fall = _onTop ? "Fall_pos_3" : "Fall_pos_4_5_6";
    if (jumpToEnd)
        PlayAtEnd(Animator.Get(), 0, fall, 0.0f);
    else
        Play(Animator.Get(), 0, fall, false, 0.0f);
    // The collider moves with the clip's resting pose: 0.4 up on the top map, 0.6 down elsewhere.
    if (engine::Collider2D* c = GetComponent<engine::Collider2D>())
        c->SetOffset(_onTop ? engine::Vector2{0.1f, 0.4f} : engine::Vector2{0.1f, -0.6f});
}

void Carrot::OnUse()
{
    if (Carrying())
        return;
    const bool top = _onTop;
    HandObjects::OnUse();
    StopSoftPosition();
    SoundOf(top ? "cube_grab_pos3" : "cube_grab_pos5");
}

void Carrot::OnInHands()
{
    if (SaveHelper)
        SaveHelper->CarrotState = 4;
    if (engine::Transform* hands = Hands())
        GetTransform()->SetParent(hands, true);
    InHands = true;
    // The carried carrot is hidden, not posed in the hands, so it needs no HangRestored on load.
    // Landed and FullReset show it again.
    ActivateSkeletonObject(Animator, false);
}

void Carrot::GrabOutStarted() { SoundOf(_onTop ? "turnip_put3" : "turnip_put5"); }

void Carrot::PutOnFloor(HandObjectPlaceLightup* place)
{
    if (SaveHelper)
        SaveHelper->SetCarrot(place);
    // Runs while the carrot still counts as carried, so _onTop comes from the player's map.
    Landed(false);
    PutDownAt(place);
}

void Carrot::FullReset()
{
    if (SaveHelper)
        SaveHelper->CarrotState = 0;
    ActivateSkeletonObject(Animator, true);
    Play(Animator.Get(), 0, "idle_pos_3", false);
    HandObjects::FullReset();
}

} // namespace InteractableObjects::Location5
