/*
 * Plays one named clip at a time on a clock that runs on without wrapping; time() folds it into
 * the clip only when asked. Enabling registers the component with the engine's AnimationSystem,
 * which calls Advance to move the clock, send passed events to the game object and end a finished
 * Once clip. The playing clip is held as an index into the clip list, with -1 for stopped.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace wk {
namespace {
const std::string kNone;
}

// The system keeps a raw pointer to each registered animation, so one freed while registered would
// leave that pointer dangling.
Animation::~Animation() { assert(system_ == nullptr && "an animation is freed only after OnDisable"); }

void Animation::OnEnable() {
    if (AnimationSystem* s = engine().GetSystem<AnimationSystem>()) {
        s->Register(this);
    } else {
        AnimationSystem::ReportMissing();
    }
}

void Animation::OnDisable() {
    if (system_) system_->Unregister(this);
}

void Animation::Start() {
    // A clip that code started before Start runs is left alone; the default fills in only when
    // nothing plays.
    if (playAutomatically_ && !clips_.empty() && playing_ < 0) Play();
}

void Animation::AddClip(AnimationClip clip) {
    // Written as a negation so that NaN is caught too. Advance and time() divide by the length, so
    // it must stay above 0.
    if (!(clip.length > 0.0f)) {
        Log::Warning(Str() << "animation clip '" << clip.name << "' needs a length above 0 seconds; using 1");
        clip.length = 1.0f;
    }
    // Events fire in list order within a cycle, so sorting makes that time order; equal times keep
    // the order they were given in.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    if (int i = Find(clip.name); i >= 0) {
        // Replacing in place keeps the slot number, so playing_ still refers to the clip of this
        // name.
        clips_[static_cast<std::size_t>(i)] = std::move(clip);
        return;
    }
    clips_.push_back(std::move(clip));
}

int Animation::Find(std::string_view name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    const int i = Find(name);
    return i < 0 ? nullptr : &clips_[static_cast<std::size_t>(i)];
}

bool Animation::Play() {
    if (clips_.empty()) {
        Log::Warning("Animation.Play(): no clips; add one with AddClip first");
        return false;
    }
    return Play(clips_.front().name);
}

bool Animation::Play(std::string_view clipName) {
    const int i = Find(clipName);
    if (i < 0) {
        Log::Warning(Str() << "Animation.Play('" << clipName << "'): no such clip; add it with AddClip first");
        return false;
    }
    playing_ = i;
    elapsed_ = 0.0;
    // Makes the next Advance include its starting point, so an event at 0 seconds fires.
    advanced_ = false;
    return true;
}

void Animation::Stop() {
    playing_ = -1;
    elapsed_ = 0.0;
}

void Animation::Stop(std::string_view clipName) {
    if (IsPlaying(clipName)) Stop();
}

bool Animation::IsPlaying(std::string_view clipName) const {
    return playing_ >= 0 && clips_[static_cast<std::size_t>(playing_)].name == clipName;
}

const std::string& Animation::clipName() const {
    return playing_ >= 0 ? clips_[static_cast<std::size_t>(playing_)].name : kNone;
}

float Animation::time() const {
    if (playing_ < 0) return 0.0f;
    const AnimationClip& c = clips_[static_cast<std::size_t>(playing_)];
    const double len = c.length;
    switch (c.wrapMode) {
        case WrapMode::Once:
        case WrapMode::ClampForever: return static_cast<float>(std::min(elapsed_, len));
        case WrapMode::Loop: return static_cast<float>(std::fmod(elapsed_, len));
        case WrapMode::PingPong: {
            // One round trip is twice the length: with length 2, elapsed 3 is on the way back and
            // gives 4 - 3 = 1.
            const double t = std::fmod(elapsed_, 2.0 * len);
            return static_cast<float>(t <= len ? t : 2.0 * len - t);
        }
    }
    return 0.0f;
}

void Animation::SetTime(float seconds) {
    if (playing_ >= 0) elapsed_ = std::max(0.0f, seconds);
}

void Animation::Advance(float dt) {
    if (playing_ < 0 || !(dt > 0.0f)) return;
    const AnimationClip& c = clips_[static_cast<std::size_t>(playing_)];
    const double from = elapsed_;
    elapsed_ += static_cast<double>(dt) * speed_;
    const bool includeFrom = !advanced_;
    advanced_ = true;
    if (c.wrapMode != WrapMode::PingPong && !c.events.empty()) {
        const int clip = playing_;
        // Times are passed in clip lengths. For a 2 second loop, going from 3.5 to 4.5 is the
        // window 1.75 to 2.25, so an event at 0.5 seconds fires at 2.25.
        const bool still = ForEachPassedEvent(c.events, c.length, from / c.length, elapsed_ / c.length, includeFrom,
                                              c.wrapMode == WrapMode::Loop, [&](const AnimationEvent& e) {
                                                  gameObject().SendMessage(e.name, e.argument);
                                                  return playing_ == clip && IsAlive() && isActiveAndEnabled();
                                              });
        if (!still) return;
    }
    // Comes after the events so that one placed at the very end still fires before the clip
    // rewinds.
    if (c.wrapMode == WrapMode::Once && elapsed_ >= c.length) Stop();
}

}  // namespace wk
