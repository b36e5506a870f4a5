#pragma once
// Fades the music with the player's height on a ladder: while the player walks edge EdgeToTookAt of
// MapToLookAt, the relative volume of the sound "music" follows 1 - the player's parameter on that
// edge, at once. Off that edge nothing is written, so the music keeps the factor it had.

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

class SoundHelperObject;
class VerticeMovementMap;

class SoundOnLadderAdjuster : public engine::Behaviour
{
    ENGINE_CLASS(SoundOnLadderAdjuster, engine::Behaviour)

public:
    engine::Handle<SoundHelperObject> MusicObject;
    engine::Handle<VerticeMovementMap> MapToLookAt;
    int EdgeToTookAt = 0;

    void Update() override;
};
