#include "platform/render/Bounds.h"

namespace engine {

// Arvo's method: each output axis takes the smaller and the larger product
// of every matrix entry with the box's extent on that input axis.
Bounds Bounds::Transformed(const Matrix4& m) const {
    if (Empty()) return *this;
    Bounds out;
    out.min = out.max = Vector3(m[3]);
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            const float a = m[column][row] * min[column];
            const float b = m[column][row] * max[column];
            out.min[row] += a < b ? a : b;
            out.max[row] += a < b ? b : a;
        }
    }
    return out;
}

}  // namespace engine
