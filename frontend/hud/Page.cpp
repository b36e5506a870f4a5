/*
 * Looks up a page's slot by index, giving null past the end of Contents.
 */
#include "frontend/hud/Page.h"

#include "engine/reflect/ClassBuilder.h"
#include "frontend/hud/PageContent.h"

ENGINE_DEFINE_CLASS(Page, "Page") { builder.Field("Contents", &Page::Contents); }

PageContent* Page::Slot(size_t index) const { return index < Contents.Length() ? Contents[index].Get() : nullptr; }
