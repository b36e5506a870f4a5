/*
 * Builds the tables of languages and translations from JSON files and answers lookups in them.
 * ReadFolder sorts the files and feeds each entry through AddLanguage and SetTranslation, which
 * merge by language name and by term and code. Because of that merging, file order decides which
 * value wins. A bad entry is logged and skipped while the rest still loads.
 */
#include "engine/localization/LanguageData.h"

#include <algorithm>
#include <filesystem>

#include "engine/log/JsonSummary.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneLoader.h"

namespace engine
{

// A name match anywhere in the list beats a code match, hence two passes. The pointer refers into
// the list, so adding a language can invalidate it.
const Language* LanguageData::FindLanguage(std::string_view name, std::string_view code) const
{
    for (const auto& l : _languages)
        if (l.name == name)
            return &l;
    if (!code.empty())
        for (const auto& l : _languages)
            if (l.code == code)
                return &l;
    return nullptr;
}

const std::string* LanguageData::Translation(std::string_view term, std::string_view code) const
{
    auto t = _translations.find(term);
    if (t == _translations.end())
        return nullptr;
    // The inner map has no transparent comparator, unlike the outer one, so the code must become a
    // string.
    auto c = t->second.find(std::string(code));
    return c == t->second.end() ? nullptr : &c->second;
}

void LanguageData::AddLanguage(Language language)
{
    for (auto& l : _languages)
        if (l.name == language.name)
        {
            // The entry keeps its place, so a later file can change the first language's code
            // without changing which language is first.
            l.code = std::move(language.code);
            return;
        }
    _languages.push_back(std::move(language));
}

void LanguageData::SetTranslation(const std::string& term, const std::string& code, std::string text)
{
    auto& byCode = _translations[term];
    // An empty map means operator[] has just created the term, so its name is listed once, at
    // first sight.
    if (byCode.empty() && std::find(_terms.begin(), _terms.end(), term) == _terms.end())
        _terms.push_back(term);
    // Replaces this code's text only: if a later file gives just "en" for a term, its earlier "de"
    // text stays.
    byCode[code] = std::move(text);
}

LanguageData LanguageData::ReadFolder(const std::string& folder)
{
    namespace fs = std::filesystem;
    LanguageData data;
    // With an error code, a missing folder yields empty data instead of an exception.
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return data;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory iteration has no defined order; sorting makes the outcome of overlapping files
    // repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
    {
        std::string label = Str("localization file '", file.filename().string(), "'");
        std::shared_ptr<const nlohmann::json> shared = SceneLoader::ReadShared(file.string());
        if (!shared || !shared->is_object())
        {
            if (shared)
                Log::Error(Str(label, " is not a JSON object"));
            continue;
        }
        const nlohmann::json& doc = *shared;
        if (doc.contains("languages"))
        {
            if (!doc["languages"].is_array())
                Log::Error(Str(label, ": 'languages' must be an array"));
            else
                for (const auto& l : doc["languages"])
                {
                    if (!l.is_object() || !l.contains("name") || !l["name"].is_string() || !l.contains("code") ||
                        !l["code"].is_string())
                    {
                        Log::Error(Str(label, ": a language needs a name and a code: ", JsonSummary(l)));
                        continue;
                    }
                    data.AddLanguage({l["name"].get<std::string>(), l["code"].get<std::string>()});
                }
        }
        if (doc.contains("terms"))
        {
            if (!doc["terms"].is_object())
            {
                Log::Error(Str(label, ": 'terms' must be an object of terms"));
                // Moves on to the next file; languages already read from this one are kept.
                continue;
            }
            for (auto t = doc["terms"].begin(); t != doc["terms"].end(); ++t)
            {
                if (!t.value().is_object())
                {
                    Log::Error(Str(label, ": term '", t.key(), "' must map language codes to texts"));
                    continue;
                }
                // A term that maps to an empty object never reaches SetTranslation and so stays
                // unknown.
                for (auto c = t.value().begin(); c != t.value().end(); ++c)
                    if (c.value().is_string())
                        data.SetTranslation(t.key(), c.key(), c.value().get<std::string>());
                    else
                        Log::Error(Str(label, ": term '", t.key(), "', language '", c.key(), "': not a text"));
            }
        }
    }
    return data;
}

} // namespace engine
