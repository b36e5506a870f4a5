#include "tests/persistence/save/SaveRecordStandIns.h"

#include "engine/reflect/ClassBuilder.h"

namespace save_test
{

ENGINE_DEFINE_CLASS(GameSave, "SaveTest.GameSave")
{
    builder.Field("ID", &GameSave::ID);
    builder.Field("ScreenID", &GameSave::ScreenID);
}

ENGINE_DEFINE_CLASS(SavesData, "SaveTest.SavesData") { builder.Field("Saves", &SavesData::Saves); }

ENGINE_DEFINE_CLASS(InventoryObject, "SaveTest.InventoryObject")
{
    builder.Field("Key", &InventoryObject::Key);
    builder.Field("UIRepresentation", &InventoryObject::UIRepresentation);
    builder.Field("InventoryIndex", &InventoryObject::InventoryIndex);
    builder.Field("Sprite", &InventoryObject::Sprite);
    builder.Field("HandObject", &InventoryObject::HandObject);
    builder.Field("HasEffect", &InventoryObject::HasEffect);
    builder.Field("EffectType", &InventoryObject::EffectType);
}

ENGINE_DEFINE_CLASS(ObjectComponent, "SaveTest.ObjectComponent")
{
    builder.Field("componentName", &ObjectComponent::componentName);
    builder.Field("active", &ObjectComponent::active);
    builder.Field("fields", &ObjectComponent::fields);
}

ENGINE_DEFINE_CLASS(SceneObject, "SaveTest.SceneObject")
{
    builder.Field("name", &SceneObject::name);
    builder.Field("prefabName", &SceneObject::prefabName);
    builder.Field("id", &SceneObject::id);
    builder.Field("idParent", &SceneObject::idParent);
    builder.Field("active", &SceneObject::active);
    builder.Field("position", &SceneObject::position);
    builder.Field("localPosition", &SceneObject::localPosition);
    builder.Field("localScale", &SceneObject::localScale);
    builder.Field("rotation", &SceneObject::rotation);
    builder.Field("Parent", &SceneObject::Parent);
    builder.Field("objectComponents", &SceneObject::objectComponents);
}

ENGINE_DEFINE_CLASS(SaveGame, "SaveTest.SaveGame")
{
    builder.Field("sceneObjects", &SaveGame::sceneObjects);
    builder.Field("Scene", &SaveGame::Scene);
    builder.Field("CurrentMapID", &SaveGame::CurrentMapID);
    builder.Field("ObjectInHandsID", &SaveGame::ObjectInHandsID);
    builder.Field("InventoryObjects", &SaveGame::InventoryObjects);
    builder.Field("collection", &SaveGame::collection);
    builder.Field("TellersForAchieve", &SaveGame::TellersForAchieve);
}

ENGINE_DEFINE_CLASS(Speech, "SaveTest.Speech")
{
    builder.Field("Texts", &Speech::Texts);
    builder.Field("Animations", &Speech::Animations);
    builder.Field("SpeechType", &Speech::SpeechType);
}

ENGINE_DEFINE_CLASS(PoseRecord, "SaveTest.PoseRecord")
{
    builder.Field("Label", &PoseRecord::Label);
    builder.Field("Offset", &PoseRecord::Offset);
    builder.Field("Turn", &PoseRecord::Turn);
    builder.Field("Tint", &PoseRecord::Tint);
    builder.Field("Picture", &PoseRecord::Picture);
    builder.Field("Next", &PoseRecord::Next);
}

ENGINE_DEFINE_CLASS(FieldTypes, "SaveTest.FieldTypes")
{
    builder.Field("State", &FieldTypes::State);
    builder.Field("Line", &FieldTypes::Line);
    builder.Field("Pose", &FieldTypes::Pose);
    builder.Field("ToAdd", &FieldTypes::ToAdd);
}

ENGINE_DEFINE_CLASS(WithSound, "SaveTest.WithSound") { builder.Field("Textures", &WithSound::Textures); }

} // namespace save_test
