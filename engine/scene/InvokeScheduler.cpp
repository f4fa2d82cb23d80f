/*
 * Keeps delayed calls in a list and runs the due ones by due time, then by the order they were
 * added. Add and Drop maintain a counter on the owner that lets Cancel and IsPending return early,
 * so it must match the owner's live entries. While Run is calling out, Cancel and Clear only mark
 * entries, and Run erases them when it is done.
 */
#include "engine/scene/InvokeScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"

namespace wk {

void InvokeScheduler::Add(Behaviour* owner, std::string name, double due, float rate, std::function<void()> call) {
    auto e = std::make_unique<Entry>();
    e->owner = owner;
    e->ownerLife = owner ? owner->LifeToken() : std::weak_ptr<void>{};
    e->name = std::move(name);
    e->due = due;
    e->rate = rate;
    e->order = ++nextOrder_;
    e->call = std::move(call);
    if (owner) ++owner->pendingInvokes_;
    entries_.push_back(std::move(e));
}

// The cancelled check keeps one entry from lowering the owner's counter twice. An expired token
// means the owner is freed, so its counter is left alone.
void InvokeScheduler::Drop(Entry& e) {
    if (e.cancelled) return;
    e.cancelled = true;
    e.call = nullptr;
    if (e.owner && !e.ownerLife.expired()) --e.owner->pendingInvokes_;
}

void InvokeScheduler::Cancel(Behaviour* owner, std::string_view name) {
    if (owner && owner->pendingInvokes_ == 0) return;
    for (auto& e : entries_)
        if (e->owner == owner && (name.empty() || e->name == name)) Drop(*e);
    if (!running_) std::erase_if(entries_, [](const auto& e) { return e->cancelled; });
}

bool InvokeScheduler::IsPending(const Behaviour* owner, std::string_view name) const {
    if (owner && owner->pendingInvokes_ == 0) return false;
    for (auto& e : entries_)
        if (!e->cancelled && e->owner == owner && (name.empty() || e->name == name)) return true;
    return false;
}

void InvokeScheduler::Run(double now) {
    // These pointers survive a call that adds entries, because each Entry is its own allocation.
    // Calls added meanwhile wait for the next Run.
    std::vector<Entry*> due;
    for (auto& e : entries_)
        if (!e->cancelled && e->due <= now + 1e-9) due.push_back(e.get());
    if (due.empty()) return;
    std::sort(due.begin(), due.end(),
              [](const Entry* a, const Entry* b) { return a->due != b->due ? a->due < b->due : a->order < b->order; });
    running_ = true;
    // With rate 0.25, due 1.0 and now 1.5, the call runs three times and is left due at 1.75.
    for (Entry* e : due) {
        // A repeating call that fell behind (a long frame) catches up, within reason.
        for (int guard = 0; guard < 64 && !e->cancelled && e->due <= now + 1e-9; ++guard) {
            if (e->owner && (e->ownerLife.expired() || !e->owner->IsAlive())) {
                Drop(*e);
                break;
            }
            std::function<void()> call = e->call;  // the call may cancel itself
            if (e->rate > 0.0f)
                e->due += e->rate;
            else
                Drop(*e);
            if (call) call();
        }
    }
    running_ = false;
    std::erase_if(entries_, [](const auto& e) { return e->cancelled; });
}

void InvokeScheduler::Clear() {
    for (auto& e : entries_) Drop(*e);
    if (!running_) entries_.clear();
}

std::size_t InvokeScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->cancelled; }));
}

}  // namespace wk
