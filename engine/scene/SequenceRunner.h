// SequenceRunner: resumes the timed sequences of behaviours when their waits are over.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Sequence.h"

namespace wk {

class Behaviour;

class SequenceRunner {
public:
    ~SequenceRunner();
    // Runs the sequence up to its first wait; returns 0 when it already finished.
    std::uint64_t Start(Behaviour* owner, Sequence sequence);
    void Stop(std::uint64_t id);
    void StopAllOf(const Behaviour* owner);
    void StopAll();
    bool IsRunning(std::uint64_t id) const;
    // Resumes every sequence whose wait is over (called once per frame after Update).
    void Tick();
    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::uint64_t id;
        Behaviour* owner;
        Sequence::Handle root;
        bool stopRequested = false;
        bool running = false;
    };
    bool Run(Sequence::Handle h);
    bool Settle(Sequence::Handle h);
    bool Advance(Sequence::Handle h);
    // Runs one slice of an entry guarded against being stopped from inside.
    template <typename F>
    void Guarded(Entry& e, F&& slice);
    void Finish(Entry& e);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 0;
    int ticking_ = 0;
};

}  // namespace wk
