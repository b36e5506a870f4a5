/*
 * Registers the fields of the test records under the names a saved stream uses for them.
 * PoseRecord is known here as "SaveTest.PoseRecord", which StreamNames pairs with the name in the
 * fixtures.
 */
#include "tests/persistence/save/SaveRecordStandIns.h"

#include "engine/reflect/ClassBuilder.h"

namespace save_test
{

ENGINE_DEFINE_CLASS(PoseRecord, "SaveTest.PoseRecord")
{
    builder.Field("Label", &PoseRecord::Label);
    builder.Field("Offset", &PoseRecord::Offset);
    builder.Field("Turn", &PoseRecord::Turn);
    builder.Field("Tint", &PoseRecord::Tint);
    builder.Field("Picture", &PoseRecord::Picture);
    // Points to the same record type, so poses can form a chain.
    builder.Field("Next", &PoseRecord::Next);
}

ENGINE_DEFINE_CLASS(FieldTypes, "SaveTest.FieldTypes")
{
    builder.Field("State", &FieldTypes::State);
    builder.Field("Line", &FieldTypes::Line);
    builder.Field("Pose", &FieldTypes::Pose);
    builder.Field("ToAdd", &FieldTypes::ToAdd);
}

ENGINE_DEFINE_CLASS(WithSound, "SaveTest.WithSound") { builder.Field("Textures", &WithSound::Textures); }

} // namespace save_test
