/*
 * Leads the player through the tip with one long routine, Tutorial, which waits for the ladder and
 * the player, shows the text and picks a picture for the current character. A tap then goes
 * through OnMouseClick, which passes it to the ladder and starts the fade-out. When the fade-out
 * animation completes, OnPictureComplete calls Close, the one place that sets _solved. The input
 * controller's Exception and the colliders in ToDisable are held for the tip in between and must
 * be given back at the end.
 */
#include "locations/location2/ClimbTutorial.h"

#include <algorithm>

#include "core/character/CubeheadShell.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/Text.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(ClimbTutorial, "InteractableObjects.Location2.ClimbTutorial")
{
    builder.Field("Animator1", &ClimbTutorial::Animator1).DontSave();
    builder.Field("Animator2", &ClimbTutorial::Animator2).DontSave();
    builder.Field("UITip", &ClimbTutorial::UITip).DontSave();
    builder.Field("Dark", &ClimbTutorial::Dark).DontSave();
    builder.Field("Text1", &ClimbTutorial::Text1).DontSave();
    builder.Field("Text2", &ClimbTutorial::Text2).DontSave();
    builder.Field("Collider", &ClimbTutorial::Collider).DontSave();
    builder.Field("ToDisable", &ClimbTutorial::ToDisable).DontSave();
    builder.Field("ToUse", &ClimbTutorial::ToUse).DontSave();
    // Only the solved state is saved. _started belongs to the running scene, so a loaded but
    // unsolved tip begins again from Start.
    builder.Private("_solved", &ClimbTutorial::_solved);
    builder.Private("_started", &ClimbTutorial::_started).DontSave();
}

namespace
{

void Show(engine::GameObject* o, bool on)
{
    if (o)
        o->SetActive(on);
}

void SetTextAlpha(engine::Text* t, float a)
{
    if (t)
        t->SetColor(engine::Color::White().WithAlpha(a));
}

} // namespace

void ClimbTutorial::SetColliders(bool on)
{
    for (const auto& c : ToDisable)
        if (engine::Collider2D* collider = c.Get())
            collider->SetEnabled(on);
}

void ClimbTutorial::HideAll()
{
    for (engine::SkeletonAnimation* a : {Animator1.Get(), Animator2.Get()})
        if (a)
            a->GetGameObject()->SetActive(false);
    Show(UITip.Get(), false);
    Show(Dark.Get(), false);
}

void ClimbTutorial::Start()
{
    InteractableObject::Start();
    // A tip solved in an earlier session is put away at once, and neither the routine nor the
    // listeners are started.
    if (_solved)
    {
        if (engine::Collider2D* c = Collider.Get())
            c->SetEnabled(false);
        HideAll();
        return;
    }
    StartRoutine("Tutorial", Tutorial());
    // Tells OnEnable that the first run has been started here; an enable that comes before Start
    // must not start the routine as well.
    _started = true;
}

void ClimbTutorial::OnEnable()
{
    InteractableObject::OnEnable();
    // Its screen may be left while the tip still waits for the ladder, which stops the wait: it
    // waits again when the screen comes back.
    if (_started && !_solved)
        StartRoutine("Tutorial", Tutorial());
}

void ClimbTutorial::ShowPicture(engine::SkeletonAnimation* picture)
{
    if (!picture)
        return;
    picture->GetGameObject()->SetActive(true);
    Play(picture, "fade_in", false, 0.0f);
    // A non-zero token means a listener is already attached. The check keeps a restarted Tutorial
    // from adding a second one, which would handle each completion twice.
    uint64_t& token = picture == Animator1.Get() ? _token1 : _token2;
    if (token == 0)
        token = ListenComplete(picture, this, &ClimbTutorial::OnPictureComplete);
}

