#pragma once
// Type descriptor of asset fields (std::shared_ptr<T> with T an Asset): scene data names the asset,
// "Sound": "click1"; null or an empty name is no asset; an unknown name is one error line and null.

#include <memory>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/asset/Asset.h"
#include "engine/asset/AssetCatalog.h"
#include "engine/reflect/DataContext.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"

namespace engine
{

template <class T>
class AssetType final : public TypeInfo
{
public:
    AssetType() : TypeInfo(TypeKind::AssetRef, T::kAssetTypeName) {}
    Value Default() const override { return Value::From<std::shared_ptr<T>>(nullptr); }
    const void* Identity(const Value& v) const override
    {
        const auto* p = v.As<std::shared_ptr<T>>();
        return p ? p->get() : nullptr;
    }
    bool IsNullValue(const Value& v) const override { return Identity(v) == nullptr; }
    Value FromJson(const nlohmann::json& data, DataContext& context) const override
    {
        if (data.is_null() || (data.is_string() && data.get<std::string>().empty()))
            return Default();
        if (!data.is_string())
        {
            context.Error(Str("expected the name of a ", T::kAssetKind, ", found ", data.dump()));
            return Default();
        }
        auto asset = AssetCatalog::Get().Find<T>(data.get<std::string>());
        if (!asset)
            context.Error(Str("no ", T::kAssetKind, " named '", data.get<std::string>(), "'"));
        return Value::From<std::shared_ptr<T>>(asset);
    }
};

// enable_if rather than a requires clause, so that the TypeInfo is one for the whole program (see
// the records' specialisation in ClassBuilder.h).
template <class T>
struct TypeOfImpl<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>>
{
    static const TypeInfo& Get()
    {
        static AssetType<T> type;
        return type;
    }
};

} // namespace engine
