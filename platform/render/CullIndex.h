#pragma once
// The mesh renderers culling looks at, kept so that a frame costs what is
// near the cameras rather than the length of the track.
//
// Most of a track stands still. A renderer whose object is static (it or a
// parent has SceneObject::isStatic) is filed by where it lies along z the
// first time it is culled after it was switched on, and from then on is
// looked at only while a camera's view reaches that stretch of z. Everything
// else is loose and looked at every frame, as are renderers that could be
// seen from anywhere: without fog that hides them, longer than
// kLongestFiled, or with a component that wants the "left the view" notice.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class MeshRenderer;

class CullIndex {
public:
    static constexpr float kStretch = 4.0f;        // depth of one filing place, in z
    static constexpr float kLongestFiled = 32.0f;  // longer renderers stay loose

    // Switched on: loose until it is culled.
    void Add(MeshRenderer& renderer);
    // Switched off or gone, from wherever it is.
    void Remove(MeshRenderer& renderer);
    // From loose to the stretch its world bounds begin in.
    void File(MeshRenderer& renderer);
    // Filed back to loose (it moved after all).
    void Loosen(MeshRenderer& renderer);

    const std::vector<MeshRenderer*>& Loose() const { return loose; }
    size_t FiledCount() const { return filed; }
    // Every layer a filed renderer has ever been on: a camera that sees none
    // of them needs no stretch at all.
    uint32_t FiledLayers() const { return filedLayers; }

    // Calls visit(MeshRenderer&) once for each filed renderer whose bounds
    // may reach into [minZ, maxZ]. visit must not file or loosen.
    template <class Visit>
    void Query(float minZ, float maxZ, Visit&& visit) const;
    // Calls visit(MeshRenderer&) for every filed renderer.
    template <class Visit>
    void ForEachFiled(Visit&& visit) const;

    static int StretchOf(float z) { return static_cast<int>(std::floor(z / kStretch)); }

private:
    std::vector<MeshRenderer*>& StretchAt(int key);

    std::vector<MeshRenderer*> loose;
    std::vector<std::vector<MeshRenderer*>> stretches;  // stretches[k - firstKey]
    int firstKey = 0;
    size_t filed = 0;
    uint32_t filedLayers = 0;
};

template <class Visit>
void CullIndex::Query(float minZ, float maxZ, Visit&& visit) const {
    if (stretches.empty() || !(minZ <= maxZ)) return;
    // A renderer is filed where it begins, and none is longer than kLongestFiled.
    const float from = std::max(minZ - kLongestFiled, static_cast<float>(firstKey) * kStretch);
    const float to = std::min(maxZ, static_cast<float>(firstKey + static_cast<int>(stretches.size())) * kStretch);
    if (from > to) return;
    const int last = std::min(StretchOf(to), firstKey + static_cast<int>(stretches.size()) - 1);
    for (int key = std::max(StretchOf(from), firstKey); key <= last; ++key)
        for (MeshRenderer* r : stretches[static_cast<size_t>(key - firstKey)]) visit(*r);
}

template <class Visit>
void CullIndex::ForEachFiled(Visit&& visit) const {
    for (const auto& stretch : stretches)
        for (MeshRenderer* r : stretch) visit(*r);
}

}  // namespace engine
