#include "core/effects/EffectsPool.h"

#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"

ENGINE_DEFINE_CLASS(EffectsPool, "EffectsPool") {}

EffectsPool* EffectsPool::Instance() { return engine::Instance<EffectsPool>::Find(); }

void EffectsPool::ClearAllEffects() { _activeCount = 0; }
