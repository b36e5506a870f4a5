/*
 * Start hooks the controller to the animals, and from then on their reports drive it. A place
 * change leads to checkoutTaskState, which tests for the solution, blocks the puzzle and starts
 * the wait for the levers. A meal leads to handleEat, which notes who ate and starts one
 * countdown; that runs into reset, the fade and finally onFade, where everything is put back. A
 * puzzle restored as solved skips the hooks and only rebuilds its finished state.
 */
#include "locations/location5/MainController.h"

#include "core/inventory/HandObjectPlaceLightup.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "locations/location5/Calls.h"
#include "locations/location5/Carrot.h"
#include "locations/location5/Chief.h"
#include "locations/location5/ElevatorWithPal.h"
#include "locations/location5/Goat.h"
#include "locations/location5/Levers.h"
#include "locations/location5/Wolf.h"
#include "persistence/services/AchievementsBase.h"

namespace InteractableObjects::Location5
{

ENGINE_DEFINE_CLASS(MainController, "InteractableObjects.Location5.MainController")
{
    builder.Field("Chief", &MainController::Chief).DontSave();
    builder.Field("Levers", &MainController::Levers).DontSave();
    builder.Field("Goat", &MainController::Goat).DontSave();
    builder.Field("Carrot", &MainController::Carrot).DontSave();
    builder.Field("Wolf", &MainController::Wolf).DontSave();
    builder.Field("DoorAnimator", &MainController::DoorAnimator).DontSave();
    builder.Field("Elevator", &MainController::Elevator).DontSave();
    builder.Field("InitialPosition", &MainController::InitialPosition).DontSave();
    builder.Field("ToActivate", &MainController::ToActivate).DontSave();
    builder.Field("VerticesToDisable", &MainController::VerticesToDisable).DontSave();
    builder.Field("PlacesToDisable", &MainController::PlacesToDisable).DontSave();
    builder.Field("CollidersToDisable", &MainController::CollidersToDisable).DontSave();
    // Unlike the four fields below, this one is not saved. While it is true, handleEat starts no
    // further reset.
    builder.Private("_eatStarted", &MainController::_eatStarted).DontSave();
    builder.Private("_achieveState", &MainController::_achieveState);
    builder.Private("_solved", &MainController::_solved);
    builder.Private("_opened", &MainController::_opened);
    builder.Private("_leversClosed", &MainController::_leversClosed);
}

namespace
{

void Disable(const engine::Array<engine::Handle<engine::Collider2D>>& colliders)
{
    for (size_t i = 0; i < colliders.Length(); ++i)
        if (engine::Collider2D* c = colliders[i].Get())
            c->SetEnabled(false);
}

template <class T>
void Subscribe(T* animal, MainController* self)
{
    if (!animal)
        return;
    // The animal keeps the callback, so it holds a handle and not a raw pointer: once the
    // controller is gone, the call does nothing.
    engine::Handle<MainController> h(self);
    animal->OnPlaceChange.Add([h] {
        if (MainController* c = h.Get())
            c->checkoutTaskState();
    });
}

template <class T>
void SubscribeEating(T* animal, MainController* self)
{
    if (!animal)
        return;
    engine::Handle<MainController> h(self);
    animal->StartEating.Add([h](bool wolf) {
        if (MainController* c = h.Get())
            c->handleEat(wolf);
    });
}

} // namespace

void MainController::Start()
{
    CheckedArray(*this, "_achieveState", _achieveState, 2);
    if (_solved)
    {
        SetActive(ToActivate, true);
        blockAll();
        PlayAtEnd(DoorAnimator.Get(), 0, "open");
        // A save can fall between the solution and the moment the levers rise. In that case the
        // wait starts over here.
        if (!_leversClosed)
            StartRoutine("waitForLevers", waitForLevers());
        return;
    }
    Subscribe(Goat.Get(), this);
    Subscribe(Carrot.Get(), this);
    Subscribe(Wolf.Get(), this);
    SubscribeEating(Goat.Get(), this);
    SubscribeEating(Wolf.Get(), this);
    const Location5::Chief* chief = Chief.Get();
    // Without a chief, or while he is still there, the door begins open; once he is gone it begins
    // closed.
    PlayAtEnd(DoorAnimator.Get(), 0, chief && chief->IsGone() ? "close" : "open");
}

void MainController::checkoutTaskState()
{
    // A missing animal counts as not in place, so the puzzle cannot be solved without all three.
    const bool all = Goat && Goat->CorrectPlace && Carrot && Carrot->CorrectPlace && Wolf && Wolf->CorrectPlace;
    if (all)
    {
        _solved = true;
        SetActive(ToActivate, true);
        blockAll();
        BodyKey("win", true);
        _opened = true;
        Play(DoorAnimator.Get(), 0, "open", false);
        StartRoutine("waitForLevers", waitForLevers());
        return;
    }
    // _opened becomes true only on a solution, so the usual wrong placements leave the door alone.
    if (_opened)
    {
        _opened = false;
        Play(DoorAnimator.Get(), 0, "close", false);
    }
}

void MainController::blockAll()
{
    Disable(VerticesToDisable);
    for (size_t i = 0; i < PlacesToDisable.Length(); ++i)
    {
        HandObjectPlaceLightup* place = PlacesToDisable[i].Get();
        if (!place)
            continue;
        // The place itself is disabled as well as its renderer and colliders. An Update like
        // Basket's sets both each frame and could bring them back.
        place->SetEnabled(false);
        if (engine::MeshRenderer* r = place->Renderer.Get())
            r->SetEnabled(false);
        for (engine::Collider2D* c : place->GetGameObject()->GetComponentsInChildren<engine::Collider2D>(true))
            c->SetEnabled(false);
    }
    Disable(CollidersToDisable);
}

// Checks once a frame, and no input or no current map counts as not there yet. Correct then leaves
// all three levers up, which closes every cell.
engine::Routine MainController::waitForLevers()
{
    auto onEdgeZero = [] {
        InputController* input = InputController::Instance();
        return input && input->CurrentMap && input->CurrentMap->CurrentPlayerEdge == 0;
    };
    while (!onEdgeZero())
        co_await engine::NextFrame();
    _leversClosed = true;
    if (Location5::Levers* l = Levers.Get())
        l->Correct();
}

void MainController::handleEat(bool wolf)
{
    // Slot 0 is the wolf's meal, slot 1 the other one. The meal is noted even while a reset is
    // already running, but it starts no second countdown.
    _achieveState[wolf ? 0 : 1] = true;
    checkoutAchieve();
    if (!_eatStarted)
        StartRoutine("resetDelay", resetDelay(wolf));
}

void MainController::checkoutAchieve()
{
    // The putting back in onFade does not clear these flags, so the two meals may come from
    // different attempts.
    if (_achieveState[0] && _achieveState[1])
        if (AchievementsBase* a = AchievementsBase::Instance())
            a->UnlockAchievement(AchievementsBase::AchievementsEnum::ALL_ATE_EACH_OTHER_L5);
}

engine::Routine MainController::resetDelay(bool wolf)
{
    _eatStarted = true;
    if (ElevatorWithPal* e = Elevator.Get())
        e->EatStarted = true;
    // Seconds, counted down by frame time: 6 after the wolf's meal, 5 after the other. The block
    // is set again on every frame of the wait.
    float delay = wolf ? 6.0f : 5.0f;
    while (delay > 0.0f)
    {
        GlobalBlock(true);
        delay -= engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    reset();
    _eatStarted = false;
}

void MainController::reset()
{
    FadeInOut* fader = FadeInOut::Instance();
    if (!fader)
    {
        // Without a fader the puzzle is put back at once rather than left blocked.
        onFade();
        return;
    }
    fader->FadeIn(false, 0.0f);
    engine::Handle<MainController> self(this);
    // The token is kept so that onFade can unhook itself. Left in place, the callback would put
    // the puzzle back at every later fade.
    _fadeToken = fader->FadedInDelegate.Add([self] {
        if (MainController* c = self.Get())
            c->onFade();
    });
}

// Runs once the screen is black, or directly from reset when there is no fader. In that second
// case the token is 0 and there is nothing to unhook.
void MainController::onFade()
{
    if (FadeInOut* fader = FadeInOut::Instance(); fader && _fadeToken)
        fader->FadedInDelegate.Remove(_fadeToken);
    _fadeToken = 0;
    // The hands are emptied before the animals are reset. A reference left here would make the
    // free baskets go on offering themselves, since Basket::Update looks at it.
    if (PlayerCharacter* p = PlayerCharacter::Instance(); p && p->ObjectInHands)
    {
        p->ObjectInHands->Usable = true;
        p->ObjectInHands = nullptr;
    }
    if (Location5::Goat* g = Goat.Get())
        g->FullReset();
    if (Location5::Wolf* w = Wolf.Get())
        w->FullReset();
    if (Location5::Carrot* c = Carrot.Get())
        c->FullReset();
    if (ElevatorWithPal* e = Elevator.Get())
        e->Reset(InitialPosition.Get());
}

} // namespace InteractableObjects::Location5
