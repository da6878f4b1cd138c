#include "StateBoard.h"

void TStateBoard::Publish(std::string screenJson, std::map<std::string, TServedFile> files) {
    {
        std::lock_guard lock(mutex_);
        files_ = std::move(files);
        if (screenJson == screen_) return;
        screen_ = std::move(screenJson);
        ++version_;
        ++screenVersion_;
    }
    changed_.notify_all();
}

void TStateBoard::SetBusy(bool busy) {
    {
        std::lock_guard lock(mutex_);
        if (busy_ == busy) return;
        busy_ = busy;
        ++version_;
    }
    changed_.notify_all();
}

std::optional<std::string> TStateBoard::WaitForInput() {
    std::unique_lock lock(mutex_);
    inputArrived_.wait(lock, [this] { return stopping_ || !inputs_.empty(); });
    if (stopping_) return std::nullopt;
    std::string input = std::move(inputs_.front());
    inputs_.pop_front();
    return input;
}

std::string TStateBoard::StateText() const {
    return "{\"version\":" + std::to_string(version_) +
           ",\"screenVersion\":" + std::to_string(screenVersion_) +
           ",\"busy\":" + (busy_ ? "true" : "false") + ",\"stopping\":" + (stopping_ ? "true" : "false") +
           ",\"screen\":" + screen_ + "}";
}

std::string TStateBoard::WaitForState(uint64_t since, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, timeout, [&] { return stopping_ || version_ != since; });
    return StateText();
}

bool TStateBoard::PushInput(std::string inputJson) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || inputs_.size() >= kMaxQueuedInputs) return false;
        inputs_.push_back(std::move(inputJson));
    }
    inputArrived_.notify_one();
    return true;
}

std::optional<TServedFile> TStateBoard::File(const std::string& id) const {
    std::lock_guard lock(mutex_);
    auto it = files_.find(id);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

void TStateBoard::RequestStop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        ++version_;
    }
    changed_.notify_all();
    inputArrived_.notify_all();
}

bool TStateBoard::Stopping() const {
    std::lock_guard lock(mutex_);
    return stopping_;
}

uint64_t TStateBoard::Version() const {
    std::lock_guard lock(mutex_);
    return version_;
}
