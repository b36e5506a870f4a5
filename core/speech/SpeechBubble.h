#pragma once
// A character's comic balloon. Enabling its object plays its speeches in order: for each, the
// balloon of the speech's size opens, shows its lines (an animation on the front skeleton and a
// localised text fading in and out with it) and closes; after the last one the bubble switches its
// own object off. A skippable bubble closes early on a double click or the Escape key. Location code
// chains conversations on OnGoingToEnd (a balloon starts closing) and OnSkip (the bubble was
// skipped; when nobody listens to it, a skip raises OnGoingToEnd instead). Everything runs on game
// time, so a bubble stands still while the game is paused.
//
// Scene data: "AnimatorBackS", "AnimatorBackL", "AnimatorBackXL", "AnimatorFrontS",
// "AnimatorFrontL", "AnimatorFrontXL", "TextS", "TextL", "TextXL", "Skippable", "Speeches",
// "PlayOnce".

#include <memory>

#include "core/speech/Speech.h"
#include "engine/event/Event.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

namespace engine
{
class SkeletonAnimation;
class Text;
} // namespace engine
class InputController;

class SpeechBubble : public engine::Behaviour
{
    ENGINE_CLASS(SpeechBubble, engine::Behaviour)

public:
    static constexpr const char* kOpenAnimation = "(old)Apperence";
    static constexpr const char* kCloseAnimation = "(old)Destroy";

    void OnEnable() override;
    void Update() override;

    void StartDialogue();
    void Skip();

    int CurrentSpeech() const { return _currSpeech; }
    bool Played() const { return _played; }

    engine::Handle<engine::SkeletonAnimation> AnimatorBackS;
    engine::Handle<engine::SkeletonAnimation> AnimatorBackL;
    engine::Handle<engine::SkeletonAnimation> AnimatorBackXL;
    engine::Handle<engine::SkeletonAnimation> AnimatorFrontS;
    engine::Handle<engine::SkeletonAnimation> AnimatorFrontL;
    engine::Handle<engine::SkeletonAnimation> AnimatorFrontXL;
    engine::Handle<engine::Text> TextS;
    engine::Handle<engine::Text> TextL;
    engine::Handle<engine::Text> TextXL;
    bool Skippable = false;
    engine::Array<std::shared_ptr<Speech>> Speeches;
    bool PlayOnce = false;

    engine::Event<> OnGoingToEnd;
    engine::Event<> OnSkip;

private:
    engine::Routine Dialogue();
    engine::Routine Skipping();

    engine::SkeletonAnimation* Back(SpeechType size) const;
    engine::SkeletonAnimation* Front(SpeechType size) const;
    engine::Text* TextOf(SpeechType size) const;
    // Switches on the back object of `size` and off the other two (where they exist).
    void ShowBackOf(SpeechType size);
    // Plays `animation` once on track 0; the length of what track 0 then plays (0 when nothing).
    static float PlayOnce0(engine::SkeletonAnimation& skeleton, const std::string& animation);
    static void SetTextAlpha(engine::Text* text, float alpha);
    void SubscribeSkip();
    void UnsubscribeSkip();

    int _currSpeech = 0;
    bool _played = false;

    engine::Handle<InputController> _skipSource;
    engine::Event<>::Token _skipToken = 0;
};
