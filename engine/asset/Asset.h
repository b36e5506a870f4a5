#pragma once
// Shared engine assets: clips, textures, sprites, materials, fonts, sequences. Content files describe
// them by name; components hold them by std::shared_ptr, so one asset can be shared by many objects
// and lives while anything holds it.

#include <string>
#include <string_view>

namespace engine
{

class Asset
{
public:
    explicit Asset(std::string name = {}) : _name(std::move(name)) {}
    virtual ~Asset() = default;
    Asset(const Asset&) = default;
    Asset& operator=(const Asset&) = default;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::string _name;
};

} // namespace engine
