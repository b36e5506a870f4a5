#pragma once
// The notices that the play-session log counts. Their owners live in layers above (the creature
// book's OnAddedToCollection, the key minigame's OnGameSolved, Location 1's ConveyerCompleted,
// PultCompleted and CopterCompleted), so each owner's static event is one of these, for example
//
//     static inline engine::Event<>& OnAddedToCollection = PlaySessionEvents::AddedToCollection();
//
// and Metrics listens here without naming the owners. Raising one with no listener does nothing.

#include "engine/event/Event.h"

struct PlaySessionEvents
{
    // Every call of the creature book's add operation, duplicates and silent restores included.
    static engine::Event<>& AddedToCollection();
    // A key minigame was solved.
    static engine::Event<>& KeyGameSolved();
    // Location 1's conveyor belt reached its second stage.
    static engine::Event<>& ConveyerCompleted();
    // Location 1's control panel was completed.
    static engine::Event<>& PultCompleted();
    // Location 1's flying machine was used for the first time.
    static engine::Event<>& CopterCompleted();
};
