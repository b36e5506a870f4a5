#pragma once
// What a type descriptor needs while it reads a value from scene data: references to other objects
// of the same file, assets by name, and a place to report bad data with its context.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine
{

class GameObject;
class Component;
class ClassInfo;

class DataContext
{
public:
    virtual ~DataContext() = default;

    // A reference written in scene data; null (with a logged error) when it names nothing.
    virtual GameObject* ResolveObject(const nlohmann::json& ref) = 0;
    // A component of `cls` (or derived) on the referenced object.
    virtual Component* ResolveComponent(const nlohmann::json& ref, const ClassInfo& cls) = 0;
    // Logs one error line with the file, object and field being read.
    virtual void Error(std::string_view message) = 0;
    // Logs one warning line the same way: data that loads, but not as written.
    virtual void Warning(std::string_view message);
};

// A context with no scene behind it: every reference is an error.
class NullDataContext : public DataContext
{
public:
    explicit NullDataContext(std::string where = "data") : _where(std::move(where)) {}
    GameObject* ResolveObject(const nlohmann::json& ref) override;
    Component* ResolveComponent(const nlohmann::json& ref, const ClassInfo& cls) override;
    void Error(std::string_view message) override;
    void Warning(std::string_view message) override;
    int Errors() const { return _errors; }

private:
    std::string _where;
    int _errors = 0;
};

} // namespace engine
