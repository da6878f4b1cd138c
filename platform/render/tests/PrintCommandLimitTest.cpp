#include "render/PrintCommand.h"
#include "rtl/Exceptions.h"
#include <fcntl.h>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {
// A pipe whose write end the commands inherit as descriptor Fd(): what they write there, the test
// reads; end of file once every process holding it has ended.
class InheritedPipe {
  public:
    InheritedPipe() {
        EXPECT_EQ(::pipe(fds_), 0);
        ::fcntl(fds_[0], F_SETFD, FD_CLOEXEC);
    }
    ~InheritedPipe() {
        CloseWriteEnd();
        ::close(fds_[0]);
    }
    std::string Fd() const { return std::to_string(fds_[1]); }
    void CloseWriteEnd() {
        if (fds_[1] >= 0) ::close(fds_[1]);
        fds_[1] = -1;
    }
    // Everything up to end of file.
    std::string ReadAll() {
        std::string text;
        char buffer[256];
        for (ssize_t n; (n = ::read(fds_[0], buffer, sizeof buffer)) != 0;)
            if (n > 0) text.append(buffer, size_t(n));
        return text;
    }
    std::string ReadLine() {
        std::string line;
        for (char c; ::read(fds_[0], &c, 1) == 1 && c != '\n';)
            line += c;
        return line;
    }

  private:
    int fds_[2] = {-1, -1};
};

std::string FailureOf(const std::vector<std::string>& argv, std::string_view data) {
    try {
        RunPrintCommand(argv, data);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "no failure";
}

class PrintCommandLimit : public ::testing::Test {
  protected:
    void TearDown() override {
        SetPrintCommandTimeLimit(kDefaultPrintCommandTimeLimit);
        ResumePrintCommands();
    }
};
} // namespace

TEST_F(PrintCommandLimit, ACommandThatDoesNotEndIsEndedWithEverythingItStartedAtTheTimeLimit) {
    EXPECT_EQ(PrintCommandTimeLimit(), std::chrono::seconds(60));
    EXPECT_THROW(SetPrintCommandTimeLimit(std::chrono::milliseconds(0)), Exception);
    SetPrintCommandTimeLimit(std::chrono::milliseconds(300));
    // Waiting for its end, and waiting to hand it bytes it never reads (more than a pipe holds).
    for (const std::string& data : {std::string("x"), std::string(4 << 20, 'x')}) {
        InheritedPipe pipe;
        const std::string fd = pipe.Fd();
        EXPECT_EQ(FailureOf({"sh", "-c", "sleep 1000 >&" + fd + " & exec sleep 1000 >&" + fd}, data),
                  "The print command \"sh\" did not end within 300 ms and was ended");
        pipe.CloseWriteEnd();
        EXPECT_EQ(pipe.ReadAll(), ""); // end of file: the background sleep is gone as well
    }
    // Within the limit nothing changes.
    EXPECT_EQ(FailureOf({"dd", "of=/dev/null", "status=none"}, "bytes"), "no failure");
    SetPrintCommandTimeLimit(std::chrono::seconds(1));
    EXPECT_EQ(FailureOf({"sleep", "1000"}, ""),
              "The print command \"sleep\" did not end within 1 s and was ended");
}

TEST_F(PrintCommandLimit, AStopEndsTheRunningCommandAndRefusesNewOnesUntilResumed) {
    InheritedPipe pipe;
    std::string failure;
    std::thread printing([&] {
        failure = FailureOf({"sh", "-c", "echo started >&" + pipe.Fd() + "; exec sleep 1000"}, "data");
    });
    EXPECT_EQ(pipe.ReadLine(), "started");
    StopPrintCommands(); // as the host's signal thread does
    printing.join();
    EXPECT_EQ(failure, "The print command \"sh\" was ended: the program is stopping");
    EXPECT_EQ(FailureOf({"true"}, ""), "The print command \"true\" was not started: the program is stopping");
    ResumePrintCommands();
    EXPECT_EQ(FailureOf({"true"}, ""), "no failure");
}
