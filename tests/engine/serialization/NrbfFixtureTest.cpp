// Streams written by .NET's own BinaryFormatter decode to exactly the dump .NET made of them, and
// this codec writes each decoded stream back to the very same bytes.

#include <gtest/gtest.h>

#include "engine/serialization/NrbfDump.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "tests/engine/serialization/NrbfTestFiles.h"

namespace
{

// The parameter is the name of one fixture file, and both tests below run for every name.
class NrbfFixture : public ::testing::TestWithParam<std::string>
{
};

TEST_P(NrbfFixture, DecodesToTheDumpDotNetMade)
{
    auto bytes = nrbf_test::ReadBytes(nrbf_test::FixturePath(GetParam()));
    ASSERT_FALSE(bytes.empty());
    auto doc = engine::NrbfReader::Read(bytes);
    ASSERT_TRUE(doc.Ok()) << doc.error;
    auto dump = engine::NrbfDump::Write(doc.value, nrbf_test::FixtureEnums());
    ASSERT_TRUE(dump.Ok()) << dump.error;
    // Compares the whole text, so a difference in order or spacing fails too.
    EXPECT_EQ(dump.value, nrbf_test::ReadText(nrbf_test::FixturePath(nrbf_test::DumpName(GetParam()))));
}

TEST_P(NrbfFixture, WritesTheDecodedStreamBackToTheSameBytes)
{
    auto bytes = nrbf_test::ReadBytes(nrbf_test::FixturePath(GetParam()));
    auto doc = engine::NrbfReader::Read(bytes);
    ASSERT_TRUE(doc.Ok()) << doc.error;
    auto written = engine::NrbfWriter::Write(doc.value);
    ASSERT_TRUE(written.Ok()) << written.error;
    // The sizes must agree first, because the loop indexes both buffers by the length of the
    // original.
    ASSERT_EQ(written.value.size(), bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(written.value[i], bytes[i]) << "first difference at byte " << i;
}

INSTANTIATE_TEST_SUITE_P(DotNetFiles, NrbfFixture, ::testing::ValuesIn(nrbf_test::FixtureNames()),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so a name
                             // like "a-b.bin" becomes "a_b". A name without a dot is kept whole,
                             // since substr accepts npos as a length. Names that differ only after
                             // their first dot would clash.
                             std::string n = info.param.substr(0, info.param.find('.'));
                             for (char& c : n)
                                 if (c == '-')
                                     c = '_';
                             return n;
                         });

} // namespace
