// The aquarium chain: the aquarium and its saved state, the jam barrel and jar, the perfume, the
// insect and the chair.

#include "locations/location3/Aquarium.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/CubeheadShell.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/interaction/CharacterUtils.h"
#include "core/inventory/HandObjectPlaceLightup.h"
#include "core/movement/Edge.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location3/Chair.h"
#include "locations/location3/Guardian.h"
#include "locations/location3/JamBarrel.h"
#include "locations/location3/JamJar.h"
#include "locations/location3/Komar.h"
#include "locations/location3/Maneken.h"
#include "locations/location3/Perfume.h"
#include "locations/location3/SaveHelper32.h"

namespace InteractableObjects::Location3
{

// Shared record that other objects restore from: the aquarium reads its place, hands and insect
// flag here, the insect reads HasInsect and the chair reads ChairTaken. PlaceIndex is a position
// in an array, so reordering the places changes what an existing save means.
ENGINE_DEFINE_CLASS(SaveHelper32, "InteractableObjects.Location3.SaveHelper32")
{
    builder.Field("Places", &SaveHelper32::Places).DontSave();
    builder.Field("PlaceIndex", &SaveHelper32::PlaceIndex);
    builder.Field("InHands", &SaveHelper32::InHands);
    builder.Field("HasInsect", &SaveHelper32::HasInsect);
    builder.Field("ChairTaken", &SaveHelper32::ChairTaken);
}

ENGINE_DEFINE_CLASS(Aquarium, "InteractableObjects.Location3.Aquarium")
{
    builder.Field("Animator", &Aquarium::Animator);
    builder.Field("Maneken", &Aquarium::Maneken);
    builder.Field("Guardian", &Aquarium::Guardian);
    builder.Field("Barrel", &Aquarium::Barrel);
    builder.Field("Komar", &Aquarium::Komar);
    builder.Field("SaveHelper", &Aquarium::SaveHelper);
    builder.Field("JamSprite", &Aquarium::JamSprite);
    builder.Field("Collider", &Aquarium::Collider);
    builder.Field("Map1", &Aquarium::Map1);
    builder.Field("Map2", &Aquarium::Map2);
    builder.Field("PlacesForCheck", &Aquarium::PlacesForCheck);
    builder.Field("PlaceIndex", &Aquarium::PlaceIndex);
    builder.Field("HasInsect", &Aquarium::HasInsect);
    builder.Field("HasJam", &Aquarium::HasJam);
    builder.Field("SoundHelper", &Aquarium::SoundHelper);
}

ENGINE_DEFINE_CLASS(JamBarrel, "InteractableObjects.Location3.JamBarrel")
{
    // The aquarium's restore reads the jam that the barrel's start puts back.
    builder.ExecutionOrder(-2);
    builder.Field("Animator", &JamBarrel::Animator).DontSave();
    builder.Field("Aquarium", &JamBarrel::Aquarium).DontSave();
    builder.Field("SoundHelper", &JamBarrel::SoundHelper).DontSave();
    builder.Field("PlaceToWatch", &JamBarrel::PlaceToWatch).DontSave();
    builder.Field("Map1", &JamBarrel::Map1).DontSave();
    builder.Field("Map2", &JamBarrel::Map2).DontSave();
    builder.Field("Map1Edge", &JamBarrel::Map1Edge).DontSave();
    builder.Field("Map2Edge", &JamBarrel::Map2Edge).DontSave();
    builder.Field("Map1EdgeT", &JamBarrel::Map1EdgeT).DontSave();
    builder.Field("Map2EdgeT", &JamBarrel::Map2EdgeT).DontSave();
    // The saved truth about the jam: Start uses it to put the jam back into the aquarium.
    builder.Private("_filled", &JamBarrel::_filled);
}

ENGINE_DEFINE_CLASS(JamJar, "InteractableObjects.Location3.JamJar")
{
    builder.Field("Animator", &JamJar::Animator).DontSave();
    builder.Field("SoundHelper", &JamJar::SoundHelper).DontSave();
    builder.Field("Broken", &JamJar::Broken);
    builder.Field("Drinked", &JamJar::Drinked);
    builder.Field("Collider", &JamJar::Collider).DontSave();
}

ENGINE_DEFINE_CLASS(Perfume, "InteractableObjects.Location3.Perfume")
{
    builder.Field("Animator", &Perfume::Animator).DontSave();
    builder.Field("Komar", &Perfume::Komar).DontSave();
    builder.Field("SoundHelper", &Perfume::SoundHelper).DontSave();
}

ENGINE_DEFINE_CLASS(Komar, "InteractableObjects.Location3.Komar")
{
    builder.Field("SaveHelper", &Komar::SaveHelper).DontSave();
    builder.Field("Animator", &Komar::Animator).DontSave();
    builder.Field("Jam", &Komar::Jam).DontSave();
    builder.Field("Aqua", &Komar::Aqua).DontSave();
    builder.Field("SoundHelper", &Komar::SoundHelper).DontSave();
    builder.Field("InAqua", &Komar::InAqua);
    builder.Field("AnimationProcess", &Komar::AnimationProcess);
    builder.Field("AquaReady", &Komar::AquaReady);
    builder.Private("_idleDelay", &Komar::_idleDelay);
}

ENGINE_DEFINE_CLASS(Chair, "InteractableObjects.Location3.Chair")
{
    builder.Field("Map", &Chair::Map).DontSave();
    builder.Field("SaveHelper", &Chair::SaveHelper).DontSave();
    builder.Field("SoundHelper", &Chair::SoundHelper).DontSave();
}

namespace
{
// Tells whether the player can reach for something: the hands are empty or ignored, and the state
// is one of the two idles or two moves listed. Without a player it is false.
bool HandsFreeAndStill(bool ignoreHands)
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p && (!p->ObjectInHands.Get() || ignoreHands) &&
           p->IsIn({StateID::PlayerIdle, StateID::PlayerLongIdle, StateID::PlayerMove, StateID::PlayerObjectMove});
}

VerticeMovementMap* CurrentMap()
{
    InputController* input = InputController::Instance();
    return input ? input->CurrentMap.Get() : nullptr;
}

// The listeners tell animations apart by the two digits that open their names: "06 - fly in
// aquarium" gives "06". Renaming an animation without its number breaks them. A null entry gives
// an empty string, which matches no branch.
std::string Prefix(const engine::TrackEntry* e) { return e ? e->AnimationName().substr(0, 2) : std::string(); }
} // namespace

