#pragma once
// The track's templates as data: each piece is a list of parts, each part a
// drawn shape with an optional collider on a named layer. The scene builder
// turns a piece into a scene object (children, meshes, colliders); tests
// read the same data to check that every collider lies inside what is drawn
// and that a ball can always get through.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

enum class PartShape {
    Empty,     // a transform only: a group, an anchor
    Box,
    Cylinder,  // upright along y; size.x is the diameter
    Cone,      // upright, tip up; size.x is the base diameter
    Pyramid,   // square base, tip up
    Sphere,    // size.x is the diameter
    Plate,     // a thin box lying on the floor
    Chevron,   // a flat arrow pointing along +z
    // A row's wall: a box whose front face (towards -z) is drawn only
    // within TrackLook::rowFrontStrip of its two ends. Behind another row
    // the middle of that face is hidden anyway, and drawing it there cost
    // a software renderer more than the rest of the wall.
    RowBlock,
    Panel,     // a rectangle facing -z, size.x wide and size.y high
};

enum class PartCollider { None, Box, Sphere };

struct PartDesign {
    std::string_view name;
    std::string_view parent;  // empty: the piece's root
    PartShape shape = PartShape::Box;
    engine::Vector3 position{0.0f};  // centre of the drawn extent, local to the parent
    engine::Vector3 size{1.0f};      // drawn extent along x, y, z
    std::string_view material;       // a name of the material table
    std::string_view layer;          // empty: "Default"
    PartCollider collider = PartCollider::None;
    // Collider size as a fraction of the drawn size. A box on a box keeps
    // it; on a pyramid or cone it is a base-standing box of that fraction,
    // which stays inside the slopes up to 0.5 (pyramid) or 0.41 (cone).
    float colliderScale = 1.0f;
    engine::Vector3 eulerDegrees{0.0f};
};

struct PieceDesign {
    std::string_view name;  // object name; for shape walls also the scene tag
    std::vector<PartDesign> parts;

    const PartDesign* Find(std::string_view partName) const {
        for (const PartDesign& p : parts)
            if (p.name == partName) return &p;
        return nullptr;
    }
};

// The collider of a part as a box in its parent's space (centre, size);
// none for parts without a box collider.
struct ColliderBox {
    engine::Vector3 center{0.0f};
    engine::Vector3 size{0.0f};
};
ColliderBox ColliderBoxOf(const PartDesign& part);
// Where a part's parent chain puts its centre within the piece (parts are
// not rotated relative to the piece except where eulerDegrees says so, which
// only decorations use).
engine::Vector3 PiecePosition(const PieceDesign& piece, const PartDesign& part);
