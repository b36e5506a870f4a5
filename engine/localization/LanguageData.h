#pragma once
// The languages and terms of the game's texts, read from every .json file of content/localization/
// (in name order; a later file adds languages and terms and replaces a term's translations):
//
//   {"languages": [{"name": "English", "code": "en"}, {"name": "German", "code": "de"}],
//    "terms": {"Round": {"en": "Round", "de": "Runde"}, "Well done!": {"en": "Well done!"}}}
//
// Translations are keyed by language code. The first language is the one the game starts in
// until a choice is stored.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

struct Language
{
    std::string name;
    std::string code;
};

class LanguageData
{
public:
    // Reads the files of `folder` (an absolute path); bad entries are one error line each.
    static LanguageData ReadFolder(const std::string& folder);

    const std::vector<Language>& Languages() const { return _languages; }
    // By exact name, else by code; null when neither matches.
    const Language* FindLanguage(std::string_view name, std::string_view code = {}) const;
    // Term names: file by file, each file's in alphabetical order.
    const std::vector<std::string>& Terms() const { return _terms; }
    bool HasTerm(std::string_view term) const { return _translations.count(std::string(term)) > 0; }
    // The term's text in the language of `code`; null when the term or that translation is missing.
    const std::string* Translation(std::string_view term, std::string_view code) const;

    void AddLanguage(Language language);
    void SetTranslation(const std::string& term, const std::string& code, std::string text);

private:
    std::vector<Language> _languages;
    std::vector<std::string> _terms;
    std::map<std::string, std::map<std::string, std::string>, std::less<>> _translations;
};

} // namespace engine
