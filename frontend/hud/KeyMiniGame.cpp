#include "frontend/hud/KeyMiniGame.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"

ENGINE_DEFINE_CLASS(KeyMiniGame, "KeyMiniGame")
{
    builder.Field("Tips", &KeyMiniGame::Tips);
    builder.Field("LargeTip", &KeyMiniGame::LargeTip);
    builder.Field("ButtonToActivate", &KeyMiniGame::ButtonToActivate);
}

engine::Event<> KeyMiniGame::OnGameSolved;

void KeyMiniGame::Initialize() {}
