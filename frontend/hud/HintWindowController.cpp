#include "frontend/hud/HintWindowController.h"

#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(HintWindowController, "HintWindowController")
{
    builder.Field("Journal", &HintWindowController::Journal);
    builder.Method("OnJournal", &HintWindowController::OnJournal);
}

namespace
{
engine::Handle<HintWindowController>& Cached()
{
    static engine::Handle<HintWindowController> cached;
    return cached;
}
} // namespace

HintWindowController* HintWindowController::Instance()
{
    if (HintWindowController* c = Cached().Get(); c && !c->IsDestroyPending())
        return c;
    Cached() = engine::FindObjectOfType<HintWindowController>(false);
    return Cached().Get();
}

void HintWindowController::OnDestroy()
{
    if (Cached().Get() == this)
        Cached().Reset();
}

void HintWindowController::OnJournal(bool force)
{
    engine::GameObject* journal = Journal.Get();
    if (!force && journal && journal->ActiveSelf())
        return;
    if (journal)
        journal->SetActive(true);
}
