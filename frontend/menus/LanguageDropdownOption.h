#pragma once
// A language entry of the language dropdown, placed by the designer: it names a language of the
// localisation data, and its label is drawn in a font that can show that language's name. Before
// its first frame it registers itself in its dropdown under its label text.

#include "frontend/menus/CustomDropdownOption.h"

#include <string>

class LanguageDropdownOption : public CustomDropdownOption
{
    ENGINE_CLASS(LanguageDropdownOption, CustomDropdownOption)

public:
    std::string LanguageName;
    std::string LanguageCode;

    void Start() override;
};
