/*
 * Turns a list of local points into a world-space polyline with running lengths, so that a
 * distance along the route can be converted into a position or a direction. Queries go through
 * TableFor, which keeps one cached table for straight and one for smooth paths and rebuilds a
 * table only when its recorded versions no longer match. Locate then finds the segment that holds
 * the distance. Each change to the points or to the closed flag must therefore raise
 * pointsVersion_, or queries would go on using old samples.
 */
#include "engine/tween/WaypointPath.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace wk {
namespace {

constexpr int kSamplesPerSegment = 16;  // curve subdivision; plenty for camera flights

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents, which is why the curve
// passes through the waypoints.
Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

}  // namespace

WaypointPath::WaypointPath(std::vector<Vec3> localPoints, bool closed)
    : points_(std::move(localPoints)), closed_(closed) {}

void WaypointPath::SetPoints(std::vector<Vec3> localPoints) {
    points_ = std::move(localPoints);
    ++pointsVersion_;
}

void WaypointPath::AddPoint(const Vec3& localPoint) {
    points_.push_back(localPoint);
    ++pointsVersion_;
}

// Copies the positions as they are now; children moved later have no effect until this is called
// again.
void WaypointPath::UseChildrenAsPoints() {
    std::vector<Vec3> pts;
    for (Transform* c : transform().children()) pts.push_back(c->localPosition());
    SetPoints(std::move(pts));
}

void WaypointPath::SetClosed(bool c) {
    closed_ = c;
    // Closing adds a segment from the last point to the first, so the cached tables are out of
    // date although the points are the same.
    ++pointsVersion_;
}

Vec3 WaypointPath::WorldPoint(int index) const {
    if (index < 0 || index >= pointCount()) return transform().position();
    return transform().TransformPoint(points_[static_cast<std::size_t>(index)]);
}

// The returned reference points into the cache and its contents change at the next rebuild. Tables
// start with versions of all ones while pointsVersion_ starts at 0, so the first query builds.
const WaypointPath::Table& WaypointPath::TableFor(bool smooth) const {
    Table& t = tables_[smooth ? 1 : 0];
    const std::uint64_t tv = transform().version();
    if (t.transformVersion == tv && t.pointsVersion == pointsVersion_) return t;
    t.transformVersion = tv;
    t.pointsVersion = pointsVersion_;
    t.samples.clear();
    t.lengths.clear();

    const int n = pointCount();
    std::vector<Vec3> w(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) w[static_cast<std::size_t>(i)] = WorldPoint(i);
    if (n >= 2) {
        const int segments = closed_ ? n : n - 1;
        auto at = [&](int i) -> Vec3 {
            // The double modulo brings negative indices into range: with n = 4, index -1 becomes
            // 3.
            if (closed_) return w[static_cast<std::size_t>(((i % n) + n) % n)];
            // Past the ends, mirror the neighbour so the curve leaves the end point straight.
            if (i < 0) return 2.0f * w[0] - w[1];
            if (i >= n) return 2.0f * w[static_cast<std::size_t>(n - 1)] - w[static_cast<std::size_t>(n - 2)];
            return w[static_cast<std::size_t>(i)];
        };
        // Only the first sample is pushed here; each segment then adds its end, so joints are not
        // doubled. Three open points give 3 straight samples or 1 + 2 * 16 = 33 smooth ones.
        t.samples.push_back(w[0]);
        for (int s = 0; s < segments; ++s) {
            if (!smooth) {
                t.samples.push_back(at(s + 1));
                continue;
            }
            for (int k = 1; k <= kSamplesPerSegment; ++k) {
                const float f = static_cast<float>(k) / kSamplesPerSegment;
                // The last sample is the waypoint itself, exactly.
                t.samples.push_back(k == kSamplesPerSegment ? at(s + 1)
                                                            : CatmullRom(at(s - 1), at(s), at(s + 1), at(s + 2), f));
            }
        }
    } else if (n == 1) {
        t.samples.push_back(w[0]);
    }
    float run = 0.0f;
    for (std::size_t i = 0; i < t.samples.size(); ++i) {
        if (i > 0) run += glm::length(t.samples[i] - t.samples[i - 1]);
        t.lengths.push_back(run);
    }
    return t;
}

float WaypointPath::Length(bool smooth) const {
    const Table& t = TableFor(smooth);
    return t.lengths.empty() ? 0.0f : t.lengths.back();
}

// Needs at least two samples; callers handle shorter tables first. With lengths 0, 4, 10, distance
// 7 gives segment 1 and f = (7 - 4) / 6 = 0.5. On a closed path of length 10, distance -3 wraps to
// 7 first.
void WaypointPath::Locate(const Table& t, float distance, std::size_t& segment, float& f) const {
    const float total = t.lengths.back();
    if (closed_ && total > 0.0f) {
        distance = std::fmod(distance, total);
        if (distance < 0.0f) distance += total;
    }
    distance = std::clamp(distance, 0.0f, total);
    // First sample at or past the distance; the segment ends there.
    auto it = std::lower_bound(t.lengths.begin() + 1, t.lengths.end(), distance);
    if (it == t.lengths.end()) it = t.lengths.end() - 1;
    const std::size_t hi = static_cast<std::size_t>(it - t.lengths.begin());
    segment = hi - 1;
    const float a = t.lengths[segment], b = t.lengths[hi];
    // A zero-length segment has no fraction to compute, so its end is used instead of dividing by
    // zero.
    f = b > a ? (distance - a) / (b - a) : 1.0f;
}

Vec3 WaypointPath::PointAtDistance(float distance, bool smooth) const {
    const Table& t = TableFor(smooth);
    if (t.samples.empty()) return transform().position();
    if (t.samples.size() == 1) return t.samples[0];
    std::size_t s;
    float f;
    Locate(t, distance, s, f);
    if (f >= 1.0f) return t.samples[s + 1];
    return t.samples[s] + (t.samples[s + 1] - t.samples[s]) * f;
}

Vec3 WaypointPath::DirectionAtDistance(float distance, bool smooth) const {
    const Table& t = TableFor(smooth);
    if (t.samples.size() < 2) return transform().forward();
    std::size_t s;
    float f;
    Locate(t, distance, s, f);
    // Skip zero-length pieces (repeated points) to keep a usable direction.
    for (std::size_t i = s; i + 1 < t.samples.size(); ++i) {
        const Vec3 d = t.samples[i + 1] - t.samples[i];
        if (math::SqrMagnitude(d) > 1e-12f) return glm::normalize(d);
    }
    // Nothing usable ahead, as when the path ends in repeated points: walk back to the last piece
    // that has a length.
    for (std::size_t i = s + 1; i-- > 0;) {
        const Vec3 d = t.samples[i + 1] - t.samples[i];
        if (math::SqrMagnitude(d) > 1e-12f) return glm::normalize(d);
    }
    return transform().forward();
}

}  // namespace wk
