/*
 * Runs a speech bubble as one of two routines: Dialogue opens, plays and closes the speeches in
 * turn, and Skipping cuts that short. Both find their balloon parts through the size lookups and
 * share _currSpeech as the place in the list. Enabling the object starts Dialogue; Escape, polled
 * in Update, and a double click, heard through a subscription on the input controller, both end in
 * Skip. Either routine finishes by switching the object off.
 */
#include "core/speech/SpeechBubble.h"

#include "core/input/InputController.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/localization/Localize.h"
#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/widgets/Text.h"

using engine::SkeletonAnimation;

ENGINE_DEFINE_CLASS(Speech, "Speech")
{
    builder.Field("Texts", &Speech::Texts);
    builder.Field("Animations", &Speech::Animations);
    builder.Field("SpeechType", &Speech::SpeechType);
}

// The quoted names are the keys of the scene data, so a renamed member must keep its string.
// OnGoingToEnd and OnSkip are not registered here; listeners are added from code.
ENGINE_DEFINE_CLASS(SpeechBubble, "SpeechBubble")
{
    builder.Field("AnimatorBackS", &SpeechBubble::AnimatorBackS);
    builder.Field("AnimatorBackL", &SpeechBubble::AnimatorBackL);
    builder.Field("AnimatorBackXL", &SpeechBubble::AnimatorBackXL);
    builder.Field("AnimatorFrontS", &SpeechBubble::AnimatorFrontS);
    builder.Field("AnimatorFrontL", &SpeechBubble::AnimatorFrontL);
    builder.Field("AnimatorFrontXL", &SpeechBubble::AnimatorFrontXL);
    builder.Field("TextS", &SpeechBubble::TextS);
    builder.Field("TextL", &SpeechBubble::TextL);
    builder.Field("TextXL", &SpeechBubble::TextXL);
    builder.Field("Skippable", &SpeechBubble::Skippable);
    builder.Field("Speeches", &SpeechBubble::Speeches);
    builder.Field("PlayOnce", &SpeechBubble::PlayOnce);
    builder.Private("_currSpeech", &SpeechBubble::_currSpeech);
    builder.Private("_played", &SpeechBubble::_played);
    builder.Method("StartDialogue", &SpeechBubble::StartDialogue);
    builder.Method("Skip", &SpeechBubble::Skip);
}

namespace
{
const SpeechType kSizes[] = {SpeechType::S, SpeechType::L, SpeechType::XL};

void SetObjectActive(SkeletonAnimation* skeleton, bool on)
{
    if (skeleton)
        skeleton->GetGameObject()->SetActive(on);
}
} // namespace

SkeletonAnimation* SpeechBubble::Back(SpeechType size) const
{
    switch (size)
    {
    case SpeechType::L: return AnimatorBackL.Get();
    case SpeechType::XL: return AnimatorBackXL.Get();
    default: return AnimatorBackS.Get();
    }
}

SkeletonAnimation* SpeechBubble::Front(SpeechType size) const
{
    switch (size)
    {
    case SpeechType::L: return AnimatorFrontL.Get();
    case SpeechType::XL: return AnimatorFrontXL.Get();
    default: return AnimatorFrontS.Get();
    }
}

engine::Text* SpeechBubble::TextOf(SpeechType size) const
{
    switch (size)
    {
    case SpeechType::L: return TextL.Get();
    case SpeechType::XL: return TextXL.Get();
    default: return TextS.Get();
    }
}

void SpeechBubble::ShowBackOf(SpeechType size)
{
    for (SpeechType s : kSizes)
        SetObjectActive(Back(s), s == size);
}

float SpeechBubble::PlayOnce0(SkeletonAnimation& skeleton, const std::string& animation)
{
    // The state is read just below, so the skeleton has to be set up first. With no state, or
    // nothing on track 0, the length is 0 and the caller waits zero seconds.
    if (!skeleton.IsValid())
        skeleton.Initialize();
    engine::AnimationState* state = skeleton.GetAnimationState();
    if (!state)
        return 0.0f;
    state->SetAnimation(0, animation, false);
    engine::TrackEntry* current = state->GetCurrent(0);
    return current ? current->AnimationDuration() : 0.0f;
}

void SpeechBubble::SetTextAlpha(engine::Text* text, float alpha)
{
    // Replaces the whole colour, so the text turns black whatever colour the scene gave it.
    if (text)
        text->SetColor({0.0f, 0.0f, 0.0f, alpha});
}

void SpeechBubble::SubscribeSkip()
{
    // StartDialogue can run again while the listener is still in place. Adding a second one would
    // overwrite the token of the first, which could then no longer be removed.
    if (_skipSource.Get() && _skipSource->OnDoubleClick.Contains(_skipToken))
        return;
    InputController* input = InputController::Instance();
    if (!input)
        return;
    // The listener holds a handle rather than this, since it may still sit in the event after the
    // bubble is gone.
    engine::Handle<SpeechBubble> self(this);
    _skipSource = input;
    _skipToken = input->OnDoubleClick.Add([self] {
        if (SpeechBubble* b = self.Get())
            b->Skip();
    });
}

void SpeechBubble::UnsubscribeSkip()
{
    if (InputController* input = _skipSource.Get())
        input->OnDoubleClick.Remove(_skipToken);
    _skipSource.Reset();
}

void SpeechBubble::OnEnable()
{
    if (!(PlayOnce && _played))
        StartDialogue();
}

