#pragma once
// The shapes the track and the effects are made of, built in code and
// centred on their origin. Round shapes take their number of segments, so a
// coin far away can use fewer triangles than the ball. A plane that the
// curved world bends needs enough rows along z to follow the curve: the
// bend moves vertices, not the pixels between them.
#include <initializer_list>
#include <vector>

#include "platform/render/Mesh.h"

namespace engine {

struct MeshPart {
    MeshPtr mesh;
    Matrix4 transform{1.0f};
    Color32 color{255, 255, 255, 255};  // multiplies the part's vertex colours
};

namespace MeshBuilder {

// A box of the given size; each face has its own normal and a full 0..1 uv.
MeshPtr Box(const Vector3& size = Vector3(1.0f));
// Lying in x/z, facing +y; uv 0..1 over the whole plane.
MeshPtr Plane(float width, float depth, int segmentsX = 1, int segmentsZ = 1);
// Standing in x/y, facing -z (towards a camera looking along +z).
MeshPtr Quad(float width, float height);
MeshPtr Sphere(float radius, int segments = 24, int rings = 16);
// A ball drawn by its pixels: twelve triangles of a box just holding it,
// in which each pixel finds the ball along its view ray, so the ball is
// round and smoothly lit at any size. It is lit per pixel, takes no
// picture, and must be scaled evenly.
MeshPtr TracedSphere(float radius);
// Upright along y, with caps.
MeshPtr Cylinder(float radius, float height, int segments = 24);
// Upright along y, base at -height/2, tip at +height/2, smooth sides.
MeshPtr Cone(float radius, float height, int segments = 24);
// A square base of side baseSize and four flat faces meeting at the tip.
MeshPtr Pyramid(float baseSize, float height);
// A ring around the y axis. Less than the tube's whole round can be made,
// centred on its outer side: a ring half sunk into a ball needs only what
// stays outside it.
MeshPtr Torus(float ringRadius, float tubeRadius, int ringSegments = 32, int tubeSegments = 12,
              float tubeArcDegrees = 360.0f);
// One mesh out of several, each moved by its transform and tinted by its
// colour: a composite draws in one call.
MeshPtr Combine(const std::vector<MeshPart>& parts, std::string name = "composite");

}  // namespace MeshBuilder

}  // namespace engine
