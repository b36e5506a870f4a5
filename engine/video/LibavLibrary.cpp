/*
 * Loads the libav libraries at run time and fills a table of function pointers from them. Get
 * builds the file names from the major versions in the headers and calls Open once; Open either
 * finds every listed function or fails with a reason.
 */
#include "engine/video/LibavLibrary.h"

#include <dlfcn.h>

#include <memory>

#include "engine/log/Log.h"

namespace engine
{
namespace
{
// The file name the dynamic linker knows a library by: its name and its major version.
std::string SharedName(const char* library, int major) { return Str("lib", library, ".so.", major); }
} // namespace

const LibavLibrary* LibavLibrary::Open(const std::vector<std::string>& files, std::string& why)
{
    std::vector<void*> handles;
    // Closes the libraries opened so far, so a failed Open leaves no handles behind.
    auto fail = [&](std::string reason) -> const LibavLibrary* {
        why = std::move(reason);
        for (void* h : handles)
            dlclose(h);
        return nullptr;
    };
    for (const std::string& file : files)
    {
        // RTLD_NOW makes unresolved symbols fail here instead of at a later call; RTLD_LOCAL keeps
        // the libraries' names from being used to resolve others.
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
        {
            const char* error = dlerror();
            return fail(Str("cannot open ", file, ": ", error ? error : "unknown error"));
        }
        handles.push_back(handle);
    }
    auto find = [&](const char* name) -> void* {
        for (void* h : handles)
            if (void* symbol = dlsym(h, name))
                return symbol;
        return nullptr;
    };
    std::unique_ptr<LibavLibrary> library(new LibavLibrary());
// Each pointer takes its type from the header's declaration, which is why the library's major
// version has to match.
#define ENGINE_LIBAV_FIND(name)                                                                              \
    library->name = reinterpret_cast<decltype(&::name)>(find(#name));                                        \
    if (!library->name)                                                                                      \
        return fail(Str("the video libraries have no function ", #name));
    ENGINE_LIBAV_FUNCTIONS(ENGINE_LIBAV_FIND)
#undef ENGINE_LIBAV_FIND
    // The libraries stay open for the process: decoders may live until its end.
    return library.release();
}

const LibavLibrary* LibavLibrary::Get(std::string& why)
{
    // Both outcomes are kept: after a failure later calls return null with the same reason and do
    // not try again. `reason` comes first because Open writes to it.
    static std::string reason;
    static const LibavLibrary* library = Open(
        {
            SharedName("avutil", LIBAVUTIL_VERSION_MAJOR),
            SharedName("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
            SharedName("swscale", LIBSWSCALE_VERSION_MAJOR),
            SharedName("avcodec", LIBAVCODEC_VERSION_MAJOR),
            SharedName("avformat", LIBAVFORMAT_VERSION_MAJOR),
        },
        reason);
    if (!library)
        why = reason;
    return library;
}

} // namespace engine
