// InvokeScheduler: the engine's delayed calls by name. Entries belong to a behaviour and
// are dropped with it; due calls run after Update in order of due time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wk {

class Behaviour;

class InvokeScheduler {
public:
    void Add(Behaviour* owner, std::string name, double due, float rate, std::function<void()> call);
    void Cancel(Behaviour* owner, std::string_view name);  // empty name: all of the owner's
    bool IsPending(const Behaviour* owner, std::string_view name) const;
    // Runs every call due at or before `now` (game time).
    void Run(double now);
    void Clear();
    std::size_t Count() const;

private:
    struct Entry {
        Behaviour* owner;
        std::weak_ptr<void> ownerLife;
        std::string name;
        double due;
        float rate;  // <= 0: once
        std::uint64_t order;
        std::function<void()> call;
        bool cancelled = false;
    };
    void Drop(Entry& e);
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextOrder_ = 0;
    bool running_ = false;
};

}  // namespace wk
