/*
 * Keeps renderers either in one loose list or in stretches, lists keyed by where their world
 * bounds begin along z. Each renderer carries its home, stretch key and slot, so it is taken out
 * without a search. Add makes it loose, File moves it into a stretch, and Loosen brings it back.
 */
#include "platform/render/CullIndex.h"

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

namespace {

// Takes the item at slot out of list, moving the last one into its place.
void TakeOut(std::vector<MeshRenderer*>& list, uint32_t slot) {
    // If slot is the last one, the item is copied onto itself and then popped.
    list[slot] = list.back();
    list[slot]->cullSlot = slot;
    list.pop_back();
}

}  // namespace

void CullIndex::Add(MeshRenderer& r) {
    if (r.cullHome != MeshRenderer::CullHome::None) return;
    r.cullHome = MeshRenderer::CullHome::Loose;
    r.cullSlot = static_cast<uint32_t>(loose.size());
    loose.push_back(&r);
}

void CullIndex::Remove(MeshRenderer& r) {
    if (r.cullHome == MeshRenderer::CullHome::Loose) {
        TakeOut(loose, r.cullSlot);
    } else if (r.cullHome == MeshRenderer::CullHome::Filed) {
        TakeOut(StretchAt(r.cullStretch), r.cullSlot);
        --filed;
    }
    r.cullHome = MeshRenderer::CullHome::None;
}

// The reference holds only until a later call adds stretches.
std::vector<MeshRenderer*>& CullIndex::StretchAt(int key) {
    if (stretches.empty()) firstKey = key;
    if (key < firstKey) {
        // With firstKey 5 and key 3, two empty stretches go in front and stretch 5 moves to index
        // 2; renderers store keys, so theirs stay right.
        stretches.insert(stretches.begin(), static_cast<size_t>(firstKey - key), {});
        firstKey = key;
    }
    const auto at = static_cast<size_t>(key - firstKey);
    if (at >= stretches.size()) stretches.resize(at + 1);
    return stretches[at];
}

void CullIndex::File(MeshRenderer& r) {
    if (r.cullHome != MeshRenderer::CullHome::Loose) return;
    TakeOut(loose, r.cullSlot);
    const int key = StretchOf(r.worldBounds.min.z);
    std::vector<MeshRenderer*>& stretch = StretchAt(key);
    r.cullHome = MeshRenderer::CullHome::Filed;
    // Remove looks here, even if the bounds have changed since.
    r.cullStretch = key;
    r.cullSlot = static_cast<uint32_t>(stretch.size());
    stretch.push_back(&r);
    ++filed;
    const int layer = r.Object().layer;
    if (layer >= 0 && layer < 32) filedLayers |= 1u << layer;
}

void CullIndex::Loosen(MeshRenderer& r) {
    if (r.cullHome != MeshRenderer::CullHome::Filed) return;
    Remove(r);
    Add(r);
}

}  // namespace engine
