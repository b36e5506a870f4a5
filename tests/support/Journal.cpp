/*
 * Keeps the single journal that recorders append to, and registers Recorder's two settings with
 * reflection.
 */
#include "tests/support/Journal.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace testing_support
{

std::vector<std::string>& Journal()
{
    // Created on first call and kept until exit, so entries accumulate unless a caller clears
    // them.
    static std::vector<std::string> journal;
    return journal;
}

ENGINE_DEFINE_CLASS(Recorder, "Tests.Recorder")
{
    builder.Field("RecordUpdates", &Recorder::RecordUpdates);
    builder.Field("Label", &Recorder::Label);
}

} // namespace testing_support
