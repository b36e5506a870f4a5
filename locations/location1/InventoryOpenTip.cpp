/*
 * Teaches the player to open the inventory and drag an item out, as a chain of routines sharing
 * the overlay material, the InputController flags and the pointer skeletons. MovingAwaiter waits
 * for the right map and a carried item, fades in and calls SetStone, which blocks input and moves
 * the spots to the inventory button. HandleFadedIn starts ChangeOnView, which waits for the panel
 * to open and brings up the drag hint. AwaiterForPuzzleSolved then lifts the block and switches
 * the object off, and WriteBack resets the shared material on disable and destroy.
 */
#include "locations/location1/InventoryOpenTip.h"

#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/inventory/InventoryUIManager.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "frontend/hud/GameplayUIManager.h"
#include "frontend/menus/ButtonExtended.h"
#include "locations/location1/ControlPult.h"
#include "locations/location1/SkeletonListeners.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/TipFades.h"

namespace location1
{

using engine::Mathf::Lerp;

ENGINE_DEFINE_CLASS(InventoryOpenTip, "InteractableObjects.Location1.InventoryOpenTip")
{
    builder.Field("FadeImage", &InventoryOpenTip::FadeImage).DontSave();
    builder.Field("Animator", &InventoryOpenTip::Animator).DontSave();
    builder.Field("AnimatorSecond", &InventoryOpenTip::AnimatorSecond).DontSave();
    builder.Field("AnimatorThird", &InventoryOpenTip::AnimatorThird).DontSave();
    builder.Field("MeshRenderer", &InventoryOpenTip::MeshRenderer).DontSave();
    builder.Field("MeshRendererSecond", &InventoryOpenTip::MeshRendererSecond).DontSave();
    builder.Field("MeshRendererThird", &InventoryOpenTip::MeshRendererThird).DontSave();
    // Handler references: saves cannot hold them.
    builder.Field("AnimationToAction", &InventoryOpenTip::AnimationToAction).DontSave();
    builder.Field("MapToBe", &InventoryOpenTip::MapToBe).DontSave();
    builder.Field("MaterialToMakeUp", &InventoryOpenTip::MaterialToMakeUp).DontSave();
    builder.Field("Change1", &InventoryOpenTip::Change1);
    builder.Field("Change2", &InventoryOpenTip::Change2);
    builder.Field("ControlPult", &InventoryOpenTip::ControlPult).DontSave();
    builder.Field("InventoryButtonTransform", &InventoryOpenTip::InventoryButtonTransform).DontSave();
    builder.Private("_initInvPosition", &InventoryOpenTip::_initInvPosition).DontSave();
    builder.Private("_initSecPosition", &InventoryOpenTip::_initSecPosition).DontSave();
    builder.Field("Corner", &InventoryOpenTip::Corner).DontSave();
    builder.Field("StoneTipTransformOverride", &InventoryOpenTip::StoneTipTransformOverride).DontSave();
    builder.Field("StoneTipTransformPlaceholder", &InventoryOpenTip::StoneTipTransformPlaceholder).DontSave();
    builder.Field("FirstPosition", &InventoryOpenTip::FirstPosition).DontSave();
    builder.Field("SecondPosition", &InventoryOpenTip::SecondPosition).DontSave();
    builder.Field("InventoryButton", &InventoryOpenTip::InventoryButton).DontSave();
    builder.Field("Change3_1", &InventoryOpenTip::Change3_1);
    builder.Field("Change3_2", &InventoryOpenTip::Change3_2);
    builder.Field("TextGoTo1", &InventoryOpenTip::TextGoTo1).DontSave();
    builder.Field("TextGoTo2", &InventoryOpenTip::TextGoTo2).DontSave();
    builder.Field("TextOpenInv1", &InventoryOpenTip::TextOpenInv1).DontSave();
    builder.Field("TextOpenInv2", &InventoryOpenTip::TextOpenInv2).DontSave();
    builder.Field("TextDragDrop1", &InventoryOpenTip::TextDragDrop1).DontSave();
    builder.Field("TextDragDrop2", &InventoryOpenTip::TextDragDrop2).DontSave();
    builder.Method("HandleFadedIn", &InventoryOpenTip::HandleFadedIn);
    builder.Method("HandleInventoryOpenCycleComplete", &InventoryOpenTip::HandleInventoryOpenCycleComplete);
}

namespace
{

void Play(const engine::Handle<engine::SkeletonAnimation>& s, const char* animation, bool loop)
{
    skeleton::Play(s.Get(), 0, animation, loop);
}

engine::Vector4 Spot(engine::Vector3 p) { return {p.x, p.y, p.z, 0.0f}; }

// A missing transform reads as the zero vector, so callers need no check of their own.
engine::Vector3 Position(const engine::Handle<engine::Transform>& t)
{
    return t.Get() ? t->position() : engine::Vector3{};
}

// Without a pult this clears the exception.
void PointExceptionAt(const engine::Handle<ControlPult>& pult)
{
    if (InputController* input = InputController::Instance())
        input->Exception = pult.Get() ? pult->GetTransform() : nullptr;
}

// False while there is no player, so waits built on it just continue.
bool PlayerIn(StateID state)
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p && p->CurrentStateID() == state;
}

} // namespace

