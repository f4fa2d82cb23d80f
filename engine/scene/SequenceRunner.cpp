/*
 * Drives timed coroutines in slices, from one wait to the next. Start takes over a frame, files it
 * as an entry and runs it to its first wait; Tick later offers a further slice to the entries
 * filed before the pass. Advance goes down to the innermost awaited child and Settle resumes
 * parents whose children finished, so a whole chain shares one entry. A stop destroys the chain,
 * or waits for the slice to return when it comes from inside.
 */
#include "engine/scene/SequenceRunner.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"

namespace wk {
namespace {

// The child handle is read before destroy(), because the promise holding it goes away with the
// frame.
void DestroyChain(Sequence::Handle h) {
    while (h) {
        Sequence::Handle child = h.promise().child;
        h.promise().child = {};
        h.destroy();
        h = child;
    }
}

bool Due(const Sequence::promise_type& p) {
    const TimeState& t = Time::S();
    switch (p.wait) {
        case Sequence::WaitKind::None: return true;
        // The slack ends a wait on the frame where rounding leaves the time a hair short of
        // resumeAt.
        case Sequence::WaitKind::GameTime: return t.time >= p.resumeAt - 1e-9;
        case Sequence::WaitKind::RealTime: return t.realtime >= p.resumeAt - 1e-9;
        case Sequence::WaitKind::Frame: return t.frameCount >= p.resumeFrame;
        case Sequence::WaitKind::Until: return !p.until || p.until();
        case Sequence::WaitKind::Child: return false;
    }
    return true;
}

void ReportError(Sequence::Handle h) {
    if (!h.promise().error) return;
    try {
        std::rethrow_exception(h.promise().error);
    } catch (const std::exception& e) {
        Log::Error(Str() << "a timed sequence stopped on an exception: " << e.what());
    } catch (...) {
        Log::Error("a timed sequence stopped on an unknown exception");
    }
    // Cleared so an error is logged once; the sequence then counts as finished, and an awaiting
    // parent carries on.
    h.promise().error = nullptr;
}

}  // namespace

SequenceRunner::~SequenceRunner() { StopAll(); }

bool SequenceRunner::Run(Sequence::Handle h) {
    h.promise().wait = Sequence::WaitKind::None;
    h.resume();
    return Settle(h);
}

// After a resume, starts a nested sequence that was just awaited, and carries on with
// the parent when that child finishes at once.
bool SequenceRunner::Settle(Sequence::Handle h) {
    // Loops because a resumed parent may await again at once: two children that finish in their
    // first slice both run within one call.
    for (;;) {
        if (h.done()) {
            ReportError(h);
            return true;
        }
        auto& p = h.promise();
        if (p.wait != Sequence::WaitKind::Child) return false;
        if (!p.child) {  // awaited an empty Sequence
            p.wait = Sequence::WaitKind::None;
            h.resume();
            continue;
        }
        if (!p.child.promise().error && p.child.promise().wait != Sequence::WaitKind::None) return false;
        // A child that has never run has wait None: run its first slice now.
        if (!p.child.done() && p.child.promise().wait == Sequence::WaitKind::None && !Run(p.child)) {
            return false;
        }
        DestroyChain(p.child);
        p.child = {};
        p.wait = Sequence::WaitKind::None;
        h.resume();
    }
}

bool SequenceRunner::Advance(Sequence::Handle h) {
    auto& p = h.promise();
    // The wait tested is that of the innermost sequence; when it ends, the parent resumes in the
    // same tick.
    if (p.wait == Sequence::WaitKind::Child && p.child) {
        if (!Advance(p.child)) return false;
        DestroyChain(p.child);
        p.child = {};
        p.wait = Sequence::WaitKind::None;
        h.resume();
        return Settle(h);
    }
    if (!Due(p)) return false;
    return Run(h);
}

// A frame must not be destroyed while it executes, so the running flag turns a stop from inside
// into stopRequested, honoured here after the slice. The reference survives entries_ growing
// meanwhile, since entries live behind unique_ptr.
template <typename F>
void SequenceRunner::Guarded(Entry& e, F&& slice) {
    e.running = true;
    const bool done = slice();
    e.running = false;
    if (done || e.stopRequested) Finish(e);
}

void SequenceRunner::Finish(Entry& e) {
    // A null root marks a finished entry, so a second call does not count down again.
    if (!e.root) return;
    DestroyChain(e.root);
    e.root = {};
    if (e.owner) --e.owner->runningSequences_;
}

std::uint64_t SequenceRunner::Start(Behaviour* owner, Sequence sequence) {
    Sequence::Handle h = sequence.Release();
    if (!h) return 0;
    auto entry = std::make_unique<Entry>(Entry{++nextId_, owner, h});
    Entry& e = *entry;
    if (owner) ++owner->runningSequences_;
    entries_.push_back(std::move(entry));
    Guarded(e, [&] { return Run(h); });
    // Read before Compact, which may free the entry.
    const std::uint64_t id = e.root ? e.id : 0;
    if (ticking_ == 0) Compact();
    return id;
}

void SequenceRunner::Stop(std::uint64_t id) {
    for (auto& e : entries_) {
        if (e->id != id || !e->root) continue;
        if (e->running)
            e->stopRequested = true;
        else
            Finish(*e);
    }
    if (ticking_ == 0) Compact();
}

void SequenceRunner::StopAllOf(const Behaviour* owner) {
    // A null owner gets past this test and stops the sequences started without one.
    if (owner && owner->runningSequences_ == 0) return;
    for (auto& e : entries_) {
        if (e->owner != owner || !e->root) continue;
        if (e->running)
            e->stopRequested = true;
        else
            Finish(*e);
    }
    if (ticking_ == 0) Compact();
}

void SequenceRunner::StopAll() {
    for (auto& e : entries_) {
        if (!e->root) continue;
        if (e->running)
            e->stopRequested = true;
        else
            Finish(*e);
    }
    if (ticking_ == 0) Compact();
}

bool SequenceRunner::IsRunning(std::uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id) return e->root && !e->stopRequested;
    return false;
}

void SequenceRunner::Tick() {
    // While this is above zero, Start and the stop calls leave finished entries in place, so the
    // indices below stay valid.
    ++ticking_;
    // Sequences started during this pass wait for the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (!e.root || e.running) continue;
        Guarded(e, [&] { return Advance(e.root); });
    }
    --ticking_;
    Compact();
}

void SequenceRunner::Compact() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->root; });
}

}  // namespace wk
