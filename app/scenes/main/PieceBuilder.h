#pragma once
// Turns a piece of the track data into scene objects: one child per part,
// drawn with a shared unit mesh scaled to the part's size and the named
// shared material, with its collider on its layer. Pools clone pieces
// through the templates made here.
#include <functional>

#include "app/scenes/main/PieceDesign.h"
#include "gameplay/pools/SceneObjectTemplate.h"
#include "platform/render/Mesh.h"

namespace engine {
class SceneObject;
}

// Builds the parts of piece under root, which keeps its own layer.
void BuildPiece(const PieceDesign& piece, engine::SceneObject& root);

// A template that builds the piece, then runs finish on the root (to add
// the piece's components).
SceneObjectTemplate PieceTemplate(const PieceDesign& piece, std::function<void(engine::SceneObject&)> finish = {});

// The unit mesh of a shape (a 1 x 1 x 1 extent), shared by every part of
// that shape so that renderers draw them together.
engine::MeshPtr UnitMesh(PartShape shape);

// The layer number of a layer name; "Default" (0) for an empty or unknown name.
int LayerOf(std::string_view layerName);
