#pragma once
// The game's 21 achievements. Game code unlocks one with Instance()->UnlockAchievement(id); this
// class marks it in memory for the run and logs it, and AchievementsAndroid also reports it to the
// games service. Every unlock marks, logs and reports again, even of an achievement unlocked before.
//
// The display names and the games service's identifiers are data: "services/achievements.json"
// under the content folder lists, per member name, its "name" and its "storeId".

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/reflect/EnumInfo.h"

class AchievementsBase : public engine::Behaviour
{
    ENGINE_CLASS(AchievementsBase, engine::Behaviour)

public:
    enum class AchievementsEnum : int32_t
    {
        ALL_CREATURES_COLLECTED = 0,
        WHOLE_GAME_COMPLETED = 1,
        CREDITS_ENTERED = 2,
        TALKED_WITH_ALL_STORYTELLERS = 3,
        CLICKED_ON_CLAW_L1 = 4,
        DOUBLE_CLICKED_AMANITAS_L1 = 5,
        DOUBLE_CLICKED_MOUSE_L1 = 6,
        ALL_MOLES_USED_L2 = 7,
        TRIED_GLOVE_ON_HAND_L2 = 8,
        FELL_FROM_TOP_TO_BOTTOM_L2 = 9,
        TRADER_GOING_AFTER_DOG_3_TIMES_L3 = 10,
        SAMURAI_GUARDIAN_GOT_YOUR_ASS_3_TIMES_L3 = 11,
        PRISONER_TOOK_WRONG_POTION_L_ = 12,
        ENTERED_CODE_GOT_FIREWORKS_L7 = 13,
        ENTERED_SMOKE_5_TIMES_L6 = 14,
        CLICK_EVERY_9_BIRDS_L6 = 15,
        PIRATE_GOT_INTO_WATER_L4 = 16,
        WENT_FROM_PAST_TO_FUTE_L4 = 17,
        LISTENED_ALL_3_MUSIC_TRACKS_L5 = 18,
        ALL_ATE_EACH_OTHER_L5 = 19,
        GOT_THE_GUN_TOGETHER_L__ = 20,
    };
    static constexpr int kCount = 21;

    struct Achievement
    {
        Achievement(AchievementsEnum id, std::string name, std::string desc, int parts);
        // Counts one part; achieved once enough parts are counted.
        void Progress();

        AchievementsEnum ID;
        // The games service's identifier.
        std::string StoreID;
        std::string Name;
        std::string Description;
        bool Achieved = false;
        int _progress = 0;
        int ProgressParts = 1;
        bool Stored = false;
    };

    AchievementsBase();

    // The open scenes' achievements component (an AchievementsAndroid counts); when there is none, a
    // new object "achievements base for tests" with a plain one, which belongs to the active scene.
    static AchievementsBase* Instance();

    void Awake() override;

    virtual void UnlockAchievement(AchievementsEnum id);
    // Counts one part of the achievement and unlocks it (again) once it is achieved.
    virtual void ProgressAchievement(AchievementsEnum id);

    std::vector<Achievement> Achievements;

protected:
    // The first entry of that id; null for a number that names no achievement (with one line).
    Achievement* Entry(AchievementsEnum id);
    Achievement* EntryOrLog(AchievementsEnum id);
    // The data file's entries by member name, in the file's order.
    struct Described
    {
        std::string member;
        std::string name;
        std::string storeId;
    };
    static std::vector<Described> ReadDescriptions();
    // Takes the display names, or the games service's identifiers, from the data file.
    void ApplyDescriptions(bool storeIds);
};

ENGINE_ENUM(AchievementsBase::AchievementsEnum, "Assets.Scripts.Achievements.AchievementsBase+AchievementsEnum",
            ALL_CREATURES_COLLECTED = 0, WHOLE_GAME_COMPLETED = 1, CREDITS_ENTERED = 2,
            TALKED_WITH_ALL_STORYTELLERS = 3, CLICKED_ON_CLAW_L1 = 4, DOUBLE_CLICKED_AMANITAS_L1 = 5,
            DOUBLE_CLICKED_MOUSE_L1 = 6, ALL_MOLES_USED_L2 = 7, TRIED_GLOVE_ON_HAND_L2 = 8,
            FELL_FROM_TOP_TO_BOTTOM_L2 = 9, TRADER_GOING_AFTER_DOG_3_TIMES_L3 = 10,
            SAMURAI_GUARDIAN_GOT_YOUR_ASS_3_TIMES_L3 = 11, PRISONER_TOOK_WRONG_POTION_L_ = 12,
            ENTERED_CODE_GOT_FIREWORKS_L7 = 13, ENTERED_SMOKE_5_TIMES_L6 = 14, CLICK_EVERY_9_BIRDS_L6 = 15,
            PIRATE_GOT_INTO_WATER_L4 = 16, WENT_FROM_PAST_TO_FUTE_L4 = 17, LISTENED_ALL_3_MUSIC_TRACKS_L5 = 18,
            ALL_ATE_EACH_OTHER_L5 = 19, GOT_THE_GUN_TOGETHER_L__ = 20)
