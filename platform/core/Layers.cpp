/*
 * Keeps a fixed table of 32 names indexed by layer number and searches it both ways; an unnamed
 * slot holds an empty string, which NameToLayer skips.
 */
#include "platform/core/Layers.h"

namespace engine {

Layers::Layers() {
    names[0] = "Default";
    names[5] = "UI";
}

void Layers::Define(int index, std::string name) {
    if (index >= 0 && index < kCount) names[index] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) const {
    for (int i = 0; i < kCount; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int index) const {
    static const std::string none;
    return index >= 0 && index < kCount ? names[index] : none;
}

}  // namespace engine
