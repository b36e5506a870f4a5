#pragma once
// How many components of a class (its subclasses included) are on objects now, anywhere. A search
// for a class none of whose components exist can answer "none" without walking the scenes, as a
// manager that a scene does not have is looked for again after every change of the hierarchy.

#include <cstddef>

namespace engine
{

class ClassInfo;
class Component;

size_t ComponentsOfClass(const ClassInfo& cls);
// GameObject calls these when a component joins and leaves it.
void CountComponentIn(const Component& c);
void CountComponentOut(const Component& c);

} // namespace engine