// Shrinks the pointer on screens narrower than 16:9 and never enlarges it: a 4:3 screen (1.333)
// gives 0.75, while 16:9 and wider give 1.
float InventoryOpenTip::PointerScale(float aspect) { return aspect < 1.777f ? aspect / 1.7777777f : 1.0f; }

// Starts two independent waits: one for the conditions that open the tutorial, one for the third
// skeleton to become ready.
void InventoryOpenTip::OnEnable()
{
    StartRoutine("MovingAwaiter", MovingAwaiter());
    StartRoutine("ThirdSetup", ThirdSetup());
}

void InventoryOpenTip::Start()
{
    if (Animator.Get())
        AnimationToAction.Init(Animator.Get(), AnimationToAction::InitType::Complete);
}

void InventoryOpenTip::Update()
{
    // The panel does not close by itself during a block.
    InputController* input = InputController::Instance();
    // Refreshed every frame only while input is blocked, so the panel's own timing resumes once
    // AwaiterForPuzzleSolved lifts the block.
    if (!input || !input->Blocked)
        return;
    GameplayUIManager* hud = GameplayUIManager::Instance();
    if (InventoryUIManager* panel = hud ? hud->InventoryManager.Get() : nullptr)
        panel->SetLastActionTime(engine::Time::time());
}

void InventoryOpenTip::OnDisable() { WriteBack(); }

void InventoryOpenTip::OnDestroy() { WriteBack(); }

void InventoryOpenTip::WriteBack()
{
    // The material is a shared asset.
    engine::Material* m = MaterialToMakeUp.get();
    if (!m)
        return;
    // The change points go back to fixed values, Change1 and -0.5, rather than to values read from
    // the material.
    m->SetFloat("_ChangePoint1", Change1);
    m->SetFloat("_ChangePoint2", -0.5f);
    // Positions only once read, so a tutorial that never got that far leaves them as they were.
    if (_positionsRecorded)
    {
        m->SetVector("_FirstPosition", Spot(_initInvPosition));
        m->SetVector("_SecondPosition", Spot(_initSecPosition));
    }
}

void InventoryOpenTip::SetSpots(float first, float second)
{
    if (engine::Material* m = MaterialToMakeUp.get())
    {
        m->SetFloat("_ChangePoint1", first);
        m->SetFloat("_ChangePoint2", second);
    }
}

engine::Routine InventoryOpenTip::ThirdSetup()
{
    // The listener may be attached only once the skeleton exists and reports itself valid.
    auto ready = [this] {
        engine::SkeletonAnimation* a = AnimatorThird.Get();
        return a && a->IsValid();
    };
    if (!ready())
        co_await engine::WaitUntil(ready);
    ListenComplete(AnimatorThird.Get(), this, &InventoryOpenTip::HandleCompleteThird);
}

void InventoryOpenTip::HandleCompleteThird(engine::TrackEntry* entry)
{
    // Completions of other clips are ignored, so after "fade_out" the cycle ends.
    if (entry && entry->AnimationName() == "5")
        HandleMoveCycleComplete(entry);
}

void InventoryOpenTip::HandleMoveCycleComplete(engine::TrackEntry*)
{
    // "5" is played unlooped so that each pass ends in a completion, and that is the moment the
    // player's movement is checked. A walk in progress then fades the pointer out; otherwise
    // another pass starts.
    Play(AnimatorThird, PlayerIn(StateID::PlayerMove) ? "fade_out" : "5", false);
}

