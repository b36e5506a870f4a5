/*
 * Checks that handlers may add and remove handlers, themselves included, while an event is being
 * invoked, and that such changes take effect from the next invocation.
 */
#include <gtest/gtest.h>

#include "engine/event/Event.h"

using engine::Event;

TEST(EventTest, AnInvocationCallsTheHandlersRegisteredWhenItBegan)
{
    Event<int> e;
    std::vector<std::string> calls;
    // Declared before the first handler, which captures it by reference and needs the token only
    // once Invoke runs.
    Event<int>::Token second = 0;
    Event<int>::Token first = e.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        e.Add([&](int) { calls.push_back("added during"); });
        e.Remove(second);
    });
    second = e.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"})) << "changes count from the next invocation";
    calls.clear();
    EXPECT_TRUE(e.Remove(first));
    EXPECT_FALSE(e.Remove(first));
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"added during"}));
}

TEST(EventTest, AOneShotHandlerRemovesItselfFromInside)
{
    Event<> e;
    int count = 0;
    // The token exists only after Add returns, so the handler holds a shared slot that is filled
    // in afterwards.
    auto token = std::make_shared<Event<>::Token>();
    *token = e.Add([&, token] {
        ++count;
        e.Remove(*token);
    });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(e.Empty());
}
