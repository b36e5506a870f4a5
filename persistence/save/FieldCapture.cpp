/*
 * Decides by reflection which components and fields go into a checkpoint. Fields filters a class's
 * instance fields through TakesFieldType and caches the result; FindField searches that same list,
 * so a restore finds only fields that a capture would take.
 */
#include "persistence/save/FieldCapture.h"

#include <array>
#include <map>

#include "core/interaction/InteractableObject.h"
#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/Behaviour.h"

namespace
{
// Platform and button classes that derive from a captured base but are never saved.
constexpr std::array<std::string_view, 7> kExcluded = {
    "Engine.SkeletonUtilityBone", "Engine.SkeletonUtility", "Engine.SkeletonAnimation", "Engine.Button",
    "ButtonExtended",             "Engine.PlayableDirector", "Engine.SignalReceiver",
};

bool Writable(const engine::TypeInfo& type)
{
    if (!type.IsSerializable())
        return false;
    switch (type.Kind())
    {
    case engine::TypeKind::EditorDictionary:
    case engine::TypeKind::EventList: return false;
    default: return true;
    }
}
} // namespace

bool FieldCapture::TakesComponent(const engine::ClassInfo& cls)
{
    const engine::ClassInfo* base = cls.Base();
    if (!base || !cls.IsComponent())
        return false;
    // Only the immediate base counts: a class two levels below Behaviour is refused unless its
    // direct base is one of the other two.
    if (base != &engine::Behaviour::StaticClass() && base != &InteractableObject::StaticClass() &&
        base != &InteractableObjectMini::StaticClass())
        return false;
    for (std::string_view excluded : kExcluded)
        if (cls.FullName() == excluded)
            return false;
    return true;
}

bool FieldCapture::TakesFieldType(const engine::TypeInfo& type)
{
    if (!Writable(type))
        return false;
    // A sequence also depends on its elements: a list whose element type is an EventList is
    // refused, although the list kind itself is not excluded.
    if (type.IsEnumerable() || type.IsCollection())
        return Writable(type.ElementType());
    return true;
}

const std::vector<const engine::FieldInfo*>& FieldCapture::Fields(const engine::ClassInfo& cls)
{
    // Map nodes do not move when others are added, so references returned earlier stay valid. A
    // class with no taken fields is cached too, as an empty list.
    static std::map<const engine::ClassInfo*, std::vector<const engine::FieldInfo*>> cache;
    auto it = cache.find(&cls);
    if (it != cache.end())
        return it->second;
    std::vector<const engine::FieldInfo*> taken;
    for (const engine::FieldInfo* f : cls.InstanceFields())
        if (f->type && !f->dontSave && TakesFieldType(*f->type))
            taken.push_back(f);
    return cache.emplace(&cls, std::move(taken)).first->second;
}

const engine::FieldInfo* FieldCapture::FindField(const engine::ClassInfo& cls, std::string_view name)
{
    for (const engine::FieldInfo* f : Fields(cls))
        if (f->name == name)
            return f;
    return nullptr;
}
