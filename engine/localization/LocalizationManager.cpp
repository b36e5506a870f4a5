/*
 * Holds the current language and looks up terms in it, loading the data on first use. Public calls
 * go through EnsureLoaded, which starts with the first language and then prefers the stored one.
 * SetLanguageAndCode switches the language, optionally stores the choice, and notifies listeners.
 * A text missing in the current language falls back to the first language's, with one warning for
 * each term and code.
 */
#include "engine/localization/LocalizationManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"

namespace engine
{

namespace
{
const bool kRegistered = EngineSystem::Register("localization", 60, [](Engine& e) {
    return std::make_unique<LocalizationManager>(e);
});
} // namespace

LocalizationManager& LocalizationManager::Get() { return *Engine::Current().GetSystem<LocalizationManager>(); }

void LocalizationManager::EnsureLoaded()
{
    if (_loaded)
        return;
    // Set before reading, so content without languages is read and warned about once, not on every
    // lookup; Reload clears it.
    _loaded = true;
    _data = LanguageData::ReadFolder(_engine.ContentPath("localization"));
    if (_data.Languages().empty())
    {
        Log::Warning("localization: no languages in the content; texts stay as they are");
        return;
    }
    _current = _data.Languages().front();
    Preferences& prefs = Preferences::Get();
    if (prefs.HasKey(kLanguagePreference))
    {
        std::string stored = prefs.GetString(kLanguagePreference);
        // Looked up by name alone, since the name is what SetLanguageAndCode stores.
        if (const Language* l = _data.FindLanguage(stored))
            _current = *l;
        else
            Log::Warning(Str("localization: the stored language '", stored, "' is unknown; using '", _current.name,
                             "'"));
    }
}

void LocalizationManager::Reload()
{
    // Saved first because EnsureLoaded resets the current language to the stored or first one. The
    // session's language is then restored if the new data still has it, which matters when it was
    // chosen without being remembered.
    std::string current = _current.name;
    _loaded = false;
    _warned.clear();
    EnsureLoaded();
    if (const Language* l = _data.FindLanguage(current))
        _current = *l;
}

const LanguageData& LocalizationManager::Data()
{
    EnsureLoaded();
    return _data;
}

std::string LocalizationManager::CurrentLanguage()
{
    EnsureLoaded();
    return _current.name;
}

std::string LocalizationManager::CurrentLanguageCode()
{
    EnsureLoaded();
    return _current.code;
}

bool LocalizationManager::SetLanguageAndCode(std::string_view name, std::string_view code, bool remember, bool force)
{
    EnsureLoaded();
    const Language* l = _data.FindLanguage(name, code);
    if (!l)
    {
        Log::Warning(Str("localization: no language '", name, "' (code '", code, "'); staying with '",
                         _current.name, "'"));
        return false;
    }
    // The language is already current, so without force neither the preference nor the event is
    // touched.
    if (l->name == _current.name && !force)
        return true;
    // Assigned before the event goes out, so listeners that ask for texts get the new language.
    _current = *l;
    if (remember)
    {
        Preferences& prefs = Preferences::Get();
        prefs.SetString(kLanguagePreference, _current.name);
        prefs.Save();
    }
    OnLocalizeEvent.Invoke();
    return true;
}

bool LocalizationManager::HasLanguage(std::string_view name)
{
    EnsureLoaded();
    return _data.FindLanguage(name) != nullptr;
}

std::vector<std::string> LocalizationManager::GetAllLanguages()
{
    EnsureLoaded();
    std::vector<std::string> out;
    for (const auto& l : _data.Languages())
        out.push_back(l.name);
    return out;
}

std::vector<std::string> LocalizationManager::GetAllLanguagesCode()
{
    EnsureLoaded();
    std::vector<std::string> out;
    for (const auto& l : _data.Languages())
        out.push_back(l.code);
    return out;
}

std::vector<std::string> LocalizationManager::GetAllTerms()
{
    EnsureLoaded();
    return _data.Terms();
}

bool LocalizationManager::TryGetTranslation(std::string_view term, std::string& text)
{
    EnsureLoaded();
    // On failure text is left as the caller passed it.
    if (const std::string* t = _data.Translation(term, _current.code))
    {
        text = *t;
        return true;
    }
    return false;
}

std::string LocalizationManager::GetTranslation(std::string_view term)
{
    std::string text;
    if (TryGetTranslation(term, text))
        return text;
    bool known = _data.HasTerm(term);
    // insert reports true only for a new pair, so a text requested every frame logs once per
    // language until Reload clears the set.
    if (_warned.insert({std::string(term), _current.code}).second)
        Log::Warning(known ? Str("localization: term '", term, "' has no '", _current.code, "' text; showing the first language's")
                           : Str("localization: no term '", term, "'"));
    // With "en" first and "de" current, a term that has only an "en" text returns that text. An
    // unknown term, or one the first language lacks too, gives an empty string.
    if (known && !_data.Languages().empty())
        if (const std::string* first = _data.Translation(term, _data.Languages().front().code))
            return *first;
    return {};
}

} // namespace engine
