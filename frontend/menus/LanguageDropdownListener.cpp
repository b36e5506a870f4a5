/*
 * Links the dropdown and the localisation manager in both directions. Enabling looks for the entry
 * of the current language and copies its look to the dropdown; a choice passes the entry's name
 * and code to the manager.
 */
#include "frontend/menus/LanguageDropdownListener.h"

#include "engine/localization/LocalizationManager.h"
#include "engine/log/Log.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/widgets/Text.h"
#include "frontend/menus/CustomDropdown.h"
#include "frontend/menus/LanguageDropdownOption.h"

ENGINE_DEFINE_CLASS(LanguageDropdownListener, "LanguageDropdownListener")
{
    builder.Field("Dropdown", &LanguageDropdownListener::Dropdown);
    builder.Method("OnValueChange", &LanguageDropdownListener::OnValueChange);
}

void LanguageDropdownListener::OnEnable()
{
    StartRoutine(ShowCurrent());
}

engine::Routine LanguageDropdownListener::ShowCurrent()
{
    // The entries register before their first frame.
    co_await engine::NextFrame();
    CustomDropdown* dropdown = Dropdown.Get();
    engine::Text* current = dropdown ? dropdown->CurrentOptionText.Get() : nullptr;
    if (!current || !dropdown->Options)
        co_return;
    std::string language = engine::LocalizationManager::Get().CurrentLanguage();
    for (const auto& [key, option] : *dropdown->Options)
    {
        // Entries of another kind give null here and are passed over.
        auto* entry = dynamic_cast<LanguageDropdownOption*>(option.Get());
        if (!entry || entry->LanguageName != language)
            continue;
        // Text and font go together, because the label's font is the one able to show that
        // language's name. The search ends at the first match, even if it has no label.
        if (engine::Text* label = entry->LabelText.Get())
        {
            current->SetText(label->text());
            current->SetFont(label->font());
        }
        co_return;
    }
}

void LanguageDropdownListener::OnValueChange()
{
    CustomDropdown* dropdown = Dropdown.Get();
    // Null covers three cases: no dropdown, nothing selected, or an entry of another kind. Past
    // the check below, dropdown is therefore known to be set.
    auto* chosen =
        dropdown ? dynamic_cast<LanguageDropdownOption*>(dropdown->CurrentlySelectedOption.Get()) : nullptr;
    if (!chosen)
    {
        engine::Log::Warning(
            engine::Str("LanguageDropdownListener on \"", Name(), "\": the chosen entry names no language"));
        return;
    }
    if (engine::Text* current = dropdown->CurrentOptionText.Get())
        if (engine::Text* label = chosen->LabelText.Get())
            current->SetFont(label->font());
    engine::LocalizationManager::Get().SetLanguageAndCode(chosen->LanguageName, chosen->LanguageCode, true,
                                                          true);
}
