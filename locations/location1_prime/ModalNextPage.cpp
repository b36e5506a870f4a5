#include "locations/location1_prime/ModalNextPage.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1_prime/Modal15.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(ModalNextPage, "Location1_.ModalNextPage")
{
    builder.Field("Right", &ModalNextPage::Right);
    builder.Field("Modal", &ModalNextPage::Modal).DontSave();
}

void ModalNextPage::OnMouseOn()
{
    if (Modal15* m = Modal.Get())
        Usable = m->ClickActive && (Right ? m->CurrentPage < Modal15::kLastPage : m->CurrentPage > 0);
}

void ModalNextPage::OnMouseClick()
{
    // Touch screens send no hover before a tap, so the page bounds are tested here too.
    Modal15* m = Modal.Get();
    if (m && Usable && m->ClickActive && m->CanTurn(Right))
        m->ChangeList(Right);
}

} // namespace Location1_