// ---- saved state ----

SaveHelper32::SaveHelper32() { Places = engine::Array<engine::Handle<HandObjectPlaceLightup>>::New(0); }

void SaveHelper32::SetInHands()
{
    InHands = true;
    // -1 stands for "at no place" and goes together with InHands.
    PlaceIndex = -1;
}

void SaveHelper32::SetPlace(HandObjectPlaceLightup* place)
{
    // A place that is not in the list leaves PlaceIndex as it was; if a place is listed twice, the
    // last position wins.
    for (size_t i = 0; i < Places.Length(); ++i)
        if (Places[i].Get() == place)
            PlaceIndex = static_cast<int>(i);
    InHands = false;
}

// ---- aquarium ----

Aquarium::Aquarium() { PlacesForCheck = engine::Array<engine::Handle<HandObjectPlaceLightup>>::New(0); }

// Gives the pick-up sound for the place the aquarium is taken from; an index outside 0 to 3 gives
// null, and OnUse then plays nothing.
const char* Aquarium::TakeSound(int placeIndex)
{
    switch (placeIndex)
    {
    case 0:
    case 3:
        return "take_9";
    case 1:
        return "take_4";
    case 2:
        return "take_rb";
    default:
        return nullptr;
    }
}

// Restores hands or place first, then the insect, then the guardian's effect on the collider.
// JamBarrel starts earlier, so a saved jam is already back when PutOnFloor checks for it at place
// 2.
void Aquarium::Start()
{
    InventoryOnFloorObject::Start();
    SaveHelper32* saved = SaveHelper.Get();
    if (saved && saved->InHands)
    {
        if (PlayerCharacter* p = PlayerCharacter::Instance())
            p->ObjectInHands = this;
        OnInHands();
    }
    else if (saved)
    {
        int index = saved->PlaceIndex;
        // Catches -1, an index past the end and an empty handle alike; each falls back to place 0.
        if (index < 0 || static_cast<size_t>(index) >= PlacesForCheck.Length() || !PlacesForCheck[static_cast<size_t>(index)].Get())
        {
            engine::Log::Warning(GetGameObject()->Path() + ": no aquarium place " + std::to_string(index) +
                                 "; it stands at place 0");
            index = 0;
        }
        // Place 0 may be missing too: with an empty array 0 < 0 is false, place is null and the
        // aquarium is not put anywhere.
        if (HandObjectPlaceLightup* place = index < static_cast<int>(PlacesForCheck.Length())
                                                ? PlacesForCheck[static_cast<size_t>(index)].Get()
                                                : nullptr)
        {
            // The animations belong to the place, so they are copied before the put-down and the
            // next pick-up fits where the aquarium stands.
            DownAnimation = place->NewPutAnimation;
            TakeAnimation = place->NewGrabAnimation;
            PutOnFloor(place);
        }
    }
    if (saved && saved->HasInsect)
    {
        HasInsect = true;
        ShowInsect();
        // Goes straight to the idle; the landing belongs to AddInsect, when the insect has just
        // arrived.
        Play(Animator.Get(), 0, "02 - idle", true, 0.0f);
    }
    // Comes last, so it overrides what the steps above did to the collider: once the guardian is
    // gone the aquarium stays out of reach.
    if (Location3::Guardian* g = Guardian.Get(); g && g->_gone)
        Enable(Collider.Get(), false);
}

