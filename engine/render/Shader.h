#pragma once
// A shader by name. Its program is the display backend's; here it is a name, whether the platform
// runs it, and the default property values a new material made from it starts with. The manifests
// of content/render/ list them in "shaders" arrays:
//
//   {"name": "Hidden/Blur", "supported": true, "floats": {"_Spread": 1}, "colors": {"_Color": [1,1,1,1]}}

#include <memory>

#include "engine/asset/Asset.h"
#include "engine/asset/AssetType.h"
#include "engine/render/MaterialProperties.h"

namespace engine
{

class Shader : public Asset
{
public:
    static constexpr const char* kAssetKind = "shader";
    static constexpr const char* kAssetTypeName = "Engine.Shader";

    explicit Shader(std::string name, bool supported = true) : Asset(std::move(name)), _supported(supported) {}
    // The shader of that name; null with one error line when there is none.
    static std::shared_ptr<Shader> Find(std::string_view name);

    bool isSupported() const { return _supported; }
    void SetSupported(bool supported) { _supported = supported; }
    const MaterialProperties& Defaults() const { return _defaults; }
    MaterialProperties& Defaults() { return _defaults; }

    static std::shared_ptr<Shader> LoadAsset(AssetCatalog& catalog, std::string_view name);

private:
    bool _supported;
    MaterialProperties _defaults;
};

} // namespace engine
