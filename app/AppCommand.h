#pragma once
// Sub-commands of the program ("game run", "game save-dump", ...). Each lives in its own source file
// and registers itself with a static AppCommand object.

#include <functional>
#include <string>
#include <vector>

namespace app
{

struct AppOptions
{
    std::string contentDir = "content";
    std::string dataDir; // persistent data folder; empty: a per-user default
};

class AppCommand
{
public:
    using Run = std::function<int(const AppOptions&, const std::vector<std::string>& args)>;

    AppCommand(std::string name, std::string usage, Run run);

    static const AppCommand* Find(const std::string& name);
    static std::vector<const AppCommand*> All();

    const std::string& Name() const { return _name; }
    const std::string& Usage() const { return _usage; }
    int Execute(const AppOptions& options, const std::vector<std::string>& args) const
    {
        return _run(options, args);
    }

private:
    std::string _name;
    std::string _usage;
    Run _run;
};

} // namespace app
