// WaypointPath: a line through points (camera flights, patrol routes). The points are in
// the path object's local space, so moving or re-parenting the path object carries the
// whole route along (a camera flight path attached to the animal it circles). Lengths and
// positions are in world units along the path, straight between points or along a
// Catmull-Rom curve through them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace wk {

class WaypointPath : public Component {
public:
    WaypointPath() = default;
    explicit WaypointPath(std::vector<Vec3> localPoints, bool closed = false);

    const std::vector<Vec3>& points() const { return points_; }
    void SetPoints(std::vector<Vec3> localPoints);
    void AddPoint(const Vec3& localPoint);
    // Takes the local positions of the object's direct children, in order (a path laid
    // out as marker objects in a scene builder).
    void UseChildrenAsPoints();
    int pointCount() const { return static_cast<int>(points_.size()); }
    // A closed path runs from the last point back to the first.
    bool closed() const { return closed_; }
    void SetClosed(bool c);

    Vec3 WorldPoint(int index) const;
    // World length; `smooth` follows the Catmull-Rom curve through the points.
    float Length(bool smooth = false) const;
    // Position at a world distance from the first point, clamped to the path (wrapped
    // round for a closed one). With no points: the path object's own position.
    Vec3 PointAtDistance(float distance, bool smooth = false) const;
    // Unit direction of travel there (forward of the path object with fewer than 2 points).
    Vec3 DirectionAtDistance(float distance, bool smooth = false) const;

private:
    // The path as a polyline in world space with running lengths; rebuilt when the
    // points or the path object's transform change.
    struct Table {
        std::vector<Vec3> samples;
        std::vector<float> lengths;  // length from the start to each sample
        std::uint64_t transformVersion = ~0ull;
        std::uint64_t pointsVersion = ~0ull;
    };
    const Table& TableFor(bool smooth) const;
    void Locate(const Table& t, float distance, std::size_t& segment, float& f) const;

    std::vector<Vec3> points_;
    bool closed_ = false;
    std::uint64_t pointsVersion_ = 0;
    mutable Table tables_[2];
};

}  // namespace wk
