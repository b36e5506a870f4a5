/*
 * Registers the fields of the test components by name, so that reflection can find them. Holder
 * has the widest mix, including a field marked to stay out of saves and a private one; the other
 * three register one field each.
 */
#include "tests/persistence/save/SaveTestComponents.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace save_test
{

ENGINE_DEFINE_CLASS(Holder, "SaveTests.Holder")
{
    builder.Field("Count", &Holder::Count);
    builder.Field("Time", &Holder::Time);
    builder.Field("Label", &Holder::Label);
    builder.Field("Seen", &Holder::Seen);
    builder.Field("Order", &Holder::Order);
    builder.Field("Item", &Holder::Item);
    builder.Field("Extra", &Holder::Extra);
    builder.Field("Targets", &Holder::Targets);
    builder.Field("Target", &Holder::Target);
    builder.Field("Offset", &Holder::Offset);
    // Still registered by name like its neighbours, but the only field here that carries the
    // DontSave mark.
    builder.Field("Scratch", &Holder::Scratch).DontSave();
    builder.Field("Names", &Holder::Names);
    builder.Field("OnDone", &Holder::OnDone);
    builder.Private("_hidden", &Holder::_hidden);
}

ENGINE_DEFINE_CLASS(DerivedHolder, "SaveTests.DerivedHolder") { builder.Field("More", &DerivedHolder::More); }

ENGINE_DEFINE_CLASS(Clickable, "SaveTests.Clickable") { builder.Field("Uses", &Clickable::Uses); }

ENGINE_DEFINE_CLASS(FloorItem, "SaveTests.FloorItem") { builder.Field("Picks", &FloorItem::Picks); }

} // namespace save_test