void SpeechBubble::StartDialogue()
{
    _currSpeech = 0;
    // Set at the start, so a bubble skipped halfway counts as played and PlayOnce keeps it from
    // starting on the next enable.
    _played = true;
    StartRoutine("Dialogue", Dialogue());
    if (Skippable)
        SubscribeSkip();
}

void SpeechBubble::Update()
{
    if (Skippable && engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Skip();
}

void SpeechBubble::Skip()
{
    // Dialogue has to stop first, or it would go on changing the same skeletons and _currSpeech
    // while Skipping closes the balloon.
    StopAllRoutines();
    StartRoutine("Skipping", Skipping());
    UnsubscribeSkip();
}

engine::Routine SpeechBubble::Dialogue()
{
    co_await engine::WaitForEndOfFrame();
    while (true)
    {
        if (_currSpeech < 0 || static_cast<size_t>(_currSpeech) >= Speeches.Length())
        {
            if (Skippable)
                UnsubscribeSkip();
            GetGameObject()->SetActive(false);
            co_return;
        }
        std::shared_ptr<Speech> speech = Speeches[static_cast<size_t>(_currSpeech)];
        SpeechType size = speech ? speech->SpeechType : SpeechType::S;
        SkeletonAnimation* back = Back(size);
        SkeletonAnimation* front = Front(size);
        if (!speech || !back || !front)
        {
            engine::Log::Error(engine::Str("SpeechBubble '", GetGameObject()->Path(), "': speech ", _currSpeech,
                                           speech ? " has no balloon skeletons of its size" : " is empty",
                                           "; it is left out"));
            // Without this step the loop would meet the same entry forever, as no wait lies on
            // this path.
            ++_currSpeech;
            continue;
        }
        engine::Text* text = TextOf(size);
        // During the waits below these parts may be destroyed by other code, so later steps go
        // through handles and test them instead of using the raw pointers.
        engine::Handle<SkeletonAnimation> backHandle(back), frontHandle(front);
        engine::Handle<engine::Text> textHandle(text);

        ShowBackOf(size);
        co_await engine::WaitForSeconds(PlayOnce0(*back, kOpenAnimation));

        SetObjectActive(frontHandle.Get(), true);
        for (size_t i = 0; i < speech->Animations.Length(); ++i)
        {
            float d = frontHandle ? PlayOnce0(*frontHandle, speech->Animations[i]) : 0.0f;
            if (engine::Text* t = textHandle.Get(); t && i < speech->Texts.Length())
            {
                const std::string& term = speech->Texts[i];
                t->SetText(term);
                if (auto* localize = t->GetComponent<engine::Localize>())
                    localize->SetTerm(term);
            }
            // A line lasts as long as its animation: for d = 3 the text fades in for 0.5 s, holds
            // for 3 - 1 = 2 s and fades out for 0.5 s. For d = 0 neither loop runs, so nothing is
            // divided by zero.
            float fade = d / 6.0f;
            for (float t = 0.0f; t < fade;)
            {
                t += engine::Time::deltaTime();
                SetTextAlpha(textHandle.Get(), t / fade);
                co_await engine::WaitForEndOfFrame();
            }
            co_await engine::WaitForSeconds(d - d / 3.0f);
            for (float t = 0.0f; t < fade;)
            {
                t += engine::Time::deltaTime();
                SetTextAlpha(textHandle.Get(), 1.0f - t / fade);
                co_await engine::WaitForEndOfFrame();
            }
        }

        float closing = backHandle ? PlayOnce0(*backHandle, kCloseAnimation) : 0.0f;
        // Raised once the closing animation has begun but before the wait, so a listener can act
        // while the balloon closes; CurrentSpeech still gives the closing speech.
        if (!OnGoingToEnd.Empty())
            OnGoingToEnd.Invoke();
        co_await engine::WaitForSeconds(closing);
        SetObjectActive(backHandle.Get(), false);
        ++_currSpeech;
    }
}

engine::Routine SpeechBubble::Skipping()
{
    // A skip can find no speech to close, as with an empty list; closing is then 0 and the object
    // switches off after a zero wait.
    bool inRange = _currSpeech >= 0 && static_cast<size_t>(_currSpeech) < Speeches.Length();
    std::shared_ptr<Speech> speech = inRange ? Speeches[static_cast<size_t>(_currSpeech)] : nullptr;
    SpeechType size = speech ? speech->SpeechType : SpeechType::S;
    engine::Handle<SkeletonAnimation> back(speech ? Back(size) : nullptr);
    if (speech)
    {
        if (SkeletonAnimation* front = Front(size); front && front->GetAnimationState())
            front->GetAnimationState()->SetEmptyAnimation(0, 0.0f);
        // The small balloon keeps its text while it closes.
        if (size != SpeechType::S)
            SetTextAlpha(TextOf(size), 0.0f);
    }
    float closing = back ? PlayOnce0(*back, kCloseAnimation) : 0.0f;
    if (!OnSkip.Empty())
        OnSkip.Invoke();
    else if (!OnGoingToEnd.Empty())
        OnGoingToEnd.Invoke();
    co_await engine::WaitForSeconds(closing);
    for (SpeechType s : kSizes)
        SetObjectActive(Back(s), false);
    SetObjectActive(back.Get(), false);
    GetGameObject()->SetActive(false);
}
