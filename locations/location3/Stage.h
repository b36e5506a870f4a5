#pragma once
// The puppet theatre's stage: counts the dropped bags, opens the curtains and uncovers the picture
// step by step.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class Collider2D;
}

namespace InteractableObjects::Location3
{

class PicturePuzzle;
class SceneGardins;

class Stage : public engine::Behaviour
{
    ENGINE_CLASS(Stage, engine::Behaviour)

public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBagDropped(int index);
    int Bags() const { return _bags; }

    engine::Handle<::InteractableObjects::Location3::PicturePuzzle> PicturePuzzle;
    engine::Handle<SceneGardins> Gardins;
    engine::Handle<engine::Collider2D> ToEnable;

private:
    void CheckBags();

    int _bags = 0;
    bool _bag1 = false;
    bool _bag2 = false;
    bool _bag3 = false;
};

} // namespace InteractableObjects::Location3
