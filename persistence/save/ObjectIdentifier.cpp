#include "persistence/save/ObjectIdentifier.h"

#include <random>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(ObjectIdentifier, "ObjectIdentifier")
{
    builder.Field("name", &ObjectIdentifier::name);
    builder.Field("prefabName", &ObjectIdentifier::prefabName);
    builder.Field("id", &ObjectIdentifier::id);
    builder.Field("idParent", &ObjectIdentifier::idParent);
    builder.Field("dontSave", &ObjectIdentifier::dontSave);
    builder.Field("SavePosition", &ObjectIdentifier::SavePosition);
}

void ObjectIdentifier::Start()
{
    if (id.empty())
        SetID();
}

void ObjectIdentifier::SetID()
{
    id = NewGuid();
    CheckForRelatives();
}

void ObjectIdentifier::CheckForRelatives()
{
    engine::GameObject* self = GetGameObject();
    if (!self || !GetTransform()->parent())
    {
        idParent.clear();
        return;
    }
    // Every identified descendant ends with this object's identity as its parent identity and a
    // fresh identity of its own, whatever the nesting, so one pass over the tree does it.
    for (ObjectIdentifier* other : self->GetComponentsInChildren<ObjectIdentifier>(false))
    {
        if (other->GetGameObject() == self)
            continue;
        other->idParent = id;
        other->id = NewGuid();
    }
}

std::string ObjectIdentifier::NewGuid()
{
    // Independent of the engine's seeded random: identities given at run time must differ between
    // runs, or a restored object and a new one could share an identity.
    static std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<uint32_t> nibble(0, 15);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 32; ++i)
    {
        if (i == 8 || i == 12 || i == 16 || i == 20)
            out.push_back('-');
        uint32_t v = nibble(generator);
        if (i == 12)
            v = 4; // version 4: random
        else if (i == 16)
            v = 8 | (v & 3); // the standard variant
        out.push_back(kHex[v]);
    }
    return out;
}