engine::Routine InventoryOpenTip::MovingAwaiter()
{
    // MapToBe is tested by itself because two null handles would compare as equal. An empty
    // inventory also keeps the wait going, as there would be nothing to drag.
    auto here = [this] {
        InputController* input = InputController::Instance();
        PlayerCharacter* p = PlayerCharacter::Instance();
        bool items = p && p->PlayerInventory && p->PlayerInventory->InventoryObjects.Length() > 0;
        return input && MapToBe.Get() && input->CurrentMap.Get() == MapToBe.Get() && items;
    };
    co_await engine::WaitUntil(here);
    co_await engine::WaitForEndOfFrame();
    ShowRenderer(MeshRendererThird, false);
    PointExceptionAt(ControlPult);
    StartRoutine("FadeIn", FadeIn(0.2f));
    for (auto* text : {TextGoTo1.Get(), TextGoTo2.Get()})
        if (text)
            text->SetEnabled(false);
    // Ends with the change points at Change1 and -2.0, the values ChangeOnView starts from, so the
    // later transition begins without a jump.
    std::function<void(float)> step = [this](float f) {
        SetSpots(Lerp(Change3_1, Change1, f), Lerp(Change3_2, -2.0f, f));
        SetWhite(TextOpenInv1.Get(), Lerp(0.0f, 1.0f, f));
        SetWhite(TextOpenInv2.Get(), Lerp(0.0f, 1.0f, f));
    };
    co_await OverTime(0.2f, step);
    // Must come before SetStone, which reads both vectors back from the material.
    if (engine::Material* m = MaterialToMakeUp.get())
    {
        m->SetVector("_FirstPosition", Spot(FirstPosition));
        m->SetVector("_SecondPosition", Spot(SecondPosition));
    }
    SetStone();
    auto moving = [] { return PlayerIn(StateID::PlayerMove); };
    // SetStone has already started the inventory stage, so this wait runs beside it and fades the
    // overlay once the player moves.
    co_await engine::WaitUntil(moving);
    StartRoutine("FadeOut", FadeOut(0.2f));
}

engine::Routine InventoryOpenTip::FadeIn(float seconds)
{
    if (engine::Image* image = FadeImage.Get())
        image->GetGameObject()->SetActive(true);
    std::function<void(float)> step = [this](float f) { SetAlpha(FadeImage.Get(), Lerp(0.0f, kOverlayAlpha, f)); };
    co_await OverTime(seconds, step);
}

void InventoryOpenTip::SetStone()
{
    // Only the inventory button keeps working; the drop still reaches the panel through Exception.
    if (InputController* input = InputController::Instance())
        input->Blocked = true;
    if (::ButtonExtended* b = InventoryButton.Get())
        b->BlockedOnInputBlock = false;
    if (Corner.Get())
        GetTransform()->SetPosition(Corner->position());
    PointExceptionAt(ControlPult);
    if (engine::Transform* pointer = StoneTipTransformOverride.Get())
        pointer->SetPosition(Position(StoneTipTransformPlaceholder));
    ShowRenderer(MeshRenderer, true);
    Play(Animator, "fade_in", false);
    engine::Material* m = MaterialToMakeUp.get();
    if (!m)
        return;
    // MovingAwaiter has just written FirstPosition and SecondPosition, so those are the values
    // recorded here and later put back by WriteBack.
    engine::Vector4 first = m->GetVector("_FirstPosition");
    engine::Vector4 second = m->GetVector("_SecondPosition");
    _initInvPosition = {first.x, first.y, first.z};
    _initSecPosition = {second.x, second.y, second.z};
    _positionsRecorded = true;
    // Moves the first spot onto the button and keeps the second at the same offset from it. With
    // recorded spots at (1, 2) and (4, 3) and the button at (10, 5), the second lands at (13, 6).
    engine::Vector3 button = Position(InventoryButtonTransform);
    m->SetVector("_FirstPosition", Spot(button));
    m->SetVector("_SecondPosition", Spot(button + (_initSecPosition - _initInvPosition)));
}

void InventoryOpenTip::HandleFadedIn(engine::TrackEntry*)
{
    Play(Animator, "1", false);
    StartRoutine("ChangeOnView", ChangeOnView(0.3f));
}

// Each call starts one more unlooped pass of "1", so calling it on every completion keeps the
// pointer moving.
void InventoryOpenTip::HandleInventoryOpenCycleComplete(engine::TrackEntry*) { Play(Animator, "1", false); }

