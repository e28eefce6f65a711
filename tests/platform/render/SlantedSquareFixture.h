#pragma once
// A white square turned 30 degrees on black, so that every edge is slanted,
// and a count of the frame's pixels by how white they are: the edge pixels
// that are neither black nor white show blending or stretching.
#include "tests/platform/render/RenderFixture.h"

struct GreyTally {
    int between = 0;  // neither black nor white: blended or stretched edge pixels
    int white = 0;
};

inline GreyTally CountGreys(const engine::FrameImage& image) {
    GreyTally t;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        const int grey = image.rgba[i + 1];
        if (grey > 24 && grey < 231) ++t.between;
        if (grey >= 231) ++t.white;
    }
    return t;
}

class SlantedSquareFixture : public RenderFixture {
protected:
    void MakeSlantedSquare() {
        using namespace engine;
        Camera& camera = MakeCamera(Vector3(0.0f, 0.0f, -6.0f));
        camera.backgroundColor = Color(0, 0, 0, 1);
        const auto white = Material::Create("white", Material::Shading::Unlit, Color(1.0f));
        MeshRenderer& square = MakeObject(MeshBuilder::Quad(2.0f, 2.0f), white, Vector3(0.0f));
        square.GetTransform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, 30.0f));
    }
};
