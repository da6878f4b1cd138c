/*
 * Keeps the last published screen and the queue of inputs under one mutex. version_ moves with
 * anything a waiting page should hear of: the screen, the busy flag, applied inputs, a stop;
 * screenVersion_ moves with the screen alone. Publish compares the new screen with the kept one
 * form by form and stamps each form with the version of its last change, which StateText uses to
 * send only what is new. changed_ wakes the threads waiting for a state, inputArrived_ the one
 * waiting for input.
 */
#include "StateBoard.h"
#include <algorithm>
#include <nlohmann/json.hpp>

void TStateBoard::Publish(TPublishedScreen screen, std::map<std::string, TServedFile> files) {
    {
        std::lock_guard lock(mutex_);
        // Replaced even when the screen turns out equal and the version stays.
        files_ = std::move(files);
        const uint64_t next = version_ + 1;
        bool changed = !published_ || screen.Forms.size() != forms_.size() || screen.Others != others_;
        std::vector<Form> forms;
        forms.reserve(screen.Forms.size());
        for (size_t i = 0; i < screen.Forms.size(); ++i) {
            auto& [name, text] = screen.Forms[i];
            auto kept =
                std::find_if(forms_.begin(), forms_.end(), [&](const Form& f) { return f.name == name; });
            const bool same = kept != forms_.end() && kept->text == text;
            // Also catches forms that only changed places. The index is in range: if the counts
            // differ, `changed` is already true and forms_[i] is not evaluated.
            changed = changed || !same || forms_[i].name != name;
            // At version 7, a form with a new text gets 8 while an equal one keeps, say, 5; a page
            // asking since 7 then gets only the first whole. This comes last because it moves the
            // name and text away.
            forms.push_back({std::move(name), std::move(text), same ? kept->changed : next});
        }
        // Inputs applied without changing the screen still make a new version (not a new screen):
        // the page learns that its screen is no longer behind them.
        const bool applied = applied_ != taken_;
        applied_ = taken_;
        if (!changed && !applied) return;
        version_ = next;
        if (changed) {
            forms_ = std::move(forms);
            others_ = std::move(screen.Others);
            published_ = true;
            ++screenVersion_;
        }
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
    // A stop goes before inputs still queued; those are not handed out.
    if (stopping_) return std::nullopt;
    std::string input = std::move(inputs_.front());
    inputs_.pop_front();
    // Inputs leave in the order they came, so this count equals the ticket of the input just
    // taken.
    ++taken_;
    return input;
}

std::string TStateBoard::StateText(uint64_t since) const {
    if (since > version_) since = 0; // a page of another run of the program
    std::string text =
        "{\"version\":" + std::to_string(version_) + ",\"screenVersion\":" + std::to_string(screenVersion_) +
        ",\"applied\":" + std::to_string(applied_) + ",\"busy\":" + (busy_ ? "true" : "false") +
        ",\"stopping\":" + (stopping_ ? "true" : "false") + ",\"screen\":";
    if (!published_) return text + "null}";
    text += "{\"forms\":[";
    for (size_t i = 0; i < forms_.size(); ++i) {
        const Form& f = forms_[i];
        if (i) text += ',';
        const std::string changed = "\"changed\":" + std::to_string(f.changed);
        if (since && f.changed <= since) {
            text += "{\"name\":" + nlohmann::json(f.name).dump() + "," + changed + ",\"unchanged\":true}";
        } else {
            text += "{" + changed;
            // Splices the form's members in after "changed" by cutting its outer braces:
            // {"name":"A"} becomes {"changed":8,"name":"A"}. An empty object adds nothing, which
            // avoids a stray comma.
            if (f.text.size() > 2) text += "," + f.text.substr(1, f.text.size() - 2);
            text += "}";
        }
    }
    text += "]";
    if (others_.size() > 2) text += "," + others_.substr(1, others_.size() - 2);
    return text + "}}";
}

std::string TStateBoard::WaitForState(uint64_t since, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // Tests for a different version, not a higher one, so a page holding a number from another run
    // is answered at once.
    changed_.wait_for(lock, timeout, [&] { return stopping_ || version_ != since; });
    return StateText(since);
}

uint64_t TStateBoard::PushInput(std::string inputJson) {
    uint64_t ticket = 0;
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || inputs_.size() >= kMaxQueuedInputs) return 0;
        inputs_.push_back(std::move(inputJson));
        ticket = ++pushed_;
    }
    inputArrived_.notify_one();
    return ticket;
}

std::optional<TServedFile> TStateBoard::File(const std::string& id) const {
    std::lock_guard lock(mutex_);
    auto it = files_.find(id);
    if (it == files_.end()) return std::nullopt;
    // A copy whose shared pointer keeps the bytes alive after a later Publish replaces the table.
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