void Aquarium::OnMouseClick()
{
    VerticeMovementMap* map = CurrentMap();
    // Worked out anew at each click, before the base handler runs, because the player may have
    // changed maps since the last one. With no current map it is false.
    CanPick = map && (map == Map1.Get() || map == Map2.Get());
    InventoryOnFloorObject::OnMouseClick();
}

void Aquarium::OnMouseOn() { _mouseOn = HandsFreeAndStill(IgnoreHands); }

void Aquarium::OnUse()
{
    InventoryOnFloorObject::OnUse();
    // PlaceIndex still names the place being left, since OnInHands resets the index in the save
    // helper and not this one.
    if (const char* sound = TakeSound(PlaceIndex))
        Sound(SoundHelper.Get(), sound);
}

void Aquarium::OnInHands()
{
    if (SaveHelper32* saved = SaveHelper.Get())
        saved->SetInHands();
    PlayerCharacter* p = PlayerCharacter::Instance();
    CubeheadShell* cube = p ? p->CubeHeadShell.Get() : nullptr;
    if (engine::Transform* hands = cube ? cube->InHandsTransform.Get() : nullptr)
        GetTransform()->SetParent(hands, false);
    // These values are relative to the parent, so they are set after the aquarium has been hung on
    // the hands.
    GetTransform()->SetLocalPosition({1.1f, 0.09f, -1.0f});
    GetTransform()->SetLocalRotation(engine::Quaternion::AngleAxis(-88.89f, {0.0f, 0.0f, 1.0f}));
    GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    Enable(GetComponent<engine::Collider2D>(), false);
}

// Puts the aquarium down and starts what belongs to the place: 1 fills it from the barrel, 2 makes
// it ready for the insect if it holds jam, 3 checks whether the guardian takes fright. Start calls
// it as well, so a restored aquarium goes through the same steps.
void Aquarium::PutOnFloor(HandObjectPlaceLightup* place)
{
    // A place that is not in the list counts as place 0.
    int i = 0;
    for (size_t k = 0; k < PlacesForCheck.Length(); ++k)
        if (PlacesForCheck[k].Get() == place)
            i = static_cast<int>(k);
    if (SaveHelper32* saved = SaveHelper.Get())
        saved->SetPlace(place);
    PlaceIndex = i;
    Location3::Komar* insect = Komar.Get();
    // Cleared at every put-down, so moving the aquarium away from place 2 stops the insect from
    // flying to it.
    if (insect)
        insect->AquaReady = false;
    if (i == 3)
    {
        if (HasInsect)
            Enable(Collider.Get(), false);
        InventoryOnFloorObject::PutOnFloor(place);
        CheckForFear();
        return;
    }
    InventoryOnFloorObject::PutOnFloor(place);
    // From here on the next spray of perfume sends the insect into the aquarium, as ReactOnSmell
    // tests AquaReady first.
    if (i == 2 && HasJam && insect)
        insect->AquaReady = true;
    // Also reached when a saved game is restored at this place; AquaAction returns at once if the
    // barrel has already given its jam.
    if (i == 1)
        if (JamBarrel* barrel = Barrel.Get())
            barrel->AquaAction();
}

