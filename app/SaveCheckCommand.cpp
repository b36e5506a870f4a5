// "game save-check FILE", for the people who support players' saves: whether the game would load
// this slot file or slot index, and why not. It reads the file as the game does (root record,
// classes and fields the game can take, stamps, the saved scene), notes what the game would skip,
// and creates none of the saved objects.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/AppCommand.h"
#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfUnknownClass.h"
#include "persistence/save/FieldCapture.h"
#include "persistence/save/NrbfSaveFormat.h"
#include "persistence/save/SaveFileNames.h"
#include "persistence/save/SaveGame.h"
#include "persistence/save/SaveStamp.h"
#include "persistence/save/SavesData.h"

namespace
{

// What Check gathers and SaveCheck prints. Kind and refusal can both be set, for instance for a
// readable slot file whose scene is missing. Notes alone do not make a refusal.
struct Verdict
{
    std::string kind;               // what the file is, once its root is known
    std::string refusal;            // why the game would not load it; empty when it would
    std::vector<std::string> notes; // what the game would skip or read otherwise than written
};

// Turns a stamp into readable text. The mask drops the bits outside the tick count, which would
// otherwise be taken as part of the time.
std::string Date(int64_t stamp)
{
    const SaveStamp::Date d = SaveStamp::ToDate(stamp & SaveStamp::kTicksMask);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC", d.year, d.month, d.day, d.hour, d.minute,
                  d.second);
    return text;
}

// Adds notes and never a refusal: a wrong slot count, a missing entry or an odd stamp is reported
// while the index still counts as loadable.
void CheckIndex(const SavesData& index, Verdict& verdict)
{
    if (index.Saves.Length() != static_cast<size_t>(SaveFileNames::kSlotCount))
        verdict.notes.push_back(engine::Str("it holds ", index.Saves.Length(), " slots; the game reads it as ",
                                            SaveFileNames::kSlotCount));
    // Walks the slots the file holds, not the number the game expects, so surplus slots are listed
    // too.
    for (size_t slot = 0; slot < index.Saves.Length(); ++slot)
    {
        const auto& entry = index.Saves[slot];
        if (!entry)
        {
            verdict.notes.push_back(engine::Str("slot ", slot, " has no entry; it reads as empty"));
            continue;
        }
        // An ID of 0 is treated as an unused slot and gets no note, unlike a missing entry above.
        if (entry->ID == 0)
            continue;
        // Unsigned, so that the high bits can be tested without a sign getting in the way.
        const auto bits = static_cast<uint64_t>(entry->ID);
        std::string line = engine::Str("slot ", slot, ": saved ", Date(entry->ID), ", screen ", entry->ScreenID);
        // The stamp is in order only with kLocalMark set and bit 62 clear; if either differs, the
        // remark is added.
        if (!(bits & SaveStamp::kLocalMark) || (bits & (uint64_t{1} << 62)))
            line += "; the stamp lacks the game's local-time mark and is read as plain ticks";
        // Only the tick part is compared, so the mark bits cannot make a normal stamp look too
        // late. Both remarks can end up on the same line.
        if ((entry->ID & SaveStamp::kTicksMask) > SaveStamp::kMaxTicks)
            line += "; the stamp lies past the calendar's end and is read as its last moment";
        verdict.notes.push_back(line);
    }
}

// What the restore would make of each saved component and field.
void CheckComponents(const SceneObject& record, Verdict& verdict)
{
    const std::string object = engine::Str("object '", record.name.value_or(""), "' (", record.id.value_or(""), ")");
    for (const auto& saved : record.objectComponents)
    {
        if (!saved)
            continue;
        const std::string name = saved->componentName.value_or("");
        const engine::ClassInfo* cls = engine::ClassRegistry::Find(name);
        // The first component that cannot be taken ends the check of this object, because the
        // restore would leave the later ones alone as well. Notes on earlier components stay.
        if (!cls || !FieldCapture::TakesComponent(*cls))
        {
            verdict.notes.push_back(engine::Str(object, ": the game cannot take the component '", name,
                                                "'; it and the ones after it would keep their scene values"));
            return;
        }
        for (const auto& [key, value] : saved->fields.Items())
        {
            // Each field gets at most one note, by the first test that matches: no such field,
            // then a value of an unknown class, then a value of another type that does not
            // convert. The conversion is only a trial and its result is dropped. Null values, and
            // values of the field's own type, pass without a note.
            const engine::FieldInfo* field = FieldCapture::FindField(*cls, key);
            std::string at = engine::Str(object, ", component '", name, "', field '", key, "'");
            if (!field)
                verdict.notes.push_back(at + ": the class has no such field; it would be skipped");
            else if (const auto* unknown = value.As<std::shared_ptr<engine::NrbfUnknownClass>>(); unknown && *unknown)
                verdict.notes.push_back(engine::Str(at, ": a value of the class '", (*unknown)->ClassName,
                                                    "', which the game does not know; it would be skipped"));
            else if (value.HasValue() && value.Type() != field->type && !value.IsNull() &&
                     !engine::ConvertValue(value, *field->type).HasValue())
                verdict.notes.push_back(engine::Str(at, ": a ", value.Type()->Name(), " where the field holds a ",
                                                    field->type->Name(), "; it would keep its value"));
        }
    }
}

