#pragma once
// Layers by name. The game defines its table once at start.
#include <array>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    Layers();
    void Define(int index, std::string name);
    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int index) const;

private:
    std::array<std::string, kCount> names;
};

}  // namespace engine
