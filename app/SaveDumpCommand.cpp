// "game save-dump FILE" and "game save-reencode IN OUT", for the people who maintain saves: the
// canonical dump of a save file, and a file decoded and written again by this codec. Both work on the
// decoded tree, so they take any save file (snapshot or slot index) and create none of its objects.

#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/AppCommand.h"
#include "core/effects/EffectType.h"
#include "core/fsm/StateID.h"
#include "core/speech/Speech.h"
#include "engine/prefs/PersistentData.h"
#include "engine/serialization/NrbfDump.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "persistence/save/NrbfSaveFormat.h"

namespace
{

// The names of enumeration values: those of every enumeration a registered class declares a field
// of, and those of the game's shared enumerations, which saved fields carry even before any
// registered class declares one.
engine::NrbfDump::EnumNamer EnumNames(const engine::NrbfFormatter& formatter)
{
    std::map<std::string, const engine::EnumInfo*, std::less<>> shared;
    for (const engine::TypeInfo* t : {&engine::TypeOf<StateID>(), &engine::TypeOf<Transition>(),
                                      &engine::TypeOf<SpeechType>(), &engine::TypeOf<EffectType>()})
        shared.emplace(formatter.TypeNames().ClassName(*t), t->Enum());
    return [declared = formatter.EnumNames(), shared](std::string_view cls, int64_t value) -> std::optional<std::string> {
        if (auto name = declared(cls, value))
            return name;
        auto it = shared.find(cls);
        if (it == shared.end())
            return std::nullopt;
        for (const auto& [name, v] : it->second->members)
            if (v == value)
                return name;
        return std::nullopt;
    };
}

std::optional<engine::NrbfDocument> Decode(const char* command, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        std::cerr << command << ": cannot open '" << path << "'\n";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto doc = engine::NrbfReader::Read(bytes);
    if (!doc)
    {
        std::cerr << command << ": '" << path << "' is not a readable save file: " << doc.error << '\n';
        return std::nullopt;
    }
    return std::move(doc.value);
}

int Dump(const app::AppOptions&, const std::vector<std::string>& args)
{
    if (args.size() != 1)
    {
        std::cerr << "usage: game save-dump FILE\n";
        return 2;
    }
    auto doc = Decode("save-dump", args[0]);
    if (!doc)
        return 1;
    // Both save formatters know the same enumerations.
    auto text = engine::NrbfDump::Write(*doc, EnumNames(NrbfSaveFormat::ForSnapshots()));
    if (!text)
    {
        std::cerr << "save-dump: '" << args[0] << "' cannot be printed: " << text.error << '\n';
        return 1;
    }
    std::cout << text.value << std::flush;
    return std::cout ? 0 : 1;
}

int Reencode(const app::AppOptions&, const std::vector<std::string>& args)
{
    if (args.size() != 2)
    {
        std::cerr << "usage: game save-reencode IN OUT\n";
        return 2;
    }
    auto doc = Decode("save-reencode", args[0]);
    if (!doc)
        return 1;
    auto bytes = engine::NrbfWriter::Write(*doc);
    if (!bytes)
    {
        std::cerr << "save-reencode: '" << args[0] << "' cannot be written again: " << bytes.error << '\n';
        return 1;
    }
    std::string_view data(reinterpret_cast<const char*>(bytes.value.data()), bytes.value.size());
    if (!engine::PersistentData::WriteFileAtomically(args[1], data))
    {
        std::cerr << "save-reencode: cannot write '" << args[1] << "'\n";
        return 1;
    }
    return 0;
}

const app::AppCommand dump("save-dump", "FILE   print the canonical dump of a save file", Dump);
const app::AppCommand reencode("save-reencode", "IN OUT   decode a save file and write it again with this codec",
                               Reencode);

} // namespace
