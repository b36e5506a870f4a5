/*
 * Asks a yes/no question and passes the answer to the OnConfirmed listeners. SetConfirmer prepares
 * the page: it stores the object to show again, sets the question and hides a list of objects.
 * Both buttons and Escape end in OnConfirm, which reports first and then brings objects back.
 */
#include "frontend/menus/ConfirmPage.h"

#include "engine/input/Input.h"
#include "engine/localization/Localize.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/Text.h"
#include "frontend/menus/MainMenuButton.h"

#include <array>

ENGINE_DEFINE_CLASS(ConfirmPage, "ConfirmPage")
{
    builder.Field("ObjectToDisableOnActive", &ConfirmPage::ObjectToDisableOnActive);
    builder.Field("ObjectToEnableOnInactive", &ConfirmPage::ObjectToEnableOnInactive);
    builder.Field("ConfirmText", &ConfirmPage::ConfirmText);
    builder.Field("No", &ConfirmPage::No);
    builder.Field("Yes", &ConfirmPage::Yes);
    builder.Private("_initiatedBy", &ConfirmPage::_initiatedBy);
    builder.Method("OnConfirm", &ConfirmPage::OnConfirm);
}

std::string ConfirmPage::Question(int termType)
{
    // The position in the table is the term number, and SetConfirmer uses the text itself as the
    // localisation term, so order and wording both matter.
    static const std::array<const char*, 4> kQuestions = {
        "Confirm screen resolution change and apply settigns?",
        "Are you sure that you want to load game? Unsaved progress will be lost!",
        "Are you sure that you want to overwrite the game?",
        "Are you sure you want to exit to the Main Menu?",
    };
    // Negative numbers are caught before the cast to an unsigned index. With four questions, 3 is
    // the last valid number and 4 gives an empty string.
    if (termType < 0 || termType >= static_cast<int>(kQuestions.size()))
        return "";
    return kQuestions[static_cast<size_t>(termType)];
}

void ConfirmPage::SetConfirmer(const std::string&, engine::GameObject* init, int termType)
{
    _initiatedBy = init;
    std::string question = Question(termType);
    if (engine::Text* text = ConfirmText.Get())
    {
        text->SetText(question);
        // Without a Localize component the question stays as set above.
        if (auto* localize = text->GetComponent<engine::Localize>())
            localize->SetTerm(question);
    }
    for (const auto& object : ObjectToDisableOnActive)
        if (engine::GameObject* o = object.Get())
            o->SetActive(false);
}

void ConfirmPage::ResetButtons() const
{
    if (MainMenuButton* yes = Yes.Get())
        yes->ResetScale();
    if (MainMenuButton* no = No.Get())
        no->ResetScale();
}

void ConfirmPage::OnConfirm(bool ok)
{
    // Both buttons drop any leftover hover scale here and again in OnEnable, so the page opens
    // with them at rest.
    ResetButtons();
    // Listeners hear the answer while the objects below have not yet been switched back on.
    if (!OnConfirmed.Empty())
        OnConfirmed.Invoke(ok);
    for (const auto& object : ObjectToEnableOnInactive)
        if (engine::GameObject* o = object.Get())
            o->SetActive(true);
    // The object that asked is shown again after either answer.
    if (engine::GameObject* init = _initiatedBy.Get())
        init->SetActive(true);
}

void ConfirmPage::OnEnable()
{
    ResetButtons();
}

void ConfirmPage::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        OnConfirm(false);
}
