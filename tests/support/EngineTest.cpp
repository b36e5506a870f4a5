#include "tests/support/EngineTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/prefs/PersistentData.h"

namespace testing_support
{

std::string SourceDir()
{
#ifdef GAME_SOURCE_DIR
    return GAME_SOURCE_DIR;
#else
    return ".";
#endif
}

namespace
{
// Each test program keeps its files under one folder named after its process, removed when the
// program ends, so thousands of runs leave nothing behind in the temporary folder.
struct ProcessTempRoot
{
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("game-tests-" + std::to_string(::getpid()));
    ~ProcessTempRoot()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};
} // namespace

std::string TempDir(const std::string& name)
{
    namespace fs = std::filesystem;
    static ProcessTempRoot root;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    for (char& c : test)
        if (c == '/')
            c = '_';
    fs::path dir = root.path / test / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

void WriteFile(const std::string& path, const std::string& text)
{
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

void EngineTest::SetUp()
{
    engine::Log::SetEchoToStderr(false);
    _log = std::make_unique<engine::LogCapture>();
    // Each test keeps its preferences and saves in its own folder.
    engine::PersistentData::SetPath(TempDir("persistent"));
    engine::EngineConfig config;
    config.contentDir = SourceDir() + "/content";
    _engine = std::make_unique<engine::Engine>(config);
}

void EngineTest::TearDown()
{
    _engine.reset();
    _log.reset();
    engine::Log::SetEchoToStderr(true);
}

void EngineTest::UseContent(std::string contentDir)
{
    _engine.reset();
    engine::EngineConfig config;
    config.contentDir = contentDir;
    _engine = std::make_unique<engine::Engine>(config);
}

} // namespace testing_support
