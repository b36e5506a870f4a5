#pragma once
// The yes/no page of the pause menu. It puts one of four fixed questions, chosen by term number
// (0 screen resolution, 1 load over unsaved progress, 2 overwrite a save, 3 exit to the main
// menu; any other number shows nothing), in the current language, and reports the answer through
// OnConfirmed. Escape answers no.

#include "engine/event/Event.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/reflect/Array.h"

#include <string>

class MainMenuButton;
namespace engine
{
class Text;
}

class ConfirmPage : public engine::Behaviour
{
    ENGINE_CLASS(ConfirmPage, engine::Behaviour)

public:
    engine::Array<engine::Handle<engine::GameObject>> ObjectToDisableOnActive;
    engine::Array<engine::Handle<engine::GameObject>> ObjectToEnableOnInactive;
    // The question; a localisation component on its object keeps it in the current language.
    engine::Handle<engine::Text> ConfirmText;
    engine::Event<bool> OnConfirmed;
    engine::Handle<MainMenuButton> No;
    engine::Handle<MainMenuButton> Yes;

    // The question of a term number (also its localisation term); empty for unknown numbers.
    static std::string Question(int termType);

    // Puts the question of `termType`; `t` is the caller's wording and is not shown. `init` is
    // shown again once the question is answered.
    void SetConfirmer(const std::string& t, engine::GameObject* init, int termType);
    // The answer: the Yes button passes true, the No button false.
    void OnConfirm(bool ok);

    void OnEnable() override;
    void Update() override;

private:
    void ResetButtons() const;

    engine::Handle<engine::GameObject> _initiatedBy;
};
