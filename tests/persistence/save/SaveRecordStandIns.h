#pragma once
// The save records under the names the save tests and the save benchmark use, with the game's
// enumerations that saved fields hold, and stand-ins of a record only the tests know ("PoseRecord",
// which the .NET-written fixtures carry as "HarnessRecords.PoseRecord") and of a record whose
// member no surrogate writes.

#include <memory>
#include <optional>
#include <string>

#include "core/effects/EffectType.h"
#include "core/fsm/StateID.h"
#include "core/inventory/InventoryObject.h"
#include "core/speech/Speech.h"
#include "engine/asset/AssetType.h"
#include "engine/math/MathTypes.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/ClassBuilder.h" // the type descriptors of records
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/KeyValuePair.h"
#include "engine/reflect/List.h"
#include "engine/reflect/ObjectType.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "persistence/save/GameSave.h"
#include "persistence/save/NrbfSaveFormat.h"
#include "persistence/save/SaveGame.h"
#include "persistence/save/SavesData.h"
#include "persistence/save/SceneObject.h"

namespace save_test
{
using OptString = std::optional<std::string>;
using Fields = ObjectComponent::Fields;

using EffectKind = ::EffectType;
using SpeechKind = ::SpeechType;
using StateKind = ::StateID;

using GameSave = ::GameSave;
using SavesData = ::SavesData;
using InventoryObject = ::InventoryObject;
using ObjectComponent = ::ObjectComponent;
using SceneObject = ::SceneObject;
using SaveGame = ::SaveGame;
using Speech = ::Speech;

class PoseRecord
{
    ENGINE_RECORD(PoseRecord)
public:
    OptString Label;
    engine::Vector3 Offset;
    engine::Quaternion Turn;
    engine::Color Tint;
    std::shared_ptr<engine::Texture2D> Picture;
    std::shared_ptr<PoseRecord> Next;
};

// The types that saved fields of the fixtures hold, declared as a component would declare them.
class FieldTypes
{
    ENGINE_RECORD(FieldTypes)
public:
    StateKind State = StateKind::NullStateID;
    std::shared_ptr<Speech> Line;
    std::shared_ptr<PoseRecord> Pose;
    std::shared_ptr<InventoryObject> ToAdd;
};

// A record with a field that no surrogate writes.
class WithSound
{
    ENGINE_RECORD(WithSound)
public:
    engine::Array<std::shared_ptr<engine::Texture>> Textures;
};

inline NrbfSaveFormat::StreamNames StreamNames() { return {{"SaveTest.PoseRecord", "HarnessRecords.PoseRecord"}}; }

} // namespace save_test
