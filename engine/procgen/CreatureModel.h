// CreatureModel: a generated animal as a small hierarchy of rigid parts. Each part has
// its own mesh built around its pivot (the joint it turns about), a parent, and its rest
// position relative to the parent's pivot. Poses move the parts; the meshes never change.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/Mesh.h"
#include "engine/procgen/CreatureShape.h"

namespace wk {

// A leg is a `Leg` (the upper segment, turning at the hip or shoulder; it carries the gait
// phase) and, for jointed walkers, a `LowerLeg` child turning at the knee or hock that ends
// in the paw or hoof.
enum class PartRole { Body, Neck, Head, Jaw, Leg, Tail, Wing, Fin, Antenna, LowerLeg };

struct CreaturePart {
    std::string name;
    PartRole role = PartRole::Body;
    int parent = -1;          // index into parts; the body (index 0) is the root
    Vec3 restPosition{0.0f};  // relative to the parent's pivot, in the parent's frame
    MeshPtr mesh;
    int side = 0;        // -1 left, +1 right, 0 middle
    int pair = 0;        // legs: front pair 0, then backwards; fins and wings 0
    float phase = 0.0f;  // legs: gait phase in [0, 1)
    Vec3 sole{0.0f};     // lower legs: the point under the paw or hoof, in this part's frame
    Vec3 tip{0.0f};      // tails: the end of the tail's centre line, in this part's frame
};

struct CreatureModel {
    CreatureShape shape;
    std::vector<CreaturePart> parts;  // parents come before their children
    float standHeight = 0.0f;         // body pivot above the ground at rest
    // Jointed walkers (set by the builder; 0 otherwise or when not known): the hips' height
    // over the ground and the upper plus lower segment of the first leg.
    float legHeight = 0.0f;
    float legSpan = 0.0f;

    // Index of the first part with this role (and side, when not 0); -1 if none.
    int Find(PartRole role, int side = 0) const {
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i].role == role && (side == 0 || parts[i].side == side)) return static_cast<int>(i);
        return -1;
    }
    // The lower segment of the leg `upper`; -1 when that leg is one piece.
    int LowerOf(int upper) const {
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i].role == PartRole::LowerLeg && parts[i].parent == upper) return static_cast<int>(i);
        return -1;
    }
    int Count(PartRole role) const {
        int n = 0;
        for (const auto& p : parts) n += p.role == role ? 1 : 0;
        return n;
    }
};

}  // namespace wk
