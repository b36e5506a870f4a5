#pragma once
// Which components and fields a checkpoint takes, and the field a restore writes a saved value to.
//
// A component is taken when its class derives directly from the behaviour base, InteractableObject
// or InteractableObjectMini (seven platform and button classes excepted); a class that derives
// through an intermediate class is not taken. Of a taken class the instance fields reflection
// reports (its own, then the non-private ones of its bases) are taken when their declared type is
// serialisable (for sequences, their element type too) and they are not marked DontSave. Designer
// tables and designer-bound event lists are left out as well: the save encoder has no form for
// them, and one such field would make every slot write fail.

#include <string_view>
#include <vector>

#include "engine/reflect/ClassInfo.h"

class FieldCapture
{
public:
    static bool TakesComponent(const engine::ClassInfo& cls);
    static bool TakesFieldType(const engine::TypeInfo& type);
    // The taken fields of a class, in reflection order (computed once per class).
    static const std::vector<const engine::FieldInfo*>& Fields(const engine::ClassInfo& cls);
    // The taken field of that name; null when the class has none.
    static const engine::FieldInfo* FindField(const engine::ClassInfo& cls, std::string_view name);
};
