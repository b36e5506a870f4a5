#pragma once
// Fixture for backend tests on the headless picture: an engine and a headless window of the given
// size attached to it, let go before the engine.

#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/GameWindow.h"
#include "tests/support/EngineTest.h"

namespace testing_support
{

class HeadlessWindowFixture : public EngineTest
{
protected:
    HeadlessWindowFixture(int width, int height) : _width(width), _height(height) {}

    void SetUp() override
    {
        EngineTest::SetUp();
        engine::WindowOptions o;
        o.mode = engine::DisplayMode::Headless;
        o.width = _width;
        o.height = _height;
        _window = std::make_unique<engine::GameWindow>(o);
        ASSERT_TRUE(_window->Open());
        _window->Attach(E());
    }
    void TearDown() override
    {
        _window.reset();
        EngineTest::TearDown();
    }

    int _width;
    int _height;
    std::unique_ptr<engine::GameWindow> _window;
};

} // namespace testing_support
