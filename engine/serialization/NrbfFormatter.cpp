// The formatter's set-up, the tree of what it writes, and the names of enumerations for dumps.

#include "engine/serialization/NrbfFormatter.h"

#include "engine/reflect/EnumInfo.h"

namespace engine
{

NrbfFormatter::NrbfFormatter(NrbfNames names, NrbfSurrogateSelector selector, NrbfStreamingContext context)
    : _selector(std::make_shared<const NrbfSurrogateSelector>(std::move(selector))), _context(context),
      _encodeCache(NewEncodeCache())
{
    _typeNames = std::make_shared<NrbfTypeNames>(std::move(names), _selector.get());
}

// Tools that work on the tree read back what the encoder writes: one encoder keeps the tree and
// the bytes alike.
NrbfResult<NrbfDocument> NrbfFormatter::ToDocument(const Value& root) const
{
    NrbfResult<std::vector<uint8_t>> bytes = Serialize(root);
    if (!bytes)
        return NrbfResult<NrbfDocument>::Failure(bytes.error);
    return NrbfReader::Read(bytes.value);
}

NrbfDump::EnumNamer NrbfFormatter::EnumNames() const
{
    std::shared_ptr<NrbfTypeNames> names = _typeNames;
    return [names](std::string_view cls, int64_t value) -> std::optional<std::string> {
        const TypeInfo* t = names->FindClass(cls);
        const EnumInfo* info = t ? t->Enum() : nullptr;
        if (!info)
            return std::nullopt;
        for (const auto& [name, v] : info->members)
            if (v == value)
                return name;
        return std::nullopt;
    };
}

} // namespace engine
