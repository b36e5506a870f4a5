#pragma once
// Stands where a stream holds a value of a class the game does not know (a shared enumeration of
// the platform's own library, a class since removed): the value is passed over, not the whole
// stream, and whoever takes the decoded value can tell and skip it by name.

#include <string>

#include "engine/reflect/ClassRegistry.h"

namespace engine
{

class NrbfUnknownClass
{
    ENGINE_RECORD(NrbfUnknownClass)

public:
    // The class name the stream gave.
    std::string ClassName;
};

} // namespace engine
