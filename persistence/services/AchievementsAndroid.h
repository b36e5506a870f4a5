#pragma once
// The achievements of the game on the device: each unlock is also reported to the games service
// (through the engine's social interface) as progress 100, and the answer is logged. Kept across
// scene loads once started; the service's identifiers come from the achievements data file.

#include "persistence/services/AchievementsBase.h"

class AchievementsAndroid : public AchievementsBase
{
    ENGINE_CLASS(AchievementsAndroid, AchievementsBase)

public:
    void Start() override;
    void UnlockAchievement(AchievementsEnum id) override;
};
