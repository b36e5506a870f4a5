#pragma once
// Stand-ins of the save records with the members, member order and member types of the save files,
// registered under names of their own and given the records' stream names, as a .NET serialisation
// binder maps them.

#include <memory>
#include <optional>
#include <string>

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
#include "persistence/save/NrbfSaveFormat.h"

namespace save_test
{
using OptString = std::optional<std::string>;
using Fields = engine::List<engine::KeyValuePair<std::string, engine::Value>>;

enum class EffectKind : int32_t
{
    Null,
    Book,
    WhistleBigger,
    Glove,
    Mask
};
ENGINE_ENUM(EffectKind, "SaveTest.EffectKind", Null, Book, WhistleBigger, Glove, Mask)

enum class SpeechKind : int32_t
{
    S,
    L,
    XL
};
ENGINE_ENUM(SpeechKind, "SaveTest.SpeechKind", S, L, XL)

enum class StateKind : int32_t
{
    NullStateID,
    PlayerIdle,
    PlayerLongIdle,
    PlayerMove,
    PlayerAnimating,
    PlayerOut,
    PlayerMiniCutscene,
    PlayerCutscene,
    ObjectMove,
    ObjectInitial,
    ObjectInteracted1,
    ObjectInteracted2,
    ObjectInteracted3,
    ObjectInteracted4,
    ObjectInteracted5,
    PlayerTalking
};
ENGINE_ENUM(StateKind, "SaveTest.StateKind", NullStateID, PlayerIdle, PlayerLongIdle, PlayerMove, PlayerAnimating,
            PlayerOut, PlayerMiniCutscene, PlayerCutscene, ObjectMove, ObjectInitial, ObjectInteracted1,
            ObjectInteracted2, ObjectInteracted3, ObjectInteracted4, ObjectInteracted5, PlayerTalking)

class GameSave
{
    ENGINE_RECORD(GameSave)
public:
    int64_t ID = 0;
    int32_t ScreenID = 0;
};

class SavesData
{
    ENGINE_RECORD(SavesData)
public:
    engine::Array<std::shared_ptr<GameSave>> Saves;
};

class InventoryObject
{
    ENGINE_RECORD(InventoryObject)
public:
    OptString Key;
    engine::Handle<engine::GameObject> UIRepresentation;
    int32_t InventoryIndex = 0;
    std::shared_ptr<engine::Sprite> Sprite;
    bool HandObject = false;
    bool HasEffect = false;
    EffectKind EffectType = EffectKind::Null;
};

class ObjectComponent
{
    ENGINE_RECORD(ObjectComponent)
public:
    OptString componentName;
    bool active = false;
    Fields fields;
};

class SceneObject
{
    ENGINE_RECORD(SceneObject)
public:
    OptString name;
    OptString prefabName;
    OptString id;
    OptString idParent;
    bool active = false;
    engine::Vector3 position;
    engine::Vector3 localPosition;
    engine::Vector3 localScale;
    engine::Quaternion rotation;
    engine::Handle<engine::Transform> Parent;
    engine::Array<std::shared_ptr<ObjectComponent>> objectComponents;
};

class SaveGame
{
    ENGINE_RECORD(SaveGame)
public:
    engine::List<std::shared_ptr<SceneObject>> sceneObjects;
    OptString Scene;
    OptString CurrentMapID;
    OptString ObjectInHandsID;
    engine::Array<std::shared_ptr<InventoryObject>> InventoryObjects;
    engine::List<std::string> collection;
    engine::List<std::string> TellersForAchieve;
};

class Speech
{
    ENGINE_RECORD(Speech)
public:
    engine::Array<std::string> Texts;
    engine::Array<std::string> Animations;
    SpeechKind SpeechType = SpeechKind::S;
};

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

inline NrbfSaveFormat::StreamNames StreamNames()
{
    return {{"SaveTest.StateKind", "StateID"},
            {"SaveTest.EffectKind", "Assets.Scripts.Effects.EffectType"},
            {"SaveTest.SpeechKind", "SpeechType"},
            {"SaveTest.GameSave", "GameSave"},
            {"SaveTest.SavesData", "SavesData"},
            {"SaveTest.InventoryObject", "InventoryObject"},
            {"SaveTest.ObjectComponent", "ObjectComponent"},
            {"SaveTest.SceneObject", "SceneObject"},
            {"SaveTest.SaveGame", "SaveGame"},
            {"SaveTest.Speech", "Speech"},
            {"SaveTest.PoseRecord", "HarnessRecords.PoseRecord"}};
}

} // namespace save_test
