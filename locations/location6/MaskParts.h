#pragma once
// The mask's look on a skeleton: its body, the eyes and face parts by index (-1 none, else 0, 1, 2;
// each part's slot is its attachment's name followed by "2") and the dirt of the unwashed mask.

#include <string>

namespace engine
{
class SkeletonComponent;
}

namespace location6
{

struct MaskParts
{
    static constexpr const char* Eyes[3] = {"dragoneyes", "glasses", "eyes"};
    static constexpr const char* Faces[3] = {"morda", "antigas", "nose"};

    // Shows (on) or hides the mask with these parts; an index out of range shows no part of its kind.
    static void Show(engine::SkeletonComponent* skeleton, bool on, int eyes, int face, bool dirty);
};

} // namespace location6
