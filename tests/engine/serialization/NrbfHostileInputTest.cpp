// Every input is hostile: truncated, corrupted, crafted and random streams give an error result (or a
// harmless document), never a crash or an allocation beyond what the input can hold.

#include <gtest/gtest.h>

#include <random>

#include "engine/serialization/NrbfDump.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "tests/engine/serialization/NrbfTestFiles.h"

namespace
{

// Builds serialization streams byte by byte. The methods append and return the same object, so a
// stream reads as one chain, and nothing is checked, which lets a chain spell a malformed stream.
// Callers copy b out at the end of the chain, before the temporary builder is destroyed.
struct Bytes
{
    std::vector<uint8_t> b;
    Bytes& U8(uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    Bytes& I32(int32_t v)
    {
        // Lowest byte first, as the format stores its integers. The cast to unsigned makes the
        // shift plain for negative values: -4 becomes FC FF FF FF.
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& Lps(const std::string& s)
    {
        // The format's length prefix carries seven bits per byte, so one byte is enough for names
        // below 128 characters. Cases that need a longer or broken prefix write its bytes with U8
        // instead.
        U8(static_cast<uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Record type 0, then root id, header id and the version pair 1 and 0: 17 bytes in all. With
    // the default root, the object given id 1 becomes the root of the document.
    Bytes& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    // A class record "C" of one Int32 member, in library 2.
    Bytes& IntClass(int32_t id) { return U8(5).I32(id).Lps("C").I32(1).Lps("n").U8(0).U8(8).I32(2); }
    // The default id matches the library id that IntClass ends with, so this record has to come
    // before IntClass. IntClass stops short of the member's value, which the caller appends, as in
    // IntClass(1).I32(3).
    Bytes& Library(int32_t id = 2) { return U8(12).I32(id).Lps("Lib"); }
    Bytes& End() { return U8(11); }
};

// Decoding, dumping and writing back whatever the reader accepts must not crash either.
void Exercise(const std::vector<uint8_t>& bytes)
{
    auto doc = engine::NrbfReader::Read(bytes);
    // A refusal is an accepted outcome here, since random input is expected to fail in most forms.
    if (!doc.Ok())
        return;
    // The text is not looked at; the call is made to show that dumping an odd document returns at
    // all.
    auto dump = engine::NrbfDump::Write(doc.value);
    auto written = engine::NrbfWriter::Write(doc.value);
    // The writer may refuse a document that the reader accepted. A successful write is held to
    // more: its bytes must be readable again.
    if (written.Ok())
    {
        EXPECT_TRUE(engine::NrbfReader::Read(written.value).Ok()) << "the writer wrote what the reader refuses";
    }
}

TEST(NrbfHostileInput, EveryTruncationOfARealFileFailsCleanly)
{
    for (const std::string& name : nrbf_test::FixtureNames())
    {
        auto bytes = nrbf_test::ReadBytes(nrbf_test::FixturePath(name));
        // ReadBytes gives an empty vector for a file it can't open, and the loop below would then
        // pass without testing a single cut.
        ASSERT_FALSE(bytes.empty());
        // Every cut of the small files; of the large one, a spread of cuts and every one near its end.
        for (size_t n = 0; n < bytes.size(); n += (bytes.size() > 2000 && n + 200 < bytes.size()) ? 7 : 1)
        {
            // n starts at 0 and stays below the full size, so the whole file is never tried. For a
            // file of 3000 bytes it goes 0, 7, 14 up to 2800, then one by one to 2999.
            auto doc = engine::NrbfReader::Read(std::span<const uint8_t>(bytes.data(), n));
            ASSERT_FALSE(doc.Ok()) << name << " cut to " << n << " bytes";
            ASSERT_FALSE(doc.error.empty());
        }
    }
}

// One malformed stream with the message it must produce. The name is used to label a failure.
struct Crafted
{
    const char* name;
    std::vector<uint8_t> bytes;
    // A part of the message, not the whole, so the surrounding wording may change without breaking
    // the case.
    const char* error;
};

TEST(NrbfHostileInput, CraftedStreamsGiveAClearError)
{
    // Many streams stop right after the offending value, so the reader has to object before it
    // needs more input. Numbers behind some messages: 0x63 is record type 99; the prefix FF FF FF
    // FF 07 is a string length of 2^31 - 1; 0x10000 times 0x10000 is 2^32 elements, over the 2^31
    // limit; a run of 3 nulls overfills an array of 2.
    const std::vector<Crafted> cases = {
        {"empty", {}, "empty"},
        {"not a header", Bytes().U8(7).I32(1).b, "does not begin with a serialization header"},
        {"unsupported version", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End().b, "unsupported format version"},
        {"unknown record type", Bytes().Header().U8(0x63).b, "unknown record type 99"},
        {"remoting record", Bytes().Header().U8(21).b, "remoting record"},
        {"no root", Bytes().Header(5).Library().IntClass(1).I32(3).End().b, "root object 5 is not in the stream"},
        {"string longer than the input", Bytes().Header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x07).b,
         "longer than"},
        {"string length prefix too long", Bytes().Header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(1).b,
         "longer than five bytes"},
        {"huge primitive array", Bytes().Header().U8(15).I32(1).I32(0x7fffffff).U8(8).b, "Int32 values in"},
        {"huge null run", Bytes().Header().U8(16).I32(1).I32(0x7fffffff).U8(14).I32(0x7fffffff).End().b, "exceeds"},
        {"huge rectangular array",
         Bytes().Header().U8(7).I32(1).U8(2).I32(2).I32(0x10000).I32(0x10000).U8(2).b, "more than 2^31"},
        {"negative length", Bytes().Header().U8(17).I32(1).I32(-4).b, "negative array length"},
        {"huge member count", Bytes().Header().Library().U8(5).I32(1).Lps("C").I32(0x7fffffff).b, "members in"},
        {"null run too long", Bytes().Header().U8(16).I32(1).I32(2).U8(13).U8(3).End().b, "a run of 3 nulls"},
        {"null run as a member", Bytes().Header().Library().U8(5).I32(1).Lps("C").I32(1).Lps("o").U8(2).I32(2).U8(13).U8(2).End().b,
         "outside an array"},
        {"dangling reference", Bytes().Header().U8(16).I32(1).I32(1).U8(9).I32(77).End().b,
         "reference to object 77, which the stream never defines"},
        {"id defined twice", Bytes().Header().Library().IntClass(1).I32(3).IntClass(1).I32(4).End().b, "defined twice"},
        {"library before its record", Bytes().Header().IntClass(1).I32(3).End().b, "library id 2 is used before"},
        {"metadata of an unknown object", Bytes().Header().U8(1).I32(1).I32(9).End().b, "class metadata of object 9"},
        {"bad primitive type", Bytes().Header().U8(15).I32(1).I32(1).U8(4).b, "invalid primitive type 4"},
        {"bad member type", Bytes().Header().Library().U8(5).I32(1).Lps("C").I32(1).Lps("o").U8(9).b, "invalid member type 9"},
        {"bad array rank", Bytes().Header().U8(7).I32(1).U8(2).I32(0).b, "invalid array rank 0"},
        {"no end of stream", Bytes().Header().Library().IntClass(1).I32(3).b, "ends early"},
    };
    for (const Crafted& c : cases)
    {
        auto doc = engine::NrbfReader::Read(c.bytes);
        EXPECT_FALSE(doc.Ok()) << c.name;
        // Checking the text proves that the stream failed for the intended reason and not on some
        // earlier record.
        EXPECT_NE(doc.error.find(c.error), std::string::npos) << c.name << ": " << doc.error;
    }
}

TEST(NrbfHostileInput, NestingIsBounded)
{
    // An array whose only element is an array whose only element is... written inline.
    Bytes deep;
    deep.Header();
    // Writes 200 array headers in a row, ids 1 to 200, each of length 1, so the next header is the
    // single element of the one before.
    for (int i = 1; i <= 200; ++i)
        deep.U8(16).I32(i).I32(1);
    // A null fills the innermost array and the end record closes the stream. That leaves the depth
    // as the reason to refuse it.
    deep.U8(10).End();
    auto doc = engine::NrbfReader::Read(deep.b);
    EXPECT_FALSE(doc.Ok());
    EXPECT_NE(doc.error.find("nested more than 64 deep"), std::string::npos) << doc.error;
}

TEST(NrbfHostileInput, AReferenceLoopIsPlainDataAndDumpsWithLabels)
{
    // Object 1 is an object array whose element refers to the array itself.
    auto bytes = Bytes().Header().U8(16).I32(1).I32(1).U8(9).I32(1).End().b;
    auto doc = engine::NrbfReader::Read(bytes);
    ASSERT_TRUE(doc.Ok()) << doc.error;
    auto dump = engine::NrbfDump::Write(doc.value);
    ASSERT_TRUE(dump.Ok());
    // The label &1 marks the array where it is printed, and its element appears as *1 instead of
    // being printed again, which is what ends the loop.
    EXPECT_EQ(dump.value, "# nrbf-peer dump 1\nroot = &1 Object[1] [\n  [0] = *1\n]\n");
    auto written = engine::NrbfWriter::Write(doc.value);
    ASSERT_TRUE(written.Ok());
    // Writing back must reproduce the input exactly, including the object id and the reference
    // record.
    EXPECT_EQ(written.value, bytes);
}

TEST(NrbfHostileInput, RandomAndCorruptedStreamsNeverCrash)
{
    // The seed is fixed and the sequence of mt19937 is set by the standard, so a failing round
    // comes back on the next run.
    std::mt19937 random(20250314);
    auto real = nrbf_test::ReadBytes(nrbf_test::FixturePath("save-typical.wemosave"));
    // An empty file would also make the modulo by bytes.size() below a division by zero.
    ASSERT_FALSE(real.empty());
    for (int i = 0; i < 1500; ++i)
    {
        // Every round starts from the intact file, so damage doesn't pile up from one round to the
        // next.
        std::vector<uint8_t> bytes = real;
        // Between 1 and 8 writes. Fewer bytes may really change, as a position can be drawn twice
        // or get the value it already had.
        int flips = 1 + static_cast<int>(random() % 8);
        for (int f = 0; f < flips; ++f)
            bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
        Exercise(bytes);
    }
    for (int i = 0; i < 1500; ++i)
    {
        // A valid header gets the reader past its first check, so the random bytes are read as
        // records.
        std::vector<uint8_t> bytes = Bytes().Header().b;
        size_t n = random() % 200;
        for (size_t k = 0; k < n; ++k)
            bytes.push_back(static_cast<uint8_t>(random() % 24)); // mostly record and type codes
        Exercise(bytes);
    }
}

} // namespace
