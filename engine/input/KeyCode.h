/*
 * Defines the key identifiers that devices report and the input system uses as bit positions, and
 * lists them for the engine's enum reflection.
 */
#pragma once
// Keys the game reads. Escape doubles as the back key of phones.

#include <cstdint>

#include "engine/reflect/EnumInfo.h"

namespace engine
{

// Values run from 0 without gaps, so Count, here 62, is the number of entries before it and sizes
// InputSystem's key bitsets. A new key must go before Count.
enum class KeyCode : int32_t
{
    None,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count,
};

// Repeats the enumerators in declaration order; a key added above must be added here too.
ENGINE_ENUM(KeyCode, "Engine.KeyCode", None, Escape, Space, Return, Backspace, Tab, LeftArrow, RightArrow, UpArrow,
            DownArrow, LeftShift, RightShift, LeftControl, RightControl, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5,
            Alpha6, Alpha7, Alpha8, Alpha9, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y,
            Z, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Count)

} // namespace engine
