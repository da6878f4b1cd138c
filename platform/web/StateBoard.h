#pragma once
// Where the forms' thread and the HTTP threads meet, and the only thing they share. The forms'
// thread publishes what the screen shows (a JSON text and the files it names: pictures, a PDF) and
// takes the user's input from a bounded queue; the HTTP threads read the published copy, wait for
// the next one, and queue input. Nothing here points at a form.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TServedFile {
    std::string ContentType;
    std::shared_ptr<const std::string> Bytes;
    std::string DownloadName; // empty: shown inline
};

// A screen as the forms' thread publishes it: each shown form's JSON object by its name, bottom to
// top, and the screen's other members (the box being asked, the hourglass, the notice) as one JSON
// object.
struct TPublishedScreen {
    std::vector<std::pair<std::string, std::string>> Forms;
    std::string Others = "{}";
};

class TStateBoard {
  public:
    static constexpr size_t kMaxQueuedInputs = 256;

    // Forms' thread: a new screen (ignored when equal to the last) and the files it names by id.
    // Each form keeps the version at which its text last changed. Every input taken so far has been
    // applied to it.
    void Publish(TPublishedScreen screen, std::map<std::string, TServedFile> files);
    // Forms' thread: whether it is working on an input (the page shows the hourglass).
    void SetBusy(bool busy);
    // Forms' thread: the next input (a JSON text); nullopt once a stop was asked for.
    std::optional<std::string> WaitForInput();

    // HTTP threads: {"version":N,"screenVersion":S,"applied":T,"busy":B,"stopping":B,"screen":{...}}
    // (T: the ticket of the last input applied to that screen) as soon as
    // the version is not `since`, or after `timeout` with the current state. The page redraws when S
    // changes. The screen holds the changes since `since`: a form unchanged since then comes as
    // {"name":F,"changed":C,"unchanged":true}, the others whole with their "changed" version; since
    // 0 (or a version this board never gave) gets every form whole.
    std::string WaitForState(uint64_t since, std::chrono::milliseconds timeout);
    // HTTP threads: the input's ticket (1, 2, ... in the order taken), or 0 when the queue is full or
    // the board is stopping. A page compares its last ticket with a state's "applied" to tell a
    // screen made before its own last input.
    uint64_t PushInput(std::string inputJson);
    std::optional<TServedFile> File(const std::string& id) const;

    // Any thread: wakes every waiter; input is no longer taken.
    void RequestStop();
    bool Stopping() const;
    uint64_t Version() const;

  private:
    std::string StateText(uint64_t since) const; // under the lock
    struct Form {
        std::string name, text;
        uint64_t changed = 0;
    };
    mutable std::mutex mutex_;
    std::condition_variable changed_, inputArrived_;
    uint64_t version_ = 1;       // a page asking since 0 gets the state at once
    uint64_t screenVersion_ = 0; // changes with the screen only, not with the busy flag
    bool busy_ = true;
    bool stopping_ = false;
    bool published_ = false;
    std::vector<Form> forms_;
    std::string others_ = "{}";
    std::map<std::string, TServedFile> files_;
    std::deque<std::string> inputs_;
    uint64_t pushed_ = 0, taken_ = 0, applied_ = 0;
};
