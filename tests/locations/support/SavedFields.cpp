/*
 * Compares one row of a location's save table with the fields that FieldCapture reports for the
 * registered class, so that a missing field and an extra one both fail.
 */
#include "tests/locations/support/SavedFields.h"

#include "engine/object/Component.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/ClassRegistry.h"
#include "persistence/save/FieldCapture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace location_tests
{

void ExpectCheckpointTakes(const std::string& prefix, const SavedFields& row)
{
    const engine::ClassInfo* cls = engine::ClassRegistry::Find(prefix + row.cls);
    // Has to be fatal because cls is dereferenced next. It leaves only this helper, so the calling
    // test goes on to its other rows.
    ASSERT_NE(cls, nullptr) << row.cls;
    ASSERT_TRUE(FieldCapture::TakesComponent(*cls)) << row.cls;
    std::vector<std::string> expected = row.fields;
    if (row.interactable)
        for (const char* f : {"Active", "DropActive", "Usable", "EdgeT", "IgnoreHands", "_mouseOn"})
            expected.emplace_back(f);
    std::vector<std::string> taken;
    for (const engine::FieldInfo* f : FieldCapture::Fields(*cls))
        taken.push_back(f->name);
    // Sorting both sides makes the order irrelevant but keeps duplicates, so a name listed twice
    // has to be taken twice.
    std::sort(taken.begin(), taken.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(taken, expected) << row.cls;
}

} // namespace location_tests
