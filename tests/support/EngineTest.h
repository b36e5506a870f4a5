#pragma once
// Fixture for tests that need a running engine: a fresh Engine per test, content from the
// repository's content folder (or a test's own), and a capture of every log line.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace testing_support
{

// The repository root (where content/ and tests/ live).
std::string SourceDir();
// A folder under the test's temporary directory, created empty.
std::string TempDir(const std::string& name);
// Writes a text file, creating folders as needed.
void WriteFile(const std::string& path, const std::string& text);

class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Recreates the engine with another content folder (taken by value: callers may pass the old
    // engine's own folder).
    void UseContent(std::string contentDir);

    engine::Engine& E() { return *_engine; }
    engine::LogCapture& Logs() { return *_log; }

    std::unique_ptr<engine::LogCapture> _log;
    std::unique_ptr<engine::Engine> _engine;
};

} // namespace testing_support