// Looks at a snapshot that has already been decoded. The kind is set before the scene is tested,
// so the user learns what the file is even when it is refused.
void CheckSnapshot(const SaveGame& save, const std::string& contentDir, Verdict& verdict)
{
    const std::string scene = save.Scene.value_or("");
    verdict.kind = engine::Str("a slot file of scene '", scene, "' with ", save.sceneObjects.Count(), " objects");
    engine::EngineConfig config;
    config.contentDir = contentDir;
    // An engine is needed here to ask which scenes the content folder has; no scene is loaded into
    // it.
    engine::Engine engine(config);
    // The name comes from the file, so its form is checked first and the lookup happens only for a
    // name that passes. A refusal here skips the component checks.
    if (!SaveFileNames::IsContentName(scene) || !engine.Scenes().SceneFileExists(scene))
    {
        verdict.refusal = engine::Str("it names the scene '", scene, "', which the game does not have");
        return;
    }
    for (const auto& record : save.sceneObjects)
        if (record)
            CheckComponents(*record, verdict);
}

// Goes from the outside in: whether the records can be read, whether anything follows them, what
// the root is, and only then the content. Each refusal ends the check. The kind stays empty if the
// file is damaged or its root is of neither sort.
Verdict Check(const std::vector<uint8_t>& bytes, const std::string& contentDir)
{
    Verdict verdict;
    auto document = engine::NrbfReader::Read(bytes);
    if (!document)
    {
        verdict.refusal = "it is damaged: " + document.error;
        return verdict;
    }
    // A document can read well and still be followed by extra bytes. If the file has 1000 bytes
    // and the records end after 990, the refusal says that 10 bytes follow.
    if (document.value.length < bytes.size())
    {
        verdict.refusal = engine::Str("it is damaged: ", bytes.size() - document.value.length,
                                      " bytes follow its end record");
        return verdict;
    }
    // The class name of the root record decides the format, so the file's name plays no part. An
    // empty name is reported below as a value that is no record.
    const std::string root(document.value.ClassName(document.value.root));
    if (root == "SaveGame")
    {
        // Decodes from the document already read above. It can fail in two ways, which the refusal
        // tells apart: the conversion reports an error, or it succeeds with a null object,
        // described as empty.
        auto value = NrbfSaveFormat::ForSnapshots().FromDocument(document.value, engine::TypeOf<std::shared_ptr<SaveGame>>());
        auto save = value ? value.value.Get<std::shared_ptr<SaveGame>>() : nullptr;
        if (!save)
            verdict.refusal = "the game cannot read its snapshot: " + (value ? std::string("it is empty") : value.error);
        else
            CheckSnapshot(*save, contentDir, verdict);
    }
    else if (root == "SavesData")
    {
        // Set before decoding, so an index that cannot be read is still named as one in the
        // output.
        verdict.kind = "a slot index";
        auto value = NrbfSaveFormat::ForSlotIndex().FromDocument(document.value, engine::TypeOf<std::shared_ptr<SavesData>>());
        auto index = value ? value.value.Get<std::shared_ptr<SavesData>>() : nullptr;
        if (!index)
            verdict.refusal = "the game cannot read its slot index: " + (value ? std::string("it is empty") : value.error);
        else
            CheckIndex(*index, verdict);
    }
    else
        verdict.refusal = "its root record is a " + (root.empty() ? std::string("value that is no record") : root) +
                          ", neither a SaveGame (slot file) nor a SavesData (slot index)";
    return verdict;
}

// Returns 0 if the game would load the file, 1 if it would not, and 2 if the command was misused
// or the file cannot be opened. Notes do not affect the result, so a file with skipped fields
// still gives 0.
int SaveCheck(const app::AppOptions& options, const std::vector<std::string>& args)
{
    if (args.size() != 1)
    {
        std::cerr << "usage: game save-check FILE\n";
        return 2;
    }
    std::ifstream in(args[0], std::ios::binary);
    if (!in)
    {
        std::cerr << "save-check: cannot open '" << args[0] << "'\n";
        return 2;
    }
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Verdict verdict = Check(bytes, options.contentDir);
    // The kind and the notes come out before the verdict and are printed even when the file is
    // refused.
    if (!verdict.kind.empty())
        std::cout << "save-check: '" << args[0] << "' is " << verdict.kind << '\n';
    for (const auto& note : verdict.notes)
        std::cout << "  " << note << '\n';
    if (!verdict.refusal.empty())
    {
        std::cout << "save-check: the game would not load '" << args[0] << "': " << verdict.refusal << '\n';
        return 1;
    }
    std::cout << "save-check: the game would load '" << args[0] << "'\n";
    return 0;
}

const app::AppCommand command("save-check", "FILE   say whether the game would load a slot file or slot index, and why not",
                              SaveCheck);

} // namespace
