// Contract registrations deferred by a library's load step: run once, in order, at the first read
// from whichever thread; never when cancelled.
#include "soap/Registry.h"
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {
std::vector<std::string> ran;
const TEnumInfo FirstEnum{"TDeferredFirst", {"Um", "Dois"}};
const TEnumInfo SecondEnum{"TDeferredSecond", {"Tres"}};
const TEnumInfo CancelledEnum{"TDeferredCancelled", {"Quatro"}};

void RegisterFirst() {
    ran.push_back("first");
    RemClassRegistry().RegisterXSInfo(FirstEnum, "urn:deferred", "First");
}
void RegisterSecond() {
    ran.push_back("second");
    // A registration may read what is registered so far without running itself again.
    EXPECT_NE(RemClassRegistry().FindByXmlName("urn:deferred", "First"), nullptr);
    RemClassRegistry().RegisterXSInfo(SecondEnum, "urn:deferred", "Second");
}
void RegisterCancelled() {
    ran.push_back("cancelled");
    RemClassRegistry().RegisterXSInfo(CancelledEnum, "urn:deferred", "Cancelled");
}
} // namespace

TEST(DeferredRegistrationTest, RunOnceInOrderAtTheFirstReadOnAnyThread) {
    DeferRegistrations(&RegisterFirst);
    DeferRegistrations(&RegisterCancelled);
    DeferRegistrations(&RegisterSecond);
    CancelDeferredRegistrations(&RegisterCancelled);
    EXPECT_TRUE(ran.empty()) << "nothing runs before a registry is read";

    // Two threads read at once; neither sees the registry before the registrations are done.
    const TXSEntry* seen[2] = {nullptr, nullptr};
    std::thread a([&] { seen[0] = RemClassRegistry().FindByXmlName("urn:deferred", "Second"); });
    std::thread b([&] { seen[1] = RemClassRegistry().Find(&FirstEnum); });
    a.join();
    b.join();
    EXPECT_NE(seen[0], nullptr);
    EXPECT_NE(seen[1], nullptr);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));

    RemClassRegistry().Entries();
    InvRegistry().Interfaces();
    EXPECT_EQ(ran.size(), 2u) << "they run once";
    EXPECT_EQ(RemClassRegistry().FindByXmlName("urn:deferred", "Cancelled"), nullptr);
}