engine::Routine ClimbTutorial::Tutorial()
{
    // The tip hands its tap to the ladder, which would get round a ladder still locked (its own
    // collider off): the tip waits until the ladder itself can be tapped.
    auto ladderOpen = [this] {
        InteractableObject* ladder = ToUse.Get();
        engine::Collider2D* c = ladder ? ladder->GetComponent<engine::Collider2D>() : nullptr;
        // A missing ladder or one without a collider counts as open, since otherwise the wait
        // would never end.
        return !c || c->IsEnabled();
    };
    co_await engine::WaitUntil(ladderOpen);
    SetColliders(false);
    co_await engine::NextFrame();
    // The tip appears only while the player exists, is active and stands idle, so it does not cut
    // into a walk or another action.
    auto playerReady = [] {
        PlayerCharacter* p = PlayerCharacter::Instance();
        return p && p->GetGameObject()->ActiveInHierarchy() && p->CurrentStateID() == StateID::PlayerIdle;
    };
    co_await engine::WaitUntil(playerReady);
    StartRoutine("FadeText", FadeText(true));
    PlayerCharacter* p = PlayerCharacter::Instance();
    InputController* input = InputController::Instance();
    // The cube head gets the first picture, and the tip's own collider stays off until the switch
    // to the girl, so the ladder cannot be tapped through it too early. Meanwhile Exception points
    // at the cube head's shell.
    if (p && p->CurrentPlayerState() == PlayerState::CubeHead)
    {
        if (engine::Collider2D* c = Collider.Get())
            c->SetEnabled(false);
        ShowPicture(Animator1.Get());
        if (input && p->CubeHeadShell)
            input->Exception = p->CubeHeadShell->GetTransform();
        auto girl = [] {
            PlayerCharacter* pc = PlayerCharacter::Instance();
            // A player that has gone also ends this wait, so the routine does not hang on it.
            return !pc || pc->CurrentPlayerState() == PlayerState::Girl;
        };
        co_await engine::WaitUntil(girl);
        if (engine::Collider2D* c = Collider.Get())
            c->SetEnabled(true);
    }
    else
    {
        // The tip's own tap area starts switched off in the scene, since a tap on it before the
        // tip shows would also reach the ladder.
        if (engine::Collider2D* c = Collider.Get())
            c->SetEnabled(true);
        ShowPicture(Animator2.Get());
    }
    // From here Exception points at the tip itself, replacing the shell in the cube head's case;
    // OnMouseClick clears it.
    if (InputController* in = InputController::Instance())
        in->Exception = GetTransform();
}

// Alpha moves by 4 per second, so a full fade takes about 0.25 s. With frames of 0.1 s it goes
// 0.4, 0.8, 1.0: the clamp cuts the last step to the exact end, which also ends the loop. Fading
// out changes only the texts; the objects stay active until HideAll.
engine::Routine ClimbTutorial::FadeText(bool in)
{
    if (in)
    {
        Show(UITip.Get(), true);
        Show(Dark.Get(), true);
    }
    float a = in ? 0.0f : 1.0f;
    while (in ? a < 1.0f : a > 0.0f)
    {
        a = std::clamp(a + (in ? 4.0f : -4.0f) * engine::Time::deltaTime(), 0.0f, 1.0f);
        SetTextAlpha(Text1.Get(), a);
        SetTextAlpha(Text2.Get(), a);
        co_await engine::NextFrame();
    }
}

void ClimbTutorial::OnPictureComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    // Which picture completed: the one whose current entry this is.
    engine::SkeletonAnimation* picture = nullptr;
    // Both pictures report to this one method, so the entry is matched against what each is
    // playing on that track.
    for (engine::SkeletonAnimation* a : {Animator1.Get(), Animator2.Get()})
        if (a && a->GetAnimationState() && a->GetAnimationState()->GetCurrent(entry->TrackIndex()) == entry)
            picture = a;
    if (!picture)
        return;
    uint64_t& token = picture == Animator1.Get() ? _token1 : _token2;
    if (entry->AnimationName() == "fade_in")
    {
        // The listener is dropped once the looping picture starts, so its repeats do not call
        // back. Zeroing the token lets OnMouseClick attach a new one for the fade-out.
        Play(picture, "1", true);
        StopListening(picture, token);
        token = 0;
    }
    else if (entry->AnimationName() == "fade_out")
    {
        StopListening(picture, token);
        token = 0;
        Close();
    }
}

void ClimbTutorial::OnMouseClick()
{
    if (InteractableObject* target = ToUse.Get())
        target->OnMouseClick();
    // The first picture is still active if the tip began with the cube head, even though the girl
    // is playing by now; otherwise the second one was shown.
    engine::SkeletonAnimation* picture =
        Animator1 && Animator1->GetGameObject()->ActiveInHierarchy() ? Animator1.Get() : Animator2.Get();
    if (picture)
    {
        Play(picture, "fade_out", false, 0.0f);
        uint64_t& token = picture == Animator1.Get() ? _token1 : _token2;
        // A tap during the fade-in finds its listener still attached and reuses it to catch the
        // end of the fade-out.
        if (token == 0)
            token = ListenComplete(picture, this, &ClimbTutorial::OnPictureComplete);
    }
    StartRoutine("FadeText", FadeText(false));
    if (InputController* input = InputController::Instance())
        input->Exception = nullptr;
}

// The tip's own collider is switched off after the list is switched on, so it ends up off even if
// the list contains it.
void ClimbTutorial::Close()
{
    SetColliders(true);
    if (engine::Collider2D* c = Collider.Get())
        c->SetEnabled(false);
    _solved = true;
    HideAll();
}

} // namespace location2
