/*
 * Runs the tutorial as a chain of stages. Activate fades in the overlay and the girl's pointer,
 * HandleFadeInComplete loops that pointer and waits for the cube-head form, and HandleOutComplete
 * swaps to the second pointer and starts SwitcherToPoses. That routine waits for the player to
 * move and then to act before it fades everything out. InputController's Exception is moved on
 * from stage to stage, while _watch turns on the following spot in Update and _moved ends the
 * reminders in IdleSw.
 */
#include "locations/location1/GirlPoofTip.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/TipFades.h"

namespace location1
{

using engine::Mathf::Lerp;

ENGINE_DEFINE_CLASS(GirlPoofTip, "InteractableObjects.Location1.GirlPoofTip")
{
    builder.Field("Animator", &GirlPoofTip::Animator).DontSave();
    builder.Field("AnimatorCubeTip", &GirlPoofTip::AnimatorCubeTip).DontSave();
    builder.Field("MeshRenderer", &GirlPoofTip::MeshRenderer).DontSave();
    builder.Field("MeshRendererCubeTip", &GirlPoofTip::MeshRendererCubeTip).DontSave();
    builder.Field("AnimationToAction", &GirlPoofTip::AnimationToAction).DontSave();
    builder.Field("AnimationToActionCubeTip", &GirlPoofTip::AnimationToActionCubeTip).DontSave();
    builder.Field("FadeImage", &GirlPoofTip::FadeImage).DontSave();
    builder.Field("ColliderToEnable", &GirlPoofTip::ColliderToEnable).DontSave();
    builder.Field("TipMaterial", &GirlPoofTip::TipMaterial).DontSave();
    builder.Field("DogBoxTransform", &GirlPoofTip::DogBoxTransform).DontSave();
    builder.Private("_watch", &GirlPoofTip::_watch);
    builder.Private("_moved", &GirlPoofTip::_moved);
    builder.Field("SoundHelper", &GirlPoofTip::SoundHelper).DontSave();
    builder.Field("TextGirl1", &GirlPoofTip::TextGirl1).DontSave();
    builder.Field("TextGirl2", &GirlPoofTip::TextGirl2).DontSave();
    builder.Field("TextCube1", &GirlPoofTip::TextCube1).DontSave();
    builder.Field("TextCube2", &GirlPoofTip::TextCube2).DontSave();
    // No method of this class calls these three directly; they are exposed by name.
    builder.Method("Activate", &GirlPoofTip::Activate);
    builder.Method("HandleFadeInComplete", &GirlPoofTip::HandleFadeInComplete);
    builder.Method("HandleOutComplete", &GirlPoofTip::HandleOutComplete);
}

namespace
{

void Play(const engine::Handle<engine::SkeletonAnimation>& s, const char* animation, bool loop)
{
    skeleton::Play(s.Get(), 0, animation, loop);
}

// Passing null clears the exception.
void SetException(engine::Transform* t)
{
    if (InputController* input = InputController::Instance())
        input->Exception = t;
}

// False while there is no player, so a routine polling this simply goes on waiting.
bool PlayerIs(PlayerState form)
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p && p->CurrentPlayerState() == form;
}

} // namespace

void GirlPoofTip::Start()
{
    if (Animator.Get())
        AnimationToAction.Init(Animator.Get(), AnimationToAction::InitType::Complete);
    if (AnimatorCubeTip.Get())
        AnimationToActionCubeTip.Init(AnimatorCubeTip.Get(), AnimationToAction::InitType::Complete);
    // The overlay gets a copy, so the shared material is never written.
    if (TipMaterial && FadeImage.Get())
    {
        _material = engine::Material::Instantiate(*TipMaterial);
        FadeImage->SetMaterial(_material);
    }
}

void GirlPoofTip::Update()
{
    // _watch is saved but the material copy is not, so both are checked. Until SwitcherToPoses
    // sets _watch, the spot's position is left alone.
    if (!_watch || !_material)
        return;
    PlayerCharacter* p = PlayerCharacter::Instance();
    // Only x follows the player. With y fixed at -2.8, a player at (4, 1) puts the spot at (4,
    // -2.8).
    if (p && p->GetTransform())
        _material->SetVector("_FirstPosition", {p->GetTransform()->position().x, -2.8f, 1.0f, 1.0f});
}

void GirlPoofTip::Activate()
{
    ShowRenderer(MeshRenderer, true);
    Play(Animator, "fade_in", false);
    StartRoutine("FadeIn", FadeIn(0.2f));
    PlayerCharacter* p = PlayerCharacter::Instance();
    GirlShell* girl = p ? p->GirlShell.Get() : nullptr;
    // Without a player or a girl shell this clears the exception instead of leaving an old one in
    // place.
    SetException(girl ? girl->GetTransform() : nullptr);
}

engine::Routine GirlPoofTip::FadeIn(float seconds)
{
    if (engine::Image* image = FadeImage.Get())
        image->GetGameObject()->SetActive(true);
    // As a named local, step stays alive in the coroutine frame until OverTime has finished. At f
    // = 0.5 the overlay has half of kOverlayAlpha and both texts are at 0.5.
    std::function<void(float)> step = [this](float f) {
        SetAlpha(FadeImage.Get(), Lerp(0.0f, kOverlayAlpha, f));
        SetWhite(TextGirl1.Get(), Lerp(0.0f, 1.0f, f));
        SetWhite(TextGirl2.Get(), Lerp(0.0f, 1.0f, f));
    };
    co_await OverTime(seconds, step);
}