// The guardian flees if the insect is in the aquarium and the mannequin has its wig. If a
// condition fails, saving is allowed again; if all hold, BlockSaves is left as it is.
void Aquarium::CheckForFear()
{
    Location3::Maneken* m = Maneken.Get();
    Location3::Guardian* g = Guardian.Get();
    if (HasInsect && m && m->Wig && g)
    {
        // Start tests the same flag to keep the collider off.
        g->_gone = true;
        g->StartRoutine("delayFear", g->delayFear());
        Enable(Collider.Get(), false);
        return;
    }
    if (InputController* input = InputController::Instance())
        input->BlockSaves = false;
}

// The skeleton has slots for the jam and the aquarium as well; they are hidden so that these parts
// are not drawn along with the insect.
void Aquarium::ShowInsect()
{
    if (engine::SkeletonAnimation* a = Animator.Get())
        a->GetGameObject()->SetActive(true);
    HideSlot(Animator.Get(), "jam");
    HideSlot(Animator.Get(), "aquarium");
}

void Aquarium::AddInsect()
{
    // From this moment Komar::Inside is true, which ends the insect's own idles and its reactions
    // to the perfume.
    if (SaveHelper32* saved = SaveHelper.Get())
        saved->HasInsect = true;
    HasInsect = true;
    ShowInsect();
    Play(Animator.Get(), 0, "01 - landing", false);
    Queue(Animator.Get(), 0, "02 - idle", true, 0.7f, 0.1f);
}

// ---- jam barrel ----

void JamBarrel::Start()
{
    HideSlot(Animator.Get(), "aquarium");
    // A barrel that was filled before gives its jam back at once, with the sprite switched on and
    // no fade.
    if (!_filled)
        return;
    if (Location3::Aquarium* aqua = Aquarium.Get())
    {
        aqua->AddJam();
        Enable(aqua->JamSprite.Get(), true);
    }
}

void JamBarrel::AquaAction()
{
    // The barrel fills the aquarium once; later put-downs at place 1 change nothing.
    if (_filled)
        return;
    // The fill counts when its animation has finished: then _filled is set, the aquarium gets its
    // jam and can be taken again. A fill that is cut short leaves _filled false, so the next
    // put-down starts it afresh.
    _completion.Listen(Animator.Get(), SkeletonListener::Kind::Complete, this,
                       [](JamBarrel& b, engine::TrackEntry*, const engine::SkeletonEvent*) {
                           if (!b._completion.Active())
                               return;
                           b._filled = true;
                           if (Location3::Aquarium* aqua = b.Aquarium.Get())
                           {
                               aqua->AddJam();
                               Enable(aqua->Collider.Get(), true);
                           }
                           b._completion.Remove();
                       });
    Play(Animator.Get(), 0, "01 - fill up", false);
    Sound(SoundHelper.Get(), "fill_up");
    // Keeps the aquarium from being taken while the jam runs in; the completion callback turns the
    // collider on again.
    if (Location3::Aquarium* aqua = Aquarium.Get())
        Enable(aqua->Collider.Get(), false);
    StartRoutine("Jam", Jam());
}

