/*
 * Registers the entry with its dropdown on Start, carrying the name and code that
 * LanguageDropdownListener later compares and applies.
 */
#include "frontend/menus/LanguageDropdownOption.h"

#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/Text.h"
#include "frontend/menus/CustomDropdown.h"

ENGINE_DEFINE_CLASS(LanguageDropdownOption, "LanguageDropdownOption")
{
    builder.Field("LanguageName", &LanguageDropdownOption::LanguageName);
    builder.Field("LanguageCode", &LanguageDropdownOption::LanguageCode);
}

void LanguageDropdownOption::Start()
{
    CustomDropdownOption::Start();
    CustomDropdown* dropdown = ConnectedToDropdown.Get();
    if (!dropdown)
    {
        engine::Log::Warning(engine::Str("LanguageDropdownOption \"", Name(), "\" belongs to no dropdown"));
        return;
    }
    // The label's text is the preferred key; OptionText() is used when there is no label. The base
    // Start has already run by then.
    dropdown->RegisterOption(LabelText ? LabelText->text() : OptionText(), this);
}
