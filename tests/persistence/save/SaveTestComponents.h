#pragma once
// Components of the save tests: a holder with fields of every kind the capture rule decides on, a
// class derived from it (not captured: its direct base is not a captured base), a class derived
// directly from InteractableObject and one derived from an item lying in the scene.

#include <memory>
#include <string>

#include "core/interaction/InteractableObject.h"
#include "core/inventory/InventoryObject.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/collections/StringStringDictionary.h"
#include "engine/interface/EventList.h"
#include "engine/math/MathTypes.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/List.h"
#include "tests/persistence/save/SaveRecordStandIns.h"

namespace save_test
{

class Holder : public engine::Behaviour
{
    ENGINE_CLASS(Holder, engine::Behaviour)

public:
    int Count = 0;
    float Time = 0;
    std::string Label;
    engine::List<std::string> Seen = engine::List<std::string>::New();
    engine::Array<int32_t> Order;
    InventoryObjectRef Item;
    // A record the save encoder cannot write once its textures are set.
    std::shared_ptr<WithSound> Extra;
    // Left out: engine objects, engine values, a don't-save mark, a designer table, an event list.
    engine::Array<engine::Handle<engine::GameObject>> Targets;
    engine::Handle<engine::GameObject> Target;
    engine::Vector3 Offset;
    int Scratch = 0;
    engine::StringStringDictionary Names;
    engine::EventList<> OnDone;

    int Hidden() const { return _hidden; }
    void SetHidden(int v) { _hidden = v; }

private:
    int _hidden = 0;
};

class DerivedHolder : public Holder
{
    ENGINE_CLASS(DerivedHolder, Holder)

public:
    int More = 0;
};

class Clickable : public InteractableObject
{
    ENGINE_CLASS(Clickable, InteractableObject)

public:
    int Uses = 0;
};

class FloorItem : public InventoryOnFloorObject
{
    ENGINE_CLASS(FloorItem, InventoryOnFloorObject)

public:
    int Picks = 0;
};

} // namespace save_test