engine::Routine JamBarrel::Jam()
{
    co_await engine::NextFrame();
    // Switched off a second time one frame later, so a collider turned on during the rest of the
    // put-down's frame does not stay on.
    if (Location3::Aquarium* aqua = Aquarium.Get())
        Enable(aqua->Collider.Get(), false);
    co_await engine::WaitForSeconds(1.5);
    Location3::Aquarium* aqua = Aquarium.Get();
    engine::SpriteRenderer* jam = aqua ? aqua->JamSprite.Get() : nullptr;
    if (!jam)
        co_return;
    jam->SetEnabled(true);
    // Alpha grows by the frame time, so the jam fades in over about one second at whatever frame
    // rate.
    for (float a = 0.0f; a <= 1.0f; a += engine::Time::deltaTime())
    {
        if ((jam = aqua->JamSprite.Get()) == nullptr)
            co_return;
        jam->SetColor(engine::Color(1.0f, 1.0f, 1.0f, a));
        co_await engine::NextFrame();
    }
}

// Ties the watched place to a point on the given edge, and the aquarium with it if the holder is
// occupied. Without the second part an aquarium standing there would keep the edge of the map the
// player has left.
void JamBarrel::Follow(Edge* edge, float t)
{
    HandObjectPlaceLightup* place = PlaceToWatch.Get();
    if (!place || !edge)
        return;
    place->ConnectedToEdge = edge;
    place->EdgeT = t;
    engine::Transform* holder = place->HolderFor("Aquarium");
    Location3::Aquarium* aqua = Aquarium.Get();
    if (holder && holder->childCount() > 0 && aqua)
    {
        aqua->ConnectedToEdge = edge;
        aqua->EdgeT = t;
    }
}

// The barrel's place can be reached from two maps, so its edge follows the current one each frame.
// On a third map the last edge stays.
void JamBarrel::Update()
{
    VerticeMovementMap* map = CurrentMap();
    if (!map)
        return;
    if (map == Map1.Get())
        Follow(Map1Edge.Get(), Map1EdgeT);
    else if (map == Map2.Get())
        Follow(Map2Edge.Get(), Map2EdgeT);
}

// ---- jam jar ----

void JamJar::Start()
{
    // Moves the jar from one state to the next as its animations end: "01" makes it broken and
    // starts the idle, "02" makes it drunk up. The second is the last state, so the listener is
    // dropped there.
    _completion.Listen(Animator.Get(), SkeletonListener::Kind::Complete, this,
                       [](JamJar& jar, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                           if (!jar._completion.Active())
                               return;
                           const std::string prefix = Prefix(e);
                           if (prefix == "01")
                           {
                               jar.Broken = true;
                               Play(jar.Animator.Get(), 0, "04 - idle end", true);
                           }
                           else if (prefix == "02")
                           {
                               jar.Drinked = true;
                               HideSlot(jar.Animator.Get(), "Jelly");
                               jar._completion.Remove();
                           }
                       });
    InteractableObject::Start();
    if (Broken)
    {
        Enable(Collider.Get(), false);
        ToEnd(Play(Animator.Get(), 0, "04 - idle end", true));
    }
    // Checked after Broken, because a jar that was drunk from is also broken and its last pose has
    // to replace the idle on track 0.
    if (Drinked)
    {
        PlayAtEnd(Animator.Get(), 0, "02 - komar drink");
        HideSlot(Animator.Get(), "Jelly");
    }
}

void JamJar::OnUse()
{
    // Turned off at once, while Broken waits for the fall to end; until then the insect still
    // treats the jar as whole.
    Enable(Collider.Get(), false);
    Call("jar", true);
    Sound(SoundHelper.Get(), ByForm("break_jar"));
    // The jar falls at the "jar" event of the player's animation, not at the call, so that hand
    // and jar match. Other events pass by, and the listener goes after the first hit.
    _body.Listen(Body(), SkeletonListener::Kind::Event, this,
                 [](JamJar& jar, engine::TrackEntry*, const engine::SkeletonEvent* ev) {
                     if (!ev || ev->Name() != "jar" || !jar._body.Active())
                         return;
                     Play(jar.Animator.Get(), 0, "01 - fall", false);
                     jar._body.Remove();
                 });
    InteractableObject::OnUse();
}

void JamJar::Drink()
{
    // The idle loops on track 1 while the drinking runs on track 0. Its completions begin with
    // "04", which the listener in Start ignores.
    Play(Animator.Get(), 1, "04 - idle end", true);
    Play(Animator.Get(), 0, "02 - komar drink", false);
}

