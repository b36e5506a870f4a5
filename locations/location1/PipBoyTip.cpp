/*
 * Runs the pickup of the tip as a chain of routines. Setup waits for the player, then starts the
 * fade-in and the darkening overlay; OnUse marks the tip as used and starts AfterUse, which hands
 * over to FadeOut for the clean-up. _used decides the path in Start: a tip already taken skips the
 * chain and goes straight to its end state. The input controller's flags are shared with the rest
 * of the game, so both paths have to release them.
 */
#include "locations/location1/PipBoyTip.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/GirlShell.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/widgets/Image.h"
#include "frontend/hud/HintButtonAppear.h"
#include "locations/location1/Checkpoint.h"
#include "locations/location1/DrawRedLine.h"
#include "locations/location1/TipFades.h"

namespace location1
{

using engine::Mathf::Lerp;

ENGINE_DEFINE_CLASS(PipBoyTip, "InteractableObjects.Location1.PipBoyTip")
{
    builder.Field("Animator", &PipBoyTip::Animator).DontSave();
    builder.Field("PipBoyUI", &PipBoyTip::PipBoyUI).DontSave();
    builder.Private("_used", &PipBoyTip::_used);
    builder.Field("FadeImage", &PipBoyTip::FadeImage).DontSave();
    builder.Field("HintButtonAppear", &PipBoyTip::HintButtonAppear).DontSave();
    builder.Field("RedLine", &PipBoyTip::RedLine).DontSave();
    builder.Field("SoundHelper", &PipBoyTip::SoundHelper).DontSave();
}

namespace
{

void SetActive(const engine::Handle<engine::GameObject>& o, bool on)
{
    if (engine::GameObject* g = o.Get())
        g->SetActive(on);
}

} // namespace

void PipBoyTip::Start()
{
    InteractableObject::Start();
    if (!_used)
    {
        StartRoutine("Setup", Setup());
        return;
    }
    PickedUpBeforeLoad();
}

// Puts in place at once what AfterUse and FadeOut reach step by step: input and saves released,
// the UI shown and this object off.
void PipBoyTip::PickedUpBeforeLoad()
{
    if (InputController* input = InputController::Instance())
    {
        input->Blocked = false;
        input->Exception = nullptr;
        input->BlockSaves = false;
    }
    GetGameObject()->SetActive(false);
    SetActive(PipBoyUI, true);
}

void PipBoyTip::Play(const char* animation, bool loop)
{
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
        a->GetAnimationState()->SetAnimation(0, animation, loop);
}

engine::Routine PipBoyTip::Setup()
{
    // The player must exist, be active in the scene and stand idle, so that the tip doesn't start
    // while another state is running.
    auto ready = [] {
        PlayerCharacter* p = PlayerCharacter::Instance();
        return p && p->GetGameObject()->ActiveInHierarchy() && p->CurrentStateID() == StateID::PlayerIdle;
    };
    if (!ready())
        co_await engine::WaitUntil(ready);
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
    {
        // No blending, so the fade-in shows from its first frame instead of mixing with an earlier
        // pose.
        a->GetAnimationState()->SetAnimation(0, "fade_in", false)->SetMixDuration(0.0f);
        // The listener holds a handle and not a bare pointer, because the animation state may call
        // it after the tip is gone.
        engine::Handle<PipBoyTip> self(this);
        _fadeInListener = a->GetAnimationState()->OnComplete.Add([self](engine::TrackEntry* e) {
            if (PipBoyTip* t = self.Get())
                t->OnFadeInComplete(e);
        });
    }
    StartRoutine("FadeIn", FadeIn(0.4f));
    // Stays set until FadeOut clears it together with Blocked.
    if (InputController* input = InputController::Instance())
        input->Exception = Transform;
}

engine::Routine PipBoyTip::FadeIn(float seconds)
{
    if (engine::Image* image = FadeImage.Get())
        image->GetGameObject()->SetActive(true);
    // Drawn above the overlay.
    if (auto* r = GetGameObject()->GetComponent<engine::Renderer>())
        r->SetSortingOrder(4);
    engine::Vector3 p = GetTransform()->position();
    GetTransform()->SetPosition({p.x, p.y, -9.0f});
    std::function<void(float)> step = [this](float f) { SetAlpha(FadeImage.Get(), Lerp(0.0f, kOverlayAlpha, f)); };
    co_await OverTime(seconds, step);
}

void PipBoyTip::OnFadeInComplete(engine::TrackEntry* entry)
{
    // Matches any name containing "fade", so "fade_in" passes and the loop "2" does not.
    if (!entry || entry->AnimationName().find("fade") == std::string::npos)
        return;
    Play("2", true);
    // Removed after its first match; otherwise the later "fade_out" would match as well and bring
    // the loop back.
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
        a->GetAnimationState()->OnComplete.Remove(_fadeInListener);
    _fadeInListener = 0;
}

void PipBoyTip::OnMouseClick()
{
    // Set without conditions before the base class handles the click; the guard against repeated
    // use is in OnUse.
    Active = true;
    InteractableObject::OnMouseClick();
}

void PipBoyTip::OnMouseOver() { engine::Cursor::SetVisible(true); }

void PipBoyTip::OnUse()
{
    if (_used)
        return;
    InteractableObject::OnUse();
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent("use");
    // Marked before any waiting begins, and the collider goes off with it, so a second click can't
    // start the chain again.
    _used = true;
    if (auto* c = GetGameObject()->GetComponent<engine::Collider2D>())
        c->SetEnabled(false);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        p->SetTransition(Transition::PlayerAnimating);
        // The girl's body plays it whatever the form; a hidden body's animating state ends by itself.
        if (GirlShell* girl = p->GirlShell.Get(); girl && girl->AnimationStateOf())
            girl->AnimationStateOf()->SetAnimation(0, "Level 1-2 - pip-boy pickup", false);
    }
    Play("fade_out", false);
    StartRoutine("AfterUse", AfterUse());
    // The drawing component is looked up on the parent of RedLine, not on RedLine itself; if
    // either is missing, the line is skipped.
    if (engine::GameObject* line = RedLine.Get())
        if (engine::Transform* parent = line->GetTransform()->parent())
            if (auto* d = parent->GetGameObject()->GetComponent<DrawRedLine>())
                d->DrawLine();
}

