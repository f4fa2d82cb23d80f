#include "app/ClickScript.h"

#include <algorithm>
#include <optional>

#include "app/NumberArgument.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widget.h"

namespace wk {
namespace {

constexpr int kScriptPointer = 90;  // a finger id no real touch uses
// Ten days of game time, the longest run --seconds allows.
constexpr double kMaxClickSeconds = 10 * 24 * 3600;

}  // namespace

ClickScript::ClickScript(std::vector<ClickStep> steps) : steps_(std::move(steps)) {
    // next_ walks the list once, so it must be in time order; the stable sort keeps steps with
    // equal times in the order given.
    std::stable_sort(steps_.begin(), steps_.end(), [](const ClickStep& a, const ClickStep& b) { return a.at < b.at; });
}

bool ClickScript::ParseStep(std::string_view text, ClickStep& out) {
    const std::size_t at = text.rfind('@');
    if (at == std::string_view::npos) return false;
    const std::string_view target = text.substr(0, at);
    if (target.empty() || target == "key:") return false;
    // The same strict reading as every other number of the command line: no "inf", no
    // "nan", no exponent, nothing negative, nothing past the longest run.
    const std::optional<double> seconds = ParseDecimalArgument(text.substr(at + 1), 0.0, kMaxClickSeconds);
    if (!seconds) return false;
    out.target = std::string(target);
    out.at = *seconds;
    return true;
}

void ClickScript::BeginFrame() {
    // A key is let go two frames after it went down, so the game sees one frame with it down
    // whichever order the systems latch input in.
    if (pendingKeyUp_ >= 0 && --keyUpFrames_ <= 0) {
        Input::FeedKey(static_cast<Key>(pendingKeyUp_), false);
        pendingKeyUp_ = -1;
    }
    elapsed_ += Time::unscaledDeltaTime();
    while (next_ < steps_.size() && steps_[next_].at <= elapsed_) Perform(steps_[next_++]);
}

void ClickScript::Perform(const ClickStep& step) {
    if (step.target.rfind("key:", 0) == 0) {
        const Key k = KeyFromName(step.target.substr(4));
        if (k == Key::None) {
            Log::Warning(Str() << "click script: no key named '" << step.target.substr(4) << "'");
            return;
        }
        Input::FeedKey(k, true);
        pendingKeyUp_ = static_cast<int>(k);
        // Counted down at the start of each later frame: 1 in the next, 0 in the one after, when
        // the key goes up.
        keyUpFrames_ = 2;
        return;
    }
    UISystem* ui = engine_ ? engine_->GetSystem<UISystem>() : nullptr;
    if (!ui) return;
    for (const auto& o : engine_->objects()) {
        if (!o->IsAlive() || !o->activeInHierarchy() || o->name() != step.target) continue;
        for (const auto& c : o->components()) {
            auto* w = dynamic_cast<Widget*>(c.get());
            if (!w || !w->isActiveAndEnabled()) continue;
            const UIRect& r = w->rect();
            const Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
            // The hit may be a child, such as a label on the button. If something else covers the
            // centre, the search goes on to further widgets and objects of that name.
            Widget* hit = ui->Raycast(centre);
            if (!hit || !(&hit->gameObject() == o.get() || hit->gameObject().transform().IsChildOf(o->transform())))
                continue;
            ui->PointerDown(kScriptPointer, centre);
            ui->PointerUp(kScriptPointer, centre);
            Log::Info(Str() << "click script: pressed " << step.target << " at " << elapsed_ << " s");
            return;
        }
    }
    Log::Warning(Str() << "click script: nothing named '" << step.target << "' can be pressed at " << elapsed_ << " s");
}

}  // namespace wk
