// SIGTERM to karvo-host serve while the screens wait for a print command.
#include "host/app/StopSignals.h"
#include "render/PrintCommand.h"
#include "rtl/Exceptions.h"
#include <gtest/gtest.h>
#include <unistd.h>

TEST(StopSignals, SigtermEndsTheRunningPrintCommandBeforeAskingToStop) {
    int started[2];
    ASSERT_EQ(::pipe(started), 0); // the command inherits the write end and says when it runs
    bool stopAsked = false;
    std::string failure;
    {
        StopSignals signals([&] { stopAsked = true; });
        std::thread printing([&] {
            try {
                RunPrintCommand({"sh", "-c", "echo >&" + std::to_string(started[1]) + "; exec sleep 1000"},
                                "pdf");
            } catch (const Exception& e) {
                failure = e.Message();
            }
        });
        char c;
        EXPECT_EQ(::read(started[0], &c, 1), 1);
        ::kill(::getpid(), SIGTERM);
        printing.join(); // without the stop, it would wait out the time limit
    }
    ::close(started[0]);
    ::close(started[1]);
    ResumePrintCommands();
    EXPECT_EQ(failure, "The print command \"sh\" was ended: the program is stopping");
    EXPECT_TRUE(stopAsked);
}
