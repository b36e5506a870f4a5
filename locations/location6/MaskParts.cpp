/*
 * Dresses a skeleton in the mask by writing attachments to slots, where an empty name clears a
 * slot.
 */
#include "locations/location6/MaskParts.h"

#include "locations/location6/Helpers.h"

namespace location6
{

namespace
{

void ShowPart(engine::SkeletonComponent* s, const char* const (&parts)[3], bool on, int index)
{
    for (int i = 0; i < 3; ++i)
    {
        const std::string slot = std::string(parts[i]) + "2";
        // Hiding clears all three slots. Showing eyes index 1 writes "glasses" to "glasses2" and
        // touches no other eyes slot.
        if (!on || index < 0 || index > 2)
            Attach(s, slot, "");
        else if (i == index)
            Attach(s, slot, parts[i]);
    }
}

} // namespace

void MaskParts::Show(engine::SkeletonComponent* skeleton, bool on, int eyes, int face, bool dirty)
{
    Attach(skeleton, "maskbody2", on ? "maskbody" : "");
    ShowPart(skeleton, Eyes, on, eyes);
    ShowPart(skeleton, Faces, on, face);
    if (dirty)
        Attach(skeleton, "dirt2", on ? "dirt" : "");
}

} // namespace location6
