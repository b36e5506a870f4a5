/*
 * Hands out five shared events, each a function-local static created on first use, so references
 * in other source files can bind to them during static initialisation in whatever order that runs.
 */
#include "persistence/services/PlaySessionEvents.h"

engine::Event<>& PlaySessionEvents::AddedToCollection()
{
    static engine::Event<> e;
    return e;
}

engine::Event<>& PlaySessionEvents::KeyGameSolved()
{
    static engine::Event<> e;
    return e;
}

engine::Event<>& PlaySessionEvents::ConveyerCompleted()
{
    static engine::Event<> e;
    return e;
}

engine::Event<>& PlaySessionEvents::PultCompleted()
{
    static engine::Event<> e;
    return e;
}

engine::Event<>& PlaySessionEvents::CopterCompleted()
{
    static engine::Event<> e;
    return e;
}
