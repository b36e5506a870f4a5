// The forest scene's collection book knows every creature the scene can put into it: a restore
// refills the book only from the keys it has a template for, so a creature missing from the book's
// table vanishes from the book after a load.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace location6_tests
{
namespace
{

nlohmann::json ReadScene()
{
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/content/scenes/Location_6.json");
    return nlohmann::json::parse(in, nullptr, false);
}

// Every component of the scene, objects and their children.
void EachComponent(const nlohmann::json& object, const std::function<void(const nlohmann::json&)>& visit)
{
    for (const auto& c : object.value("components", nlohmann::json::array()))
        visit(c);
    for (const auto& child : object.value("children", nlohmann::json::array()))
        EachComponent(child, visit);
}

TEST(SceneBookTest, TheBookHasATemplateForEveryCreatureOfTheScene)
{
    const nlohmann::json scene = ReadScene();
    ASSERT_FALSE(scene.is_discarded());
    // The key each creature collects under, as its class fixes it.
    const std::map<std::string, std::string> keyOf = {
        {"InteractableObjects.Location6.Zukoplayer", "Zukoplayer"},
        {"InteractableObjects.Location6.Scopefly", "Zukoplayer"},
        {"InteractableObjects.Location6.Collection", "Zukoplayer"},
        {"InteractableObjects.Location6.BellCollection", "Bell"},
        {"InteractableObjects.Location6.Harmonica", "Harmonica"},
        {"InteractableObjects.Location6.Buglock", "Buglock"},
        {"InteractableObjects.Location6.Compas", "Compas"},
    };
    std::map<std::string, std::string> creatures; // class -> template
    std::map<std::string, std::string> book;      // key -> template
    for (const auto& object : scene["objects"])
        EachComponent(object, [&](const nlohmann::json& c) {
            const auto fields = c.value("fields", nlohmann::json::object());
            if (fields.contains("CollectionPrefab"))
                creatures[c.value("type", "")] = fields["CollectionPrefab"].get<std::string>();
            if (c.value("type", "") == "Assets.Scripts.UI.Collections.Collection" &&
                fields.contains("KeysToCollectionPrefabs"))
            {
                const auto& table = fields["KeysToCollectionPrefabs"];
                for (size_t i = 0; i < table["keys"].size() && i < table["values"].size(); ++i)
                    book[table["keys"][i].get<std::string>()] = table["values"][i].get<std::string>();
            }
        });
    ASSERT_FALSE(creatures.empty());
    for (const auto& [type, path] : creatures)
    {
        ASSERT_TRUE(keyOf.contains(type)) << type;
        const std::string& key = keyOf.at(type);
        EXPECT_TRUE(book.contains(key)) << type << " collects \"" << key << "\", which the book does not list";
        EXPECT_TRUE(std::filesystem::exists(std::string(GAME_SOURCE_DIR) + "/content/templates/" + path + ".json"))
            << path;
    }
    for (const auto& [key, path] : book)
        EXPECT_TRUE(std::filesystem::exists(std::string(GAME_SOURCE_DIR) + "/content/templates/" + path + ".json"))
            << key << " -> " << path;
}

} // namespace
} // namespace location6_tests