void GirlPoofTip::HandleFadeInComplete(engine::TrackEntry*)
{
    Play(Animator, "1", true);
    StartRoutine("FadeOutWhenCube", FadeOutWhenCube());
}

engine::Routine GirlPoofTip::FadeOutWhenCube()
{
    auto cube = [] { return PlayerIs(PlayerState::CubeHead); };
    // A player already switched goes straight on.
    if (!cube())
        co_await engine::WaitUntil(cube);
    Play(Animator, "fade_out", false);
}

void GirlPoofTip::HandleOutComplete(engine::TrackEntry*)
{
    ShowRenderer(MeshRenderer, false);
    ShowRenderer(MeshRendererCubeTip, true);
    Play(AnimatorCubeTip, "fade_in", false);
    StartRoutine("SwitcherToPoses", SwitcherToPoses());
    // Without a collider the exception stays where Activate put it until SwitcherToPoses moves it
    // to the dog's box.
    if (engine::Collider2D* c = ColliderToEnable.Get())
    {
        c->SetEnabled(true);
        SetException(c->GetTransform());
    }
}

engine::Routine GirlPoofTip::SwitcherToPoses()
{
    // One pass moves the change point and swaps the texts together: at f = 0.5 _ChangePoint2 is
    // 1.25 and all four texts are at 0.5.
    std::function<void(float)> step = [this](float f) {
        if (_material)
            _material->SetFloat("_ChangePoint2", Lerp(-0.5f, 3.0f, f));
        SetWhite(TextGirl1.Get(), Lerp(1.0f, 0.0f, f));
        SetWhite(TextGirl2.Get(), Lerp(1.0f, 0.0f, f));
        SetWhite(TextCube1.Get(), Lerp(0.0f, 1.0f, f));
        SetWhite(TextCube2.Get(), Lerp(0.0f, 1.0f, f));
    };
    co_await OverTime(0.2f, step);
    Play(AnimatorCubeTip, "5", true);
    // Set only after the change point has arrived, so Update does not move the spot during the
    // transition. IdleSw then runs alongside the waits below.
    _watch = true;
    StartRoutine("IdleSw", IdleSw());
    SetException(DogBoxTransform.Get());
    auto moving = [] {
        PlayerCharacter* p = PlayerCharacter::Instance();
        return p && p->CurrentStateID() == StateID::PlayerMove;
    };
    co_await engine::WaitUntil(moving);
    // Ends both loops in IdleSw, so the reminders stop at the first step the player takes.
    _moved = true;
    // Acting means any state other than idle and move, so stopping after a walk does not end the
    // tip.
    auto acting = [] {
        PlayerCharacter* p = PlayerCharacter::Instance();
        return p && !p->IsIn({StateID::PlayerIdle, StateID::PlayerMove});
    };
    co_await engine::WaitUntil(acting);
    Play(AnimatorCubeTip, "fade_out", false);
    StartRoutine("FadeOut", FadeOut(0.2f));
    // Cleared as soon as the fade starts, so taps are not limited to the box for the 0.2 seconds
    // it lasts.
    SetException(nullptr);
}

// Gives the first reminder after one second and the next ones after random pauses: with an
// interval of 3.0 they come at about 1 and 4 seconds. A player who moves within the first second
// hears none, as the loop is never entered.
engine::Routine GirlPoofTip::IdleSw()
{
    float interval = engine::Random::Range(2.5f, 5.0f);
    co_await engine::WaitForSeconds(1.0);
    float count = 0.0f;
    while (!_moved)
    {
        if (SoundHelperObject* s = SoundHelper.Get())
            s->OnSoundEvent("cube", true, 1, 2);
        PlayerCharacter* p = PlayerCharacter::Instance();
        if (CubeheadShell* c = p ? p->CubeHeadShell.Get() : nullptr; c && c->AnimationStateOf())
            c->AnimationStateOf()->SetAnimation(0, "Level 1-0 - Can't reach it? :(", false);
        // Counts frame by frame rather than in one long wait, so that _moved is noticed at once
        // and not up to five seconds later.
        while (!_moved && count <= interval)
        {
            co_await engine::NextFrame();
            count += engine::Time::deltaTime();
        }
        count = 0.0f;
        interval = engine::Random::Range(2.5f, 5.0f);
    }
}

engine::Routine GirlPoofTip::FadeOut(float seconds)
{
    // Only the cube texts need fading here, since SwitcherToPoses has already taken the girl texts
    // to zero.
    std::function<void(float)> step = [this](float f) {
        SetAlpha(FadeImage.Get(), Lerp(kOverlayAlpha, 0.0f, f));
        SetAlpha(TextCube1.Get(), Lerp(1.0f, 0.0f, f));
        SetAlpha(TextCube2.Get(), Lerp(1.0f, 0.0f, f));
    };
    co_await OverTime(seconds, step);
    // Switched off only after the fade, undoing the activation in FadeIn.
    if (engine::Image* image = FadeImage.Get())
        image->GetGameObject()->SetActive(false);
}

} // namespace location1