engine::Routine PipBoyTip::AfterUse()
{
    // Counted from the use, the renderer goes off at 1.1 s, the UI appears at 1.733 s and the
    // overlay starts to fade at 4.333 s.
    co_await engine::WaitForSeconds(1.1);
    // Only the drawing stops here; the object stays active until FadeOut has finished its work.
    if (auto* r = GetGameObject()->GetComponent<engine::Renderer>())
        r->SetEnabled(false);
    co_await engine::WaitForSeconds(0.633);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->AnimationCall.Invoke("idle", false, 0.0f);
    SetActive(PipBoyUI, true);
    co_await engine::WaitForSeconds(2.6);
    StartRoutine("FadeOut", FadeOut(0.4f));
    Play("fade_out", false);
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent("appear");
}

engine::Routine PipBoyTip::FadeOut(float seconds)
{
    std::function<void(float)> step = [this](float f) { SetAlpha(FadeImage.Get(), Lerp(kOverlayAlpha, 0.0f, f)); };
    // Input is released only after the overlay has faded completely.
    co_await OverTime(seconds, step);
    if (InputController* input = InputController::Instance())
    {
        input->Blocked = false;
        input->Exception = nullptr;
    }
    auto appeared = [this] {
        ::HintButtonAppear* h = HintButtonAppear.Get();
        // Done means that the hint button's component is no longer enabled; an empty handle counts
        // as done, so the wait can't hang on it.
        return !h || !h->IsEnabled();
    };
    if (!appeared())
        co_await engine::WaitUntil(appeared);
    if (engine::Image* image = FadeImage.Get())
        image->GetGameObject()->SetActive(false);
    // The checkpoint comes after input is released and the overlay is off, and BlockSaves is
    // lifted only a second later.
    CheckPointSave();
    co_await engine::WaitForSeconds(1.0);
    if (InputController* input = InputController::Instance())
        input->BlockSaves = false;
    // Last, because the routine needs nothing more from the object.
    GetGameObject()->SetActive(false);
}

} // namespace location1
