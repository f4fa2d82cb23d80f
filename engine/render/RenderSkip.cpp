/*
 * Turns a comma-separated list of pass names into a set of flags, and back into text for the log.
 * One table pairs each name with its flag, and parsing, testing and describing all walk it, so a
 * new pass needs a field and a table row to work everywhere. The environment variable is read on
 * the first request and the result is shared from then on.
 */
#include "engine/render/RenderSkip.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace wk {
namespace {

// A name with a pointer to the member it switches, so loops can reach the flag in whichever
// RenderSkip they are given.
struct Named {
    const char* name;
    bool RenderSkip::*flag;
};

constexpr Named kPasses[] = {
    {"shadows", &RenderSkip::shadows},     {"sky", &RenderSkip::sky},
    {"terrain", &RenderSkip::terrain},     {"water", &RenderSkip::water},
    {"lava", &RenderSkip::lava},           {"batch", &RenderSkip::batch},
    {"instanced", &RenderSkip::instanced}, {"particles", &RenderSkip::particles},
    {"edges", &RenderSkip::edges},         {"upscale", &RenderSkip::upscale},
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

// Takes one word per turn and moves past its comma. " shadows, ,sky" sets shadows, passes over the
// blank word and sets sky. Words add up, so "all,upscale" sets the copy's flag as well.
RenderSkip RenderSkip::Parse(std::string_view list) {
    RenderSkip out;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view word = Trim(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        if (word.empty()) continue;
        if (word == "all") {
            for (const Named& p : kPasses)
                if (p.flag != &RenderSkip::upscale) out.*p.flag = true;
            continue;
        }
        bool known = false;
        for (const Named& p : kPasses) {
            if (word == p.name) {
                out.*p.flag = true;
                known = true;
            }
        }
        if (!known) Log::Warning(Str() << "WK_RENDER_SKIP: no pass is called \"" << std::string(word) << "\"; ignored");
    }
    return out;
}

const RenderSkip& RenderSkip::FromEnvironment() {
    static const RenderSkip skip = [] {
        const char* env = std::getenv("WK_RENDER_SKIP");
        RenderSkip s = env ? Parse(env) : RenderSkip{};
        if (s.any()) Log::Info(Str() << "renderer: leaving out " << s.Describe());
        return s;
    }();
    return skip;
}

bool RenderSkip::any() const {
    for (const Named& p : kPasses)
        if (this->*p.flag) return true;
    return false;
}

// Names come out in table order, not the order they were given in, and Parse accepts the result.
std::string RenderSkip::Describe() const {
    std::string out;
    for (const Named& p : kPasses) {
        if (!(this->*p.flag)) continue;
        if (!out.empty()) out += ",";
        out += p.name;
    }
    return out;
}

}  // namespace wk
