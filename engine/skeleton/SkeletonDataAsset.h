#pragma once
// A field that names a skeleton data file: scene data writes "SkeletonData": "girl" for
// content/skeletons/girl.json. The file is read once per engine and shared (SkeletonSystem).

#include <memory>
#include <string>

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine
{

class SkeletonDataAsset
{
public:
    SkeletonDataAsset() = default;
    // Loads through the running engine's cache; a missing or broken file gives one log line and an
    // asset without data (`Failed()`).
    static SkeletonDataAsset Load(const std::string& name);
    static SkeletonDataAsset FromData(std::shared_ptr<const SkeletonData> data);

    const std::string& Name() const { return _name; }
    const std::shared_ptr<const SkeletonData>& Data() const { return _data; }
    bool HasData() const { return _data != nullptr; }
    // A name was given but its data could not be read (already reported).
    bool Failed() const { return !_name.empty() && !_data; }
    bool operator==(const SkeletonDataAsset& o) const { return _name == o._name && _data == o._data; }

private:
    friend class SkeletonDataAssetType;
    std::string _name;
    std::shared_ptr<const SkeletonData> _data;
};

class SkeletonDataAssetType final : public TypeInfo
{
public:
    SkeletonDataAssetType() : TypeInfo(TypeKind::AssetRef, "Engine.SkeletonDataAsset") {}
    Value Default() const override;
    const void* Identity(const Value& v) const override;
    bool IsNullValue(const Value& v) const override { return Identity(v) == nullptr; }
    Value FromJson(const nlohmann::json& data, DataContext& context) const override;
};

template <>
struct TypeOfImpl<SkeletonDataAsset>
{
    static const TypeInfo& Get();
};

} // namespace engine
