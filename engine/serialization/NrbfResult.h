#pragma once
// The outcome of an encode or decode step: a value, or an error message that says what was wrong
// and where. Steps of the save codec return these instead of throwing.

#include <string>
#include <utility>

namespace engine
{

template <class T>
struct NrbfResult
{
    T value{};
    std::string error; // empty on success

    bool Ok() const { return error.empty(); }
    explicit operator bool() const { return Ok(); }

    static NrbfResult Success(T v)
    {
        NrbfResult r;
        r.value = std::move(v);
        return r;
    }
    static NrbfResult Failure(std::string message)
    {
        NrbfResult r;
        r.error = message.empty() ? std::string("failed") : std::move(message);
        return r;
    }
};

} // namespace engine
