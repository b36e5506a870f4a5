#pragma once
// A page button of the closing dialogue: next or previous page, usable while a page rests.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace Location1_
{

class Modal15;

class ModalNextPage : public InteractableObject
{
    ENGINE_CLASS(ModalNextPage, InteractableObject)

public:
    void OnMouseOn() override;
    void OnMouseClick() override;

    bool Right = false;
    engine::Handle<Modal15> Modal;
};

} // namespace Location1_
