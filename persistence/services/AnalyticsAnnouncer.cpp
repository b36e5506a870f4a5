/*
 * Writes one log line when the component starts and does nothing else.
 */
#include "persistence/services/AnalyticsAnnouncer.h"

#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"

ENGINE_DEFINE_CLASS(AnalyticsAnnouncer, "AnalyticsAnnouncer") {}

void AnalyticsAnnouncer::Start() { engine::Log::Info("analytics service: started (no data is sent)"); }
