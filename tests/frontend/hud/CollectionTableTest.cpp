// The collection book of the hint page template (every scene's book is made from it) lists every
// creature of the game: the book refills itself after a load and at each scene start only from the
// keys its table has a template for, so a creature missing from the table vanishes from the book of
// every later scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace frontend_tests
{
namespace
{

namespace fs = std::filesystem;
using nlohmann::json;

// The trailing slash matters: the paths below are built by appending names such as "templates/"
// directly.
const std::string kContent = std::string(GAME_SOURCE_DIR) + "/content/";
const char* const kBook = "Assets.Scripts.UI.Collections.Collection";

// The last two parse arguments turn exceptions off and let the parser skip comments. A missing or
// malformed file therefore gives a discarded value, in which EachComponent finds no components and
// which the test detects with is_discarded.
json Read(const fs::path& file)
{
    std::ifstream in(file);
    return json::parse(in, nullptr, false, true);
}

bool TemplateExists(const std::string& path) { return fs::exists(kContent + "templates/" + path + ".json"); }

// Every component entry ({"type": ..., "fields": {...}}) anywhere in a scene or template file.
void EachComponent(const json& value, const std::function<void(const json&)>& visit)
{
    // These checks let a visitor read "type" as a string and look into "fields" without testing
    // them again; operator[] on a const json must not be given a missing key.
    if (value.is_object() && value.contains("type") && value["type"].is_string() && value.contains("fields") &&
        value["fields"].is_object())
        visit(value);
    // Runs for a matched component too, so components nested inside another's fields are visited
    // as well, after their owner. Strings, numbers and null end the recursion.
    if (value.is_structured())
        for (const auto& child : value)
            EachComponent(child, visit);
}

// Joins two parallel arrays, keys[i] with values[i]. The caller must already have checked that the
// book has the KeysToCollectionPrefabs field.
std::map<std::string, std::string> TableOf(const json& book)
{
    std::map<std::string, std::string> table;
    const json& t = book["fields"]["KeysToCollectionPrefabs"];
    EXPECT_EQ(t["keys"].size(), t["values"].size());
    // With three keys and two values the size check above records a failure, and this loop still
    // reads two pairs without running past the shorter array. For a repeated key emplace returns
    // false and the first path is kept.
    for (size_t i = 0; i < t["keys"].size() && i < t["values"].size(); ++i)
        EXPECT_TRUE(table.emplace(t["keys"][i].get<std::string>(), t["values"][i].get<std::string>()).second)
            << "the key \"" << t["keys"][i] << "\" is listed twice";
    return table;
}

// The result stays empty if the file cannot be read or holds no book with a table, and the test
// asserts against that. With several such books the last one visited would win.
std::map<std::string, std::string> FrameTable()
{
    std::map<std::string, std::string> table;
    EachComponent(Read(kContent + "templates/Frontend/HintPage.json"), [&](const json& c) {
        if (c["type"] == kBook && c["fields"].contains("KeysToCollectionPrefabs"))
            table = TableOf(c);
    });
    return table;
}

// Scene files of the locations, and every template (a location's creatures often sit in one).
std::vector<fs::path> LocationContent()
{
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(kContent + "scenes"))
        if (e.path().filename().string().starts_with("Location_"))
            files.push_back(e.path());
    // This walk also picks up HintPage.json, the source of the frame's table, which is why the
    // test leaves that file out when it compares a scene's own entries.
    for (const auto& e : fs::recursive_directory_iterator(kContent + "templates"))
        if (e.path().extension() == ".json")
            files.push_back(e.path());
    return files;
}

TEST(CollectionTableTest, TheBookHasTheTemplateOfEveryCreatureTheLocationsCollect)
{
    // The key the book gets from each creature class, as that class's code fixes it.
    const std::map<std::string, std::vector<std::string>> classesOf = {
        {"Flyfork", {"InteractableObjects.Location1.Flyfork"}},
        {"Sucker", {"InteractableObjects.Location1.Suckers"}},
        {"Crab", {"InteractableObjects.Location1.SmallBushCrab"}},
        {"Raven", {"InteractableObjects.Location1.Raven"}},
        {"Jumper", {"Location1_.Jumper"}},
        {"ShowerFly", {"Location1_.ShowerFly"}},
        {"Virus", {"Location1__.Virus"}},
        {"Turtle", {"InteractableObjects.Location2.Turtle"}},
        {"BugTrimmer", {"InteractableObjects.Location2.Trimmer"}},
        {"Slame", {"InteractableObjects.Location2.Slame"}},
        {"Fish", {"InteractableObjects.Location3.Fish"}},
        {"Molotok", {"InteractableObjects.Location3.Molotok"}},
        {"Flexy", {"InteractableObjects.Location3.Flexy"}},
        {"Pipe", {"InteractableObjects.Location4.Pipe"}},
        {"Voronka", {"InteractableObjects.Location5.Leika"}},
        {"Furryball", {"InteractableObjects.Location5.Fluffy"}},
        {"Dudkalot", {"InteractableObjects.Location5.Fly"}},
        {"Zukoplayer",
         {"InteractableObjects.Location6.Zukoplayer", "InteractableObjects.Location6.Scopefly",
          "InteractableObjects.Location6.Collection"}},
        {"Bell", {"InteractableObjects.Location6.BellCollection"}},
        {"Harmonica", {"InteractableObjects.Location6.Harmonica"}},
        {"Buglock", {"InteractableObjects.Location6.Buglock"}},
        {"Compas", {"InteractableObjects.Location6.Compas"}},
        {"Magic_Poc", {"InteractableObjects.Location7.Prikoluha1"}},
    };
    // The inverse of classesOf, for lookup by component type: the three classes under "Zukoplayer"
    // become three entries with the same key.
    std::map<std::string, std::string> keyOf;
    for (const auto& [key, classes] : classesOf)
        for (const std::string& type : classes)
            keyOf[type] = key;
    const std::map<std::string, std::string> frame = FrameTable();
    ASSERT_FALSE(frame.empty()) << "the frame's book has no table";
    for (const auto& [key, path] : frame)
        EXPECT_TRUE(TemplateExists(path)) << key << " -> " << path;

    // A missing key and a wrong path fail through the same comparison. The text "(not listed)"
    // takes the place of the absent path, so the message tells the two apart.
    const auto expectListed = [&](const std::string& where, const std::string& key, const std::string& path) {
        EXPECT_EQ(frame.contains(key) ? frame.at(key) : "(not listed)", path) << where << ": \"" << key << "\"";
    };
    int creatures = 0;
    for (const fs::path& file : LocationContent())
    {
        const json content = Read(file);
        ASSERT_FALSE(content.is_discarded()) << file;
        const std::string where = fs::relative(file, kContent).string();
        EachComponent(content, [&](const json& c) {
            const json& fields = c["fields"];
            const std::string type = c["type"].get<std::string>();
            for (const char* field : {"CollectionPrefab", "CollectionTemplate"})
            {
                // An absent, non-string or empty field means that the component collects nothing
                // through it.
                if (!fields.contains(field) || !fields[field].is_string() || fields[field] == "")
                    continue;
                ++creatures;
                const std::string path = fields[field].get<std::string>();
                // A failed ASSERT returns from this lambda only, so the walk goes on with the next
                // component. It also keeps keyOf.at below from throwing on a class without a key;
                // a new creature class needs an entry in classesOf.
                ASSERT_TRUE(keyOf.contains(type)) << where << ": " << type << " collects a creature under a key "
                                                  << "this test does not know yet";
                expectListed(where, keyOf.at(type), path);
                EXPECT_TRUE(TemplateExists(path)) << where << ": " << path;
            }
            // A scene's own entries may repeat the frame's pairs but not contradict them.
            if (type == kBook && fields.contains("KeysToCollectionPrefabs") && where != "templates/Frontend/HintPage.json")
                for (const auto& [key, path] : TableOf(c))
                    expectListed(where, key, path);
        });
    }
    // Without this check the test would pass with nothing compared, for example if the two field
    // names were changed in the content.
    EXPECT_GT(creatures, 0);
}

} // namespace
} // namespace frontend_tests
