#pragma once
// The water spout: a bucket set down exactly at the spout's place (its edge and parameter) is
// filled to the brim.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class Edge;
class InventoryOnFloorObject;

namespace location1pp
{

class Bucket;

class WaterFiller : public engine::Behaviour
{
    ENGINE_CLASS(WaterFiller, engine::Behaviour)

public:
    void Start() override;
    void OnBucketPlaced(InventoryOnFloorObject* obj);

    engine::Array<engine::Handle<Bucket>> Buckets;
    engine::Handle<Edge> EdgeToWatch;
    float EdgeTToWatch = 0.0f;
};

} // namespace location1pp
