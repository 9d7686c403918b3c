/*
 * Checks Event<int> with plain listener objects: subscribing appends an object and method pair,
 * raising calls the pairs in that order, and unsubscribing takes out one pair that matches in both
 * parts. A second test has a handler drop its own entry while the raise that called it is still
 * running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/event.h"

using engine::Event;

namespace {
struct Listener {
    std::string tag;
    std::vector<std::string>* out;
    void On(int v) { out->push_back(tag + std::to_string(v)); }
    void Other(int v) { out->push_back(tag + "other" + std::to_string(v)); }
};
}  // namespace

TEST(Events, SubscribeAppendsUnsubscribeRemovesOneMatchRaiseCallsInOrder) {
    std::vector<std::string> out;
    Listener a{"a", &out}, b{"b", &out};
    Event<int> ev;
    EXPECT_FALSE(ev.HasSubscribers());
    ev.Subscribe(&a, &Listener::On);
    ev.Subscribe(&b, &Listener::On);
    ev.Subscribe(&a, &Listener::On);
    ev.Subscribe(&a, &Listener::Other);
    ev.Raise(1);
    EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1", "a1", "aother1"}));
    out.clear();
    ev.Unsubscribe(&a, &Listener::On);       // removes the first matching entry only
    ev.Unsubscribe(&b, &Listener::Other);    // no such entry: nothing happens
    ev.Raise(2);
    // The entry that went was the a.On at the front, so b's call now comes first and the later
    // a.On stays.
    EXPECT_EQ(out, (std::vector<std::string>{"b2", "a2", "aother2"}));
    EXPECT_EQ(ev.Count(), 3u);
}

TEST(Events, AHandlerMayUnsubscribeDuringARaise) {
    struct Once {
        Event<int>* ev;
        int calls = 0;
        void On(int) {
            ++calls;
            ev->Unsubscribe(this, &Once::On);
        }
    };
    Event<int> ev;
    Once o{&ev};
    ev.Subscribe(&o, &Once::On);
    ev.Raise(1);
    ev.Raise(2);
    EXPECT_EQ(o.calls, 1);
    EXPECT_FALSE(ev.HasSubscribers());
}
