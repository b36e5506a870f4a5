/*
 * Evaluates a cubic Bezier curve and its derivative from four control points passed by value,
 * keeping no state.
 */
#pragma once
// One cubic Bezier segment. Both functions clamp t to [0, 1] first.

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

struct Bezier
{
    static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float t)
    {
        t = engine::Mathf::Clamp01(t);
        float u = 1.0f - t;
        // The four weights sum to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
        return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
    }
    static engine::Vector3 GetFirstDerivative(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                              float t)
    {
        t = engine::Mathf::Clamp01(t);
        float u = 1.0f - t;
        return (p1 - p0) * (3.0f * u * u) + (p2 - p1) * (6.0f * u * t) + (p3 - p2) * (3.0f * t * t);
    }
};
