#pragma once
// The collection book on the Collection tab of the hint window.

#include "engine/object/Behaviour.h"

class Collection : public engine::Behaviour
{
    ENGINE_CLASS(Collection, engine::Behaviour)

public:
    // The book of the open scenes, found again after the cached one is destroyed; null when none.
    static Collection* Instance();

    void OnDestroy() override;

    // Shows the book from its first page.
    void OpenCollection();
};
