/*
 * Keeps one component alive across scenes with a log sink attached, and detaches the sink when the
 * component is destroyed. The listening flag ties the two ends together.
 */
#include "persistence/services/BugReporter.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/widgets/Button.h"

ENGINE_DEFINE_CLASS(BugReporter, "BugReporter")
{
    builder.Field("Field", &BugReporter::Field);
    builder.Field("Button", &BugReporter::Button);
    builder.Method("closeAll", &BugReporter::closeAll);
}

void BugReporter::Start()
{
    // A duplicate stops here without adding a sink, so _listening stays false and its OnDestroy
    // removes none.
    if (!engine::Instance<BugReporter>::Register(this))
        return;
    GetGameObject()->DontDestroyOnLoad();
    _sink = engine::Log::AddSink([](const engine::LogLine&) {});
    _listening = true;
}

void BugReporter::OnDestroy()
{
    // The log outlives the run's engine.
    if (_listening)
        engine::Log::RemoveSink(_sink);
    _listening = false;
    engine::Instance<BugReporter>::Forget(this);
}

void BugReporter::closeAll()
{
    if (engine::GameObject* f = Field.Get())
        f->SetActive(false);
    // The button is a component, so its whole object is switched off; unset references are
    // skipped.
    if (engine::Button* b = Button.Get())
        b->GetGameObject()->SetActive(false);
}
