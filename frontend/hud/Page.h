#pragma once
// A page of the collection book: its slots in order (the book fills the first three).

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class PageContent;

class Page : public engine::Behaviour
{
    ENGINE_CLASS(Page, engine::Behaviour)

public:
    // The slot at `index`; null when the page has no such slot.
    PageContent* Slot(size_t index) const;

    engine::Array<engine::Handle<PageContent>> Contents;
};
