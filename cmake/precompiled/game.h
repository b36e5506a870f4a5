// The engine's common headers and the gameplay core's, for every layer above the core
// (GAME_PRECOMPILED_HEADERS).
#pragma once

#include "cmake/precompiled/engine.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/interaction/InteractableObject.h"
#include "engine/skeleton/SkeletonComponent.h"
