#pragma once
// One keyed event of an animation's timeline: a named moment with an integer, a float and a string.
// Listeners receive the key itself; it lives as long as the skeleton data.

#include <string>

namespace engine
{

struct EventData;

struct SkeletonEvent
{
    const EventData* data = nullptr;
    float time = 0.0f; // seconds from the start of the animation
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    const std::string& Name() const;
    int Int() const { return intValue; }
    float Float() const { return floatValue; }
    const std::string& String() const { return stringValue; }
};

} // namespace engine
