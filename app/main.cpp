/*
 * Splits the command line into global options and a command, and runs that command. Each
 * AppCommand enters itself by name in a registry when it is constructed; the commands are static
 * objects in their own files, so main finds them there without knowing them. main takes out
 * --content and --data, sets the data path and passes on the remaining arguments, and the
 * command's result becomes the exit code.
 */
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/AppCommand.h"
#include "engine/prefs/PersistentData.h"

namespace app
{
namespace
{
std::map<std::string, const AppCommand*>& Registry()
{
    // Created on the first call. Static objects in different files are constructed in no fixed
    // order, so a plain global map might not exist yet when the first command registers.
    static std::map<std::string, const AppCommand*> registry;
    return registry;
}
} // namespace

AppCommand::AppCommand(std::string name, std::string usage, Run run)
    : _name(std::move(name)), _usage(std::move(usage)), _run(std::move(run))
{
    // Only the pointer is kept, so a command must outlive its lookups. A second command of the
    // same name replaces the first.
    Registry()[_name] = this;
}

const AppCommand* AppCommand::Find(const std::string& name)
{
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

std::vector<const AppCommand*> AppCommand::All()
{
    std::vector<const AppCommand*> out;
    for (auto& [name, cmd] : Registry())
        out.push_back(cmd);
    return out;
}

} // namespace app

namespace
{
void PrintUsage()
{
    std::cerr << "usage: game [--content DIR] [--data DIR] COMMAND [ARGS...]\n\ncommands:\n";
    for (const app::AppCommand* cmd : app::AppCommand::All())
        std::cerr << "  " << cmd->Name() << ' ' << cmd->Usage() << '\n';
    std::cerr << "\nplaying:\n"
                 "  game window                       the game from the splash, in a window\n"
                 "  game window --scene Location_3    one location from its start (scenes: content/scenes/)\n"
                 "  game play content/playthroughs/Location3.play   a location's scripted run, headless\n"
                 "\nsaves and preferences live in --data DIR, else $GAME_DATA_DIR, else $XDG_DATA_HOME/game,\n"
                 "else ~/.local/share/game\n";
}
} // namespace

int main(int argc, char** argv)
{
    app::AppOptions options;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        // Recognised anywhere, even after the command's name. As the last argument, without a
        // value, it is passed on like any other.
        if ((arg == "--content" || arg == "--data") && i + 1 < argc)
        {
            (arg == "--content" ? options.contentDir : options.dataDir) = argv[++i];
            continue;
        }
        rest.push_back(arg);
    }
    if (rest.empty() || rest[0] == "--help" || rest[0] == "help")
    {
        PrintUsage();
        return rest.empty() ? 2 : 0;
    }
    const app::AppCommand* cmd = app::AppCommand::Find(rest[0]);
    if (!cmd)
    {
        std::cerr << "game: unknown command '" << rest[0] << "'\n";
        PrintUsage();
        return 2;
    }
    // Saves and preferences go to --data when given, else to the per-user default.
    if (!options.dataDir.empty())
        engine::PersistentData::SetPath(options.dataDir);
    std::vector<std::string> args(rest.begin() + 1, rest.end());
    return cmd->Execute(options, args);
}
