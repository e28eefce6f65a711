#pragma once
// The frame every snapping scroll view of the main scene is built on: a
// masked viewport that catches drags over its whole area, the content and
// the grid the UI pool fills, the elastic scroll area, and the UIScrollView
// wired to all of them. Callers set its kind, direction and item sizes.
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/Math.h"

class UIManager;
class UIScrollView;

// Objects are named prefix + "ScrollView", "Content" and "Grid".
UIScrollView& BuildScrollViewFrame(engine::SceneObject& parent, const std::string& prefix, engine::Vector2 size,
                                   UIManager& ui);
