#pragma once
// The game's current language and its texts (LanguageData from content/localization/).
//
// The language at start is the stored choice when it names a known language, otherwise the first
// language of the data. SetLanguageAndCode switches by name (or, when no language has that name,
// by code); with `remember` the choice is stored in the preferences under "LocalizationLanguage" and
// written at once, so it holds after a restart; without `force`, asking for the current language
// changes nothing. A switch raises OnLocalizeEvent, and every enabled Localize component sets its
// text again.
//
// GetTranslation gives the term's text in the current language; a term without a text in that
// language gives its text in the first language, and an unknown term gives an empty text (both
// with one warning line per term and language).

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/event/Event.h"
#include "engine/localization/LanguageData.h"

namespace engine
{

class LocalizationManager : public EngineSystem
{
public:
    explicit LocalizationManager(Engine& engine) : _engine(engine) {}
    // The manager of the current engine.
    static LocalizationManager& Get();

    static constexpr const char* kLanguagePreference = "LocalizationLanguage";

    // Empty when the data has no languages.
    std::string CurrentLanguage();
    std::string CurrentLanguageCode();
    // False (one warning line) when neither the name nor the code is a known language.
    bool SetLanguageAndCode(std::string_view name, std::string_view code, bool remember = true, bool force = false);
    bool HasLanguage(std::string_view name);
    std::vector<std::string> GetAllLanguages();
    std::vector<std::string> GetAllLanguagesCode();
    std::vector<std::string> GetAllTerms();

    std::string GetTranslation(std::string_view term);
    // False when the current language has no text of its own for the term.
    bool TryGetTranslation(std::string_view term, std::string& text);

    // The language changed (or was applied again by force).
    Event<> OnLocalizeEvent;

    // Reads the data again (after content changed); the current language stays when it still exists.
    void Reload();
    const LanguageData& Data();

private:
    void EnsureLoaded();

    Engine& _engine;
    bool _loaded = false;
    LanguageData _data;
    Language _current;
    std::set<std::pair<std::string, std::string>> _warned;
};

} // namespace engine
