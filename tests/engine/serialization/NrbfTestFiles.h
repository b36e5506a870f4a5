/*
 * Gives the serialization tests their fixture files and a way to name enumeration values. A test
 * takes a name from the fixture list, turns it into a path, and reads it as bytes or text; the
 * dump that belongs to it is found by cutting the name at its first dot. The enumeration namer is
 * handed to the dump code as a callback. The helpers are inline and keep no state beyond constant
 * tables.
 */
#pragma once
// Files of the serialization tests: the streams written by .NET's own BinaryFormatter (Mono) with
// their canonical dumps, and the names of the enumerations those streams use.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/NrbfDump.h"

namespace nrbf_test
{

// GAME_SOURCE_DIR has to be defined by the build as a string. The path doesn't depend on the
// directory the tests are run from.
inline std::string FixturePath(const std::string& name)
{
    return std::string(GAME_SOURCE_DIR) + "/tests/engine/serialization/fixtures/" + name;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    // Binary mode stops newline translation from altering the stream. A file that can't be opened
    // yields an empty vector and no error, so callers check for that.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string ReadText(const std::string& path)
{
    // Text is read in binary mode too, so line endings reach the comparison as they are stored.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The enumerations of the fixture streams, by stream name.
inline engine::NrbfDump::EnumNamer FixtureEnums()
{
    return [](std::string_view cls, int64_t v) -> std::optional<std::string> {
        // The position in a table is the enumeration's number, so the order matters: 2 gives
        // "WhistleBigger". Static tables are built on the first call and shared by later ones.
        static const std::vector<std::string> effect = {"Null", "Book", "WhistleBigger", "Glove", "Mask"};
        static const std::vector<std::string> speech = {"S", "L", "XL"};
        static const std::vector<std::string> state = {
            "NullStateID",       "PlayerIdle",          "PlayerLongIdle",      "PlayerMove",
            "PlayerAnimating",   "PlayerOut",           "PlayerMiniCutscene",  "PlayerCutscene",
            "ObjectMove",        "ObjectInitial",       "ObjectInteracted1",   "ObjectInteracted2",
            "ObjectInteracted3", "ObjectInteracted4",   "ObjectInteracted5",   "PlayerTalking"};
        // The whole class name must match; an unknown class leaves the pointer null.
        const std::vector<std::string>* names = cls == "Assets.Scripts.Effects.EffectType" ? &effect
                                                : cls == "SpeechType"                     ? &speech
                                                : cls == "StateID"                        ? &state
                                                                                          : nullptr;
        // Null is tested before the table is used, and the sign before the cast. SpeechType has
        // values 0 to 2, so 3 or -1 gives no name.
        if (!names || v < 0 || static_cast<size_t>(v) >= names->size())
            return std::nullopt;
        return (*names)[static_cast<size_t>(v)];
    };
}

// The list is static, so the returned reference stays valid after the call.
inline const std::vector<std::string>& FixtureNames()
{
    static const std::vector<std::string> names = {"index-empty.wemosaves", "index-typical.wemosaves",
                                                   "save-empty.wemosave", "save-typical.wemosave"};
    return names;
}

// "save-typical.wemosave" -> "save-typical.dump.txt"
inline std::string DumpName(const std::string& file) { return file.substr(0, file.find('.')) + ".dump.txt"; }

} // namespace nrbf_test