// ---- perfume ----

bool Perfume::InsectBusy() const
{
    const Location3::Komar* k = Komar.Get();
    // Without an insect the perfume counts as free to use.
    return k && k->AnimationProcess;
}

void Perfume::Start()
{
    // The insect smells the perfume when the bottle's animation ends, and then the bottle can be
    // used again. This listener stays, since the perfume may be sprayed many times.
    _completion.Listen(Animator.Get(), SkeletonListener::Kind::Complete, this,
                       [](Perfume& p, engine::TrackEntry*, const engine::SkeletonEvent*) {
                           if (Location3::Komar* k = p.Komar.Get())
                               k->ReactOnSmell();
                           p.Usable = true;
                       });
    InteractableObject::Start();
}

void Perfume::OnMouseOn()
{
    if (!InsectBusy())
        InteractableObject::OnMouseOn();
}

void Perfume::OnMouseClick()
{
    if (!InsectBusy())
        InteractableObject::OnMouseClick();
}

void Perfume::OnUse()
{
    // Asked again after the click, because the insect may have begun something while the player
    // was on the way.
    if (InsectBusy())
        return;
    Usable = false;
    Call("parfume", true);
    // The cube form presses the bottle at once; otherwise the push waits for the first event of
    // the body's animation, whatever its name.
    if (CubeActive())
    {
        Play(Animator.Get(), 0, "01 - push cube", false);
        Sound(SoundHelper.Get(), "press_cube");
    }
    else
    {
        _girl.Listen(Body(), SkeletonListener::Kind::Event, this,
                     [](Perfume& self, engine::TrackEntry*, const engine::SkeletonEvent*) {
                         if (!self._girl.Active())
                             return;
                         Play(self.Animator.Get(), 0, "01 - push", false);
                         self._girl.Remove();
                     });
        Sound(SoundHelper.Get(), "press_girl");
    }
    InteractableObject::OnUse();
}

// ---- insect ----

bool Komar::Inside() const
{
    const SaveHelper32* s = SaveHelper.Get();
    return s && s->HasInsect;
}

void Komar::Start()
{
    // An insect that is already in the aquarium needs neither idle nor listener; Update and
    // ReactOnSmell stop on the same test.
    if (Inside())
        return;
    _transform = GetGameObject()->GetTransform();
    RestIdle();
    // Decides what follows each finished animation. "01" and "03" lead back to rest, "05" also
    // restores the depth, and "06" ends in the aquarium. AnimationProcess is cleared after each of
    // them, which frees the insect and the perfume.
    _completion.Listen(Animator.Get(), SkeletonListener::Kind::Complete, this,
                       [](Komar& k, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                           if (!k._completion.Active())
                               return;
                           const std::string prefix = Prefix(e);
                           if (prefix == "01" || prefix == "03")
                               k.RestIdle();
                           else if (prefix == "05")
                           {
                               k.RestIdle();
                               // Takes back the -1.7 that ReactOnSmell set for the flight to the
                               // jar.
                               k.SetDepth(0.5f);
                           }
                           else if (prefix == "06")
                           {
                               k.InAqua = true;
                               if (Location3::Aquarium* aqua = k.Aqua.Get())
                                   Enable(aqua->Collider.Get(), true);
                               // The flight into the aquarium is the last reaction, so nothing
                               // more needs to be listened for.
                               k._completion.Remove();
                               Play(k.Animator.Get(), 0, "07 - gorshok idle", false, 0.0f);
                           }
                           k.AnimationProcess = false;
                       });
}

void Komar::RestIdle()
{
    Play(Animator.Get(), 0, "07 - gorshok idle", false, 0.0f);
    // The next idle movement comes 2 to 5 seconds later.
    _idleDelay = engine::Random::Range(2.0f, 5.0f);
}