engine::Routine InventoryOpenTip::ChangeOnView(float seconds)
{
    // A missing HUD or panel counts as closed.
    auto open = [] {
        GameplayUIManager* hud = GameplayUIManager::Instance();
        InventoryUIManager* panel = hud ? hud->InventoryManager.Get() : nullptr;
        return panel && panel->UIInventoryActive;
    };
    if (!open())
        co_await engine::WaitUntil(open);
    Play(Animator, "fade_out", false);
    // The two change points trade places: the first runs from Change1 down to -2.0 while the
    // second leaves -2.0 for Change2. The open-inventory texts fade as the drag texts appear.
    std::function<void(float)> step = [this](float f) {
        SetSpots(Lerp(Change1, -2.0f, f), Lerp(-2.0f, Change2, f));
        SetAlpha(TextOpenInv1.Get(), Lerp(1.0f, 0.0f, f));
        SetAlpha(TextOpenInv2.Get(), Lerp(1.0f, 0.0f, f));
        SetWhite(TextDragDrop1.Get(), Lerp(0.0f, 1.0f, f));
        SetWhite(TextDragDrop2.Get(), Lerp(0.0f, 1.0f, f));
    };
    co_await OverTime(seconds, step);
    // Hidden only now, so the pointer's "fade_out" has had the length of the transition to play.
    ShowRenderer(MeshRenderer, false);
    ShowRenderer(MeshRendererSecond, true);
    Play(AnimatorSecond, "fade_in", false);
    // Both routines run side by side, so a quick drop during the fade-in is still noticed.
    StartRoutine("FadeInSecond", FadeInSecond(0.2f));
    StartRoutine("AwaiterForPuzzleSolved", AwaiterForPuzzleSolved());
}

engine::Routine InventoryOpenTip::FadeInSecond(float seconds)
{
    // The first spot is moved while its change point is at -2.0, where ChangeOnView left it; the
    // step below then takes it up to 2.3 at the new place.
    if (engine::Material* m = MaterialToMakeUp.get())
        m->SetVector("_FirstPosition", Spot(Position(StoneTipTransformPlaceholder)));
    if (engine::Transform* pointer = StoneTipTransformOverride.Get())
    {
        pointer->SetLocalScale(pointer->localScale() * PointerScale(engine::Screen::aspect()));
        pointer->SetPosition(Position(StoneTipTransformPlaceholder));
    }
    std::function<void(float)> step = [this](float f) {
        if (engine::Material* m = MaterialToMakeUp.get())
            m->SetFloat("_ChangePoint1", Lerp(-2.0f, 2.3f, f));
    };
    co_await OverTime(seconds, step);
    Play(AnimatorSecond, "4", true);
}

engine::Routine InventoryOpenTip::AwaiterForPuzzleSolved()
{
    // The puzzle itself is not asked: the player entering PlayerAnimating is taken as the sign
    // that the item was used.
    auto animating = [] { return PlayerIn(StateID::PlayerAnimating); };
    co_await engine::WaitUntil(animating);
    StartRoutine("FadeOut", FadeOut(0.2f));
    Play(AnimatorSecond, "fade_out", false);
    // Control returns as soon as the fade begins, without waiting for the overlay to disappear.
    if (InputController* input = InputController::Instance())
    {
        input->Blocked = false;
        input->Exception = nullptr;
    }
    // Taught once: a game saved after this does not run the tutorial again.
    co_await engine::WaitForSeconds(0.2);
    // FadeOut switches the image off when it is done, so an inactive image marks the end of the
    // fade. A missing image counts as faded, or this wait would never finish. Disabling the object
    // earlier would let WriteBack change the material while the overlay is still visible.
    auto faded = [this] { return !FadeImage.Get() || !FadeImage->GetGameObject()->ActiveSelf(); };
    if (!faded())
        co_await engine::WaitUntil(faded);
    GetGameObject()->SetActive(false);
}

// Started by both MovingAwaiter and AwaiterForPuzzleSolved. It fades only the drag texts, because
// ChangeOnView has its own fade for the open-inventory ones.
engine::Routine InventoryOpenTip::FadeOut(float seconds)
{
    std::function<void(float)> step = [this](float f) {
        SetAlpha(FadeImage.Get(), Lerp(kOverlayAlpha, 0.0f, f));
        SetAlpha(TextDragDrop1.Get(), Lerp(1.0f, 0.0f, f));
        SetAlpha(TextDragDrop2.Get(), Lerp(1.0f, 0.0f, f));
    };
    co_await OverTime(seconds, step);
    // This is the signal AwaiterForPuzzleSolved polls for, so it has to come after the last fade
    // step.
    if (engine::Image* image = FadeImage.Get())
        image->GetGameObject()->SetActive(false);
    ShowRenderer(MeshRendererSecond, false);
}

} // namespace location1
