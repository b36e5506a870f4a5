#include "frontend/hud/Collection.h"

#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"

ENGINE_DEFINE_CLASS(Collection, "Assets.Scripts.UI.Collections.Collection")
{
    builder.Method("OpenCollection", &Collection::OpenCollection);
}

Collection* Collection::Instance() { return engine::Instance<Collection>::Find(); }

void Collection::OnDestroy() { engine::Instance<Collection>::Forget(this); }

void Collection::OpenCollection() {}
