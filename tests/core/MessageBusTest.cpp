/*
 * Checks the order, timing and bookkeeping of the message bus. Handlers are subscribed per message
 * type; SendMessage with true and AnnouceHighPriorityMessage run them within the call, while
 * Annouce puts the message in a queue that the engine's frames pump, within a time budget and a
 * message budget. The tests watch this through journals and counters that the handlers write to,
 * and through queuedCount. Nothing is pumped until Initialize has been called, which the fixture
 * does for all tests but the last.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/MessageBus.h"

namespace reef {
namespace {

using Journal = std::vector<std::string>;

// A screen-like subscriber with a method handler.
struct ShopCell {
    Journal* journal;
    std::string name;
    // The enum's number goes into the journal, so a RequestUpdateShopItem heard by cell "a" reads
    // "a:3".
    void OnMessage(const Message& m) { journal->push_back(name + ":" + std::to_string(int(m.messageType))); }
};

class MessageBusTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the engine already exists when Instance is asked
    // for the bus.
    MessageBusTest() {
        bus = MessageBus::Instance();
        bus->Initialize();
    }
    Engine engine;
    MessageBus* bus = nullptr;
    Journal j;
};

TEST_F(MessageBusTest, IsAGameSingletonStartedByInitialize) {
    EXPECT_EQ(bus->gameObject().name, "[@MessageBus]");
    EXPECT_TRUE(bus->isInit);
    EXPECT_TRUE(MessageBus::isInitialize);
    // One sixtieth of a second, the time after which a pump begins no further message and leaves
    // the rest for the next frame.
    EXPECT_FLOAT_EQ(bus->MAX_FRAME_TIME, 0.016666668f);
    EXPECT_EQ(bus->MAX_FRAME_MESSAGES, 64u);
}

TEST_F(MessageBusTest, HandlersRunFromTheLastToTheFirst) {
    ShopCell a{&j, "a"}, b{&j, "b"}, c{&j, "c"};
    for (ShopCell* cell : {&a, &b, &c})
        bus->Subscribe(MessageBusType::RequestUpdateShopItem, MessageHandler::Bind(cell, &ShopCell::OnMessage));
    MessageBus::AnnouceHighPriorityMessage(Message(MessageBusType::RequestUpdateShopItem));
    EXPECT_EQ(j, (Journal{"c:3", "b:3", "a:3"}));
}

TEST_F(MessageBusTest, QueuedMessagesWaitForThePump) {
    ShopCell a{&j, "a"};
    bus->Subscribe(MessageBusType::RequestUpdateShopItem, MessageHandler::Bind(&a, &ShopCell::OnMessage));
    MessageBus::Annouce(Message(MessageBusType::RequestUpdateShopItem));
    MessageBus::Annouce(Message(MessageBusType::RequestUpdateRanking));  // nobody listens: nothing happens
    EXPECT_TRUE(j.empty());
    // A message without subscribers takes a place in the queue too, and is dropped when the pump
    // reaches it.
    EXPECT_EQ(bus->queuedCount(), 2u);
    engine.RunFrames(1);
    EXPECT_EQ(j, (Journal{"a:3"}));
    EXPECT_EQ(bus->queuedCount(), 0u);
}

TEST_F(MessageBusTest, TheSameHandlerTwiceRunsTwiceAndOneUnsubscribeRemovesOne) {
    ShopCell a{&j, "a"}, b{&j, "b"};
    // Bound handlers compare by object and method: ha and hb share the method but differ in the
    // cell, so removing hb leaves ha alone.
    auto ha = MessageHandler::Bind(&a, &ShopCell::OnMessage);
    auto hb = MessageHandler::Bind(&b, &ShopCell::OnMessage);
    bus->Subscribe(MessageBusType::RequestUpdateShopItem, ha);
    bus->Subscribe(MessageBusType::RequestUpdateShopItem, ha);
    bus->SendMessage(Message(MessageBusType::RequestUpdateShopItem), true);
    EXPECT_EQ(j, (Journal{"a:3", "a:3"}));

    j.clear();
    // A freshly bound handler equals the stored ones and removes just one of the two, so the next
    // send adds a single entry.
    bus->Unsubscribe(MessageBusType::RequestUpdateShopItem, MessageHandler::Bind(&a, &ShopCell::OnMessage));
    bus->Unsubscribe(MessageBusType::RequestUpdateShopItem, hb);            // not registered: nothing
    bus->Unsubscribe(MessageBusType::UpdatePlayerKillTutorial, ha);         // no list: nothing
    bus->SendMessage(Message(MessageBusType::RequestUpdateShopItem), true);
    EXPECT_EQ(j, (Journal{"a:3"}));
}

TEST_F(MessageBusTest, KeyedCallablesAreEqualByKey) {
    int calls = 0;
    int key = 0;
    bus->Subscribe(MessageBusType::RequestUpdateRanking, MessageHandler(&key, [&](const Message&) { ++calls; }));
    bus->Unsubscribe(MessageBusType::RequestUpdateRanking, MessageHandler(&calls, [](const Message&) {}));
    bus->SendMessage(Message(MessageBusType::RequestUpdateRanking), true);
    EXPECT_EQ(calls, 1);
    // Only the key is compared: an unrelated callable under the same key takes the subscription
    // away.
    bus->Unsubscribe(MessageBusType::RequestUpdateRanking, MessageHandler(&key, [](const Message&) {}));
    bus->SendMessage(Message(MessageBusType::RequestUpdateRanking), true);
    EXPECT_EQ(calls, 1);
}

TEST_F(MessageBusTest, AMessageAnnouncedInsideAHandlerRunsOnALaterPass) {
    Journal order;
    int key1 = 0, key2 = 0;
    bus->Subscribe(MessageBusType::RequestUpdateShopItem, MessageHandler(&key1, [&](const Message&) {
                       order.push_back("shop-begin");
                       MessageBus::Annouce(Message(MessageBusType::RequestUpdateRanking));
                       order.push_back("shop-end");
                   }));
    bus->Subscribe(MessageBusType::RequestUpdateRanking,
                   MessageHandler(&key2, [&](const Message&) { order.push_back("ranking"); }));
    // The shop message is dispatched inside this call, the ranking message only queued by it;
    // hence "ranking" is missing from the journal until a frame runs.
    MessageBus::AnnouceHighPriorityMessage(Message(MessageBusType::RequestUpdateShopItem));
    EXPECT_EQ(order, (Journal{"shop-begin", "shop-end"}));
    engine.RunFrames(1);
    EXPECT_EQ(order, (Journal{"shop-begin", "shop-end", "ranking"}));
}

TEST_F(MessageBusTest, HandlersAddedOrRemovedDuringADispatchCountFromTheNext) {
    int lateCalls = 0, victimCalls = 0;
    int keyAdder = 0, keyLate = 0, keyVictim = 0;
    bus->Subscribe(MessageBusType::RequestUpdateShopItem,
                   MessageHandler(&keyVictim, [&](const Message&) { ++victimCalls; }));
    // Subscribed after the victim, the adder runs before it, since handlers go from last to first.
    // The victim is thus removed before its turn in the same dispatch.
    bus->Subscribe(MessageBusType::RequestUpdateShopItem, MessageHandler(&keyAdder, [&](const Message&) {
                       bus->Subscribe(MessageBusType::RequestUpdateShopItem,
                                      MessageHandler(&keyLate, [&](const Message&) { ++lateCalls; }));
                       // A null callable is enough here, as the key alone picks the handler to
                       // remove.
                       bus->Unsubscribe(MessageBusType::RequestUpdateShopItem, MessageHandler(&keyVictim, nullptr));
                   }));
    bus->SendMessage(Message(MessageBusType::RequestUpdateShopItem), true);
    EXPECT_EQ(lateCalls, 0);
    EXPECT_EQ(victimCalls, 1) << "removed during the dispatch, still called in it";
    bus->SendMessage(Message(MessageBusType::RequestUpdateShopItem), true);
    // The second send meets the late handler once. During that send the adder subscribes another
    // one under the same key, which again counts only from the next.
    EXPECT_EQ(lateCalls, 1);
    EXPECT_EQ(victimCalls, 1);
}

TEST_F(MessageBusTest, ThePumpStopsAtItsTimeBudgetButAlwaysDispatchesOne) {
    double now = 0;
    bus->SetPumpClock([&now] { return now; });
    int handled = 0;
    int key = 0;
    // Every message takes 7 ms: two fit in a sixtieth of a second, the third does not.
    bus->Subscribe(MessageBusType::RequestUpdateShopItem, MessageHandler(&key, [&](const Message&) {
                       ++handled;
                       now += 0.007;
                   }));
    for (int i = 0; i < 5; ++i) MessageBus::Annouce(Message(MessageBusType::RequestUpdateShopItem));
    engine.RunFrames(1);
    EXPECT_EQ(handled, 3);  // 0, 7 and 14 ms are below the budget when they begin
    engine.RunFrames(1);
    // The second frame starts its budget afresh and takes the two that were left.
    EXPECT_EQ(handled, 5);

    // A single slow message still goes through, one per frame.
    bus->Subscribe(MessageBusType::RequestUpdateRanking, MessageHandler(&now, [&](const Message&) { now += 1; }));
    // Each call moves the clock by a whole second, far over the budget, so a frame gets through
    // one message: three queued, two left after the first frame, none after two more.
    for (int i = 0; i < 3; ++i) MessageBus::Annouce(Message(MessageBusType::RequestUpdateRanking));
    engine.RunFrames(1);
    EXPECT_EQ(bus->queuedCount(), 2u);
    engine.RunFrames(2);
    EXPECT_EQ(bus->queuedCount(), 0u);
}

// Headless (no real-time source: real time is simulated and stands still inside a
// frame), the message budget alone bounds a pump, so the same queue is dispatched on the
// same frames in every run, however slow the handlers really are.
TEST_F(MessageBusTest, HeadlessThePumpIsBoundedByItsMessageBudget) {
    ASSERT_EQ(engine.clock().realtimeSource, nullptr);
    // Ten messages in portions of four: 4, 8, then 10 handled after three frames.
    bus->MAX_FRAME_MESSAGES = 4;
    int handled = 0;
    int key = 0;
    bus->Subscribe(MessageBusType::RequestUpdateShopItem, MessageHandler(&key, [&](const Message&) { ++handled; }));
    for (int i = 0; i < 10; ++i) MessageBus::Annouce(Message(MessageBusType::RequestUpdateShopItem));
    engine.RunFrames(1);
    EXPECT_EQ(handled, 4);
    engine.RunFrames(1);
    EXPECT_EQ(handled, 8);
    engine.RunFrames(1);
    EXPECT_EQ(handled, 10);
    EXPECT_EQ(bus->queuedCount(), 0u);
}

// A handler that feeds the queue would keep one pump going for good, as simulated time stands
// still inside a frame; the message budget is what ends it.
TEST_F(MessageBusTest, AHandlerThatAnnouncesItselfAgainRunsOnceAMessageBudget) {
    int handled = 0;
    int key = 0;
    bus->Subscribe(MessageBusType::RequestUpdateShopItem, MessageHandler(&key, [&](const Message&) {
                       ++handled;
                       MessageBus::Annouce(Message(MessageBusType::RequestUpdateShopItem));
                   }));
    MessageBus::Annouce(Message(MessageBusType::RequestUpdateShopItem));
    engine.RunFrames(1);
    EXPECT_EQ(handled, static_cast<int>(bus->MAX_FRAME_MESSAGES));
    // The 64th call has queued one more message, which opens the next frame's portion, so the
    // count then reaches 128.
    EXPECT_EQ(bus->queuedCount(), 1u);
    engine.RunFrames(1);
    EXPECT_EQ(handled, 2 * static_cast<int>(bus->MAX_FRAME_MESSAGES));
}

// Windowed, the host gives the engine a real-time source; the pump's default clock
// reads it (never the wall clock itself), so the time budget counts real time.
double gHostSeconds = 0;
TEST_F(MessageBusTest, ByDefaultThePumpMeasuresWithTheEnginesRealTimeSource) {
    // Starting far from zero shows that the pump counts from its own beginning, not from the
    // absolute time.
    gHostSeconds = 1000;
    engine.clock().realtimeSource = [] { return gHostSeconds; };
    int handled = 0;
    int key = 0;
    bus->Subscribe(MessageBusType::RequestUpdateShopItem, MessageHandler(&key, [&](const Message&) {
                       ++handled;
                       gHostSeconds += 0.010;
                   }));
    for (int i = 0; i < 5; ++i) MessageBus::Annouce(Message(MessageBusType::RequestUpdateShopItem));
    engine.RunFrames(1);
    EXPECT_EQ(handled, 2);  // 0 and 10 ms are below the budget when they begin, 20 ms is not
    EXPECT_DOUBLE_EQ(Time::realtimeNow(), gHostSeconds);
    engine.RunFrames(1);
    // Two more fit, at 0 and 10 ms of the new frame; the fifth message stays queued.
    EXPECT_EQ(handled, 4);
    engine.clock().realtimeSource = nullptr;
}

TEST_F(MessageBusTest, CarriesData) {
    int seen = 0;
    int key = 0;
    bus->Subscribe(MessageBusType::RequestUpdateShopItem, MessageHandler(&key, [&](const Message& m) {
                       // The pointer form of any_cast gives null for another type or no data
                       // instead of throwing, so seen would stay 0.
                       if (auto* v = std::any_cast<int>(&m.data)) seen = *v;
                   }));
    bus->SendMessage(Message(MessageBusType::RequestUpdateShopItem, 42), true);
    EXPECT_EQ(seen, 42);
}

// A plain test, as the fixture would call Initialize.
TEST(MessageBusInert, NothingIsPumpedBeforeInitialize) {
    Engine engine;
    MessageBus* bus = MessageBus::Instance();
    int calls = 0;
    int key = 0;
    bus->Subscribe(MessageBusType::RequestUpdateShopItem, MessageHandler(&key, [&](const Message&) { ++calls; }));
    MessageBus::Annouce(Message(MessageBusType::RequestUpdateShopItem));
    engine.RunFrames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(bus->isInit);
}

}  // namespace
}  // namespace reef
