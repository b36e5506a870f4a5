/*
 * Start launches a routine that decodes one term's Japanese text per frame, collects each
 * qualifying code point once in the order found, then formats one code point per frame. The output
 * file is opened only after both loops finish, so a search that stops early leaves an existing
 * file as it was.
 */
#include "core/visuals/MissFinder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/localization/LocalizationManager.h"
#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/widgets/Text.h"

using engine::Log;
using engine::Str;

ENGINE_DEFINE_CLASS(MissFinder, "MissFinder")
{
    builder.Field("Tm", &MissFinder::Tm);
    builder.Field("Font", &MissFinder::Font);
    builder.Field("OutputPath", &MissFinder::OutputPath);
}

void MissFinder::Start() { StartRoutine(Find()); }

std::string MissFinder::HexList(const std::u32string& codePoints)
{
    std::string out;
    char buffer[16];
    for (char32_t c : codePoints)
    {
        // Digits are upper case and unpadded, so U+41 becomes "41,"; eight digits, the comma and
        // the terminator need 10 of the 16 bytes.
        std::snprintf(buffer, sizeof buffer, "%X,", static_cast<unsigned>(c));
        out += buffer;
    }
    return out;
}

engine::Routine MissFinder::Find()
{
    engine::Text* field = Tm.Get();
    // The shared pointer keeps the font alive across the frames the routine waits through.
    std::shared_ptr<engine::Font> own = field ? field->font() : nullptr;
    if (!own || !Font)
    {
        Log::Error(Str("MissFinder on '", GetGameObject()->Path(), "' needs a text field with a font and a Font"));
        co_return;
    }
    auto& localization = engine::LocalizationManager::Get();
    const engine::Language* japanese = localization.Data().FindLanguage("Japanese", "ja");
    std::string code = japanese ? japanese->code : "ja";
    std::u32string missing;
    for (const std::string& term : localization.GetAllTerms())
    {
        const std::string* text = localization.Data().Translation(term, code);
        // A term without a translation counts as empty text and adds nothing.
        for (char32_t c : engine::TextLayout::DecodeUtf8(text ? *text : std::string()))
            if (!own->HasCharacter(c) && Font->HasCharacter(c) &&
                std::find(missing.begin(), missing.end(), c) == missing.end())
                missing.push_back(c);
        Log::Info("reading...");
        co_await engine::NextFrame();
    }
    Log::Info(Str(missing.size()));
    std::string list;
    for (char32_t c : missing)
    {
        list += HexList(std::u32string(1, c));
        co_await engine::NextFrame();
    }
    Log::Info(" writed ");
    // Checked after the search, so the count is logged even without a path.
    if (OutputPath.empty())
    {
        Log::Warning(Str("MissFinder on '", GetGameObject()->Path(), "': no OutputPath; the list is not written"));
        co_return;
    }
    std::ofstream file(OutputPath, std::ios::binary | std::ios::trunc);
    file << list;
    file.close();
    // Tested after close, because buffered data may fail to reach the disk only then; a failed
    // open shows here too.
    if (!file)
        Log::Error(Str("MissFinder: could not write '", OutputPath, "'"));
}
