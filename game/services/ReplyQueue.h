// ReplyQueue: the answers a local service owes, each due after its own delay of real time.
// The stand-ins of the outside services keep their requests in a list and queue the index
// of each one that will be answered; Tick hands over the indices that fell due, in the
// order they were asked, and forgets them before any answer runs (an answer may ask anew).
#pragma once

#include <cstddef>
#include <vector>

namespace wk {

class ReplyQueue {
public:
    void Add(std::size_t request, float seconds) { pending_.push_back(Pending{request, seconds}); }

    // Advances every owed answer by `seconds`; calls answer(request) for those now due.
    template <typename Answer>
    void Tick(float seconds, Answer&& answer) {
        std::vector<std::size_t> due;
        for (Pending& p : pending_) {
            p.remaining -= seconds;
            if (p.remaining <= 0.0f) due.push_back(p.request);
        }
        std::erase_if(pending_, [](const Pending& p) { return p.remaining <= 0.0f; });
        for (std::size_t r : due) answer(r);
    }

    int Count() const { return static_cast<int>(pending_.size()); }
    void Clear() { pending_.clear(); }

private:
    struct Pending {
        std::size_t request = 0;
        float remaining = 0.0f;
    };
    std::vector<Pending> pending_;
};

}  // namespace wk
