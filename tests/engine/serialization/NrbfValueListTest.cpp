// The value list of a decoded object: a list that grows shows null in every place it gains, however
// it came by its earlier contents (shrunk, moved out to its own block, assigned, moved from).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/serialization/NrbfDocument.h"

namespace
{
using engine::NrbfValue;
using engine::NrbfValueList;

// Turns a list into plain numbers that can be compared and printed, with -1 in place of null.
// Counting starts at 10, so no real element can be mistaken for it.
std::vector<int64_t> Numbers(const NrbfValueList& list)
{
    std::vector<int64_t> out;
    for (const NrbfValue& v : list)
        out.push_back(v.IsNull() ? -1 : v.AsInt64());
    return out;
}

// Fills a list with 10, 11, 12 and so on. A leftover element that shows up after growing is then
// recognised by its number.
NrbfValueList Counting(size_t n)
{
    NrbfValueList list;
    list.resize(n);
    for (size_t i = 0; i < n; ++i)
        list[i] = NrbfValue::Int32(static_cast<int32_t>(i + 10));
    return list;
}

// A way of reaching a list with a history, and what the list must hold after its last resize.
struct Case
{
    std::string name;
    std::function<NrbfValueList()> make; // ends by growing the list; -1 below stands for null
    std::vector<int64_t> expected;
};

TEST(NrbfValueList, PlacesGainedByGrowingAreNull)
{
    const std::vector<Case> cases = {
        {"shrunk in place, then grown",
         [] {
             // Places 1 and 2 held 11 and 12 before the shrink; growing over them must not bring
             // those back.
             NrbfValueList l = Counting(3);
             l.resize(1);
             l.resize(4);
             return l;
         },
         {10, -1, -1, -1}},
        {"moved to its own block, then grown",
         [] {
             // Grows twice: the resize to 6 is the step that moves the list out, and the one to 8
             // grows the block. The first three values must survive both.
             NrbfValueList l = Counting(3);
             l.resize(6);
             l.resize(8);
             return l;
         },
         {10, 11, 12, -1, -1, -1, -1, -1}},
        {"back in place after its own block, by assignment",
         [] {
             // The assignment leaves one element, so places 1 to 3 must be null whatever the list
             // held there before.
             NrbfValueList l = Counting(3);
             l.resize(6);
             const NrbfValueList one = {NrbfValue::Int32(7)};
             l = one;
             l.resize(4);
             return l;
         },
         {7, -1, -1, -1}},
        {"in place after a larger list was assigned a smaller one",
         [] {
             // The old list had 12 and 13 in places 2 and 3, which must not reappear.
             NrbfValueList l = Counting(6);
             l = Counting(2);
             l.resize(4);
             return l;
         },
         {10, 11, -1, -1}},
        {"assigned a smaller list in place",
         [] {
             NrbfValueList l = Counting(4);
             l = {NrbfValue::Int32(7)};
             l.resize(3);
             return l;
         },
         {7, -1, -1}},
        {"moved from while in place",
         [] {
             // The list is used again on purpose after the move: it must behave as an empty one,
             // so all three places are new.
             NrbfValueList l = Counting(3);
             NrbfValueList taken = std::move(l);
             l.resize(3);
             return l;
         },
         {-1, -1, -1}},
        {"moved from while in its own block",
         [] {
             // Same rule when the elements lived in a separate block, which the other list has now
             // taken over.
             NrbfValueList l = Counting(6);
             NrbfValueList taken = std::move(l);
             l.resize(2);
             return l;
         },
         {-1, -1}},
        {"copied, the copy shrunk and grown",
         [] {
             // The copy has its own history of shrinking; 12 and 13 came over from the original
             // and must be gone after it grows again.
             NrbfValueList original = Counting(4);
             NrbfValueList l(original);
             l.resize(2);
             l.resize(4);
             return l;
         },
         {10, 11, -1, -1}},
    };
    // The list is made inside the loop, and a mismatch doesn't stop the cases after it.
    for (const Case& c : cases)
        EXPECT_EQ(Numbers(c.make()), c.expected) << c.name;
}

} // namespace