void Komar::Update()
{
    if (Inside() || AnimationProcess)
        return;
    _idleDelay -= engine::Time::deltaTime();
    if (_idleDelay > 0.0f)
        return;
    Play(Animator.Get(), 0, "01 - idle", false);
    // Parks the timer while the idle plays, as otherwise Update would start it again every frame.
    // When "01" completes, RestIdle sets a fresh delay of 2 to 5 seconds.
    _idleDelay = 100.0f;
    Sound(SoundHelper.Get(), "idle");
}

void Komar::SetDepth(float z)
{
    engine::Transform* t = GetGameObject()->GetTransform();
    engine::Vector3 p = t->position();
    p.z = z;
    t->SetPosition(p);
}

// Starts a reaction and marks the insect busy, which holds back its idles, further smells and the
// use of the perfume until the completion callback.
void Komar::React(const char* animation)
{
    Play(Animator.Get(), 0, animation, false);
    AnimationProcess = true;
}

// Picks the reaction in order of weight: a ready aquarium wins over the jar, and the jar counts if
// it is broken and not yet drunk up. A whole or emptied jar gives the flight without marmalade. If
// the insect is inside or busy, nothing happens.
void Komar::ReactOnSmell()
{
    if (Inside() || AnimationProcess)
        return;
    if (AquaReady)
    {
        SetDepth(-1.0f);
        // The aquarium's own insect appears at the flight's first event, before the animation is
        // over. The listener removes itself first, so one flight adds one insect.
        _landing.Listen(Animator.Get(), SkeletonListener::Kind::Event, this,
                        [](Komar& k, engine::TrackEntry*, const engine::SkeletonEvent*) {
                            if (!k._landing.Active())
                                return;
                            k._landing.Remove();
                            if (Location3::Aquarium* aqua = k.Aqua.Get())
                                aqua->AddInsect();
                        });
        React("06 - fly in aquarium");
        Sound(SoundHelper.Get(), engine::Random::Value() > 0.5f ? "fly_in_aquarium" : "fly_in_aquarium2");
        // The aquarium can't be taken away during the flight; the completion of "06" turns the
        // collider on again.
        if (Location3::Aquarium* aqua = Aqua.Get())
            Enable(aqua->Collider.Get(), false);
        return;
    }
    JamJar* jar = Jam.Get();
    if (!jar || !jar->Broken || jar->Drinked)
    {
        React("03 - fly no marmalade");
        Sound(SoundHelper.Get(), "fly_no_marmalade");
        return;
    }
    SetDepth(-1.7f);
    React("05 - fly out, drink, fly in");
    Sound(SoundHelper.Get(), "fly_out_drink_fly_in");
    // Started together with the flight, so that the jar empties while the insect drinks.
    jar->Drink();
}

// ---- chair ----

void Chair::Start()
{
    InventoryOnFloorObject::Start();
    // A chair taken in an earlier session is hidden at once and gets no callback.
    if (SaveHelper32* saved = SaveHelper.Get(); saved && saved->ChairTaken)
    {
        GetGameObject()->SetActive(false);
        return;
    }
    // The callback looks the chair up through a handle and gives up if it no longer exists.
    engine::Handle<Chair> self(this);
    _destroyToken = OnDestroyCallback.Add([self] {
        Chair* c = self.Get();
        if (!c)
            return;
        c->Usable = false;
        // Removes itself by its token, so the chair is recorded as taken once.
        c->OnDestroyCallback.Remove(c->_destroyToken);
        if (SaveHelper32* saved = c->SaveHelper.Get())
            saved->ChairTaken = true;
        SetActive(c->_go.Get(), false);
    });
    // The callback reads _go when it fires, so setting it after the subscription is in time.
    _go = GetGameObject();
}

void Chair::OnMouseClick()
{
    if (!Usable)
        return;
    // The chair can be taken from its own map; from another one the player plays "too_far" and the
    // base handler is not called.
    if (CurrentMap() == Map.Get())
    {
        Active = true;
        InventoryOnFloorObject::OnMouseClick();
        return;
    }
    Call("too_far", true);
}

void Chair::OnUse()
{
    Sound(SoundHelper.Get(), CubeActive() ? "take_cube" : "take_girl");
    InventoryOnFloorObject::OnUse();
}

} // namespace InteractableObjects::Location3
