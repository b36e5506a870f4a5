#pragma once
// A multicast event. An invocation calls the handlers registered when it began; handlers may add
// or remove handlers, which counts from the next invocation (a handler removed during an
// invocation is still called by that invocation if it had not run yet, as a delegate copy would).

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine
{

template <class... Args>
class Event
{
public:
    using Handler = std::function<void(Args...)>;
    // Token returned by Add, for Remove.
    using Token = uint64_t;

    Token Add(Handler handler)
    {
        Token t = ++_nextToken;
        auto next = Copy();
        next->push_back({t, std::make_shared<Handler>(std::move(handler))});
        _handlers = std::move(next);
        return t;
    }
    // Removes that one registration; false when it is not (or no longer) registered.
    bool Remove(Token token)
    {
        if (!_handlers)
            return false;
        auto next = Copy();
        auto it = std::find_if(next->begin(), next->end(), [&](const Entry& e) { return e.token == token; });
        if (it == next->end())
            return false;
        next->erase(it);
        _handlers = std::move(next);
        return true;
    }
    void Clear() { _handlers.reset(); }
    size_t Count() const { return _handlers ? _handlers->size() : 0; }
    bool Empty() const { return Count() == 0; }
    bool Contains(Token token) const
    {
        return _handlers && std::any_of(_handlers->begin(), _handlers->end(),
                                        [&](const Entry& e) { return e.token == token; });
    }

    void Invoke(Args... args) const
    {
        // The list is copied on every change, so holding it keeps this invocation's view.
        auto snapshot = _handlers;
        if (!snapshot)
            return;
        for (const Entry& e : *snapshot)
            (*e.handler)(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry
    {
        Token token;
        std::shared_ptr<Handler> handler;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<List> Copy() const { return _handlers ? std::make_shared<List>(*_handlers) : std::make_shared<List>(); }

    std::shared_ptr<const List> _handlers;
    Token _nextToken = 0;
};

} // namespace engine
