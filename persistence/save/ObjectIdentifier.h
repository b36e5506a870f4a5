#pragma once
// Makes a scene object part of the checkpoints: it carries the object's identity, by which a
// restore finds the object again in a freshly loaded scene (identities of placed objects come with
// the scene data and are the same in every run), and the template to re-create it from.

#include <string>

#include "engine/object/Behaviour.h"

class ObjectIdentifier : public engine::Behaviour
{
    ENGINE_CLASS(ObjectIdentifier, engine::Behaviour)

public:
    // A designer note; saved and restored, not otherwise used.
    std::string name;
    // Template path under the content's templates, for re-creating the object.
    std::string prefabName;
    // A GUID in its 36-character lower-case form; empty until one is given.
    std::string id;
    std::string idParent;
    // The object is left out of checkpoints.
    bool dontSave = false;
    // A restore puts a found object back at its saved world position and rotation.
    bool SavePosition = true;

    void Start() override;

    // Gives the object a new identity, and each identified active descendant a new one too.
    void SetID();
    // The descendant step of SetID: without a parent, clears idParent; otherwise each identified
    // active descendant is given this identity as its parent identity and a new identity of its own.
    void CheckForRelatives();

    // A new random GUID text ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lower-case).
    static std::string NewGuid();
};
