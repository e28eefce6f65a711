/*
 * Blends between two neighbouring palette colours and picks the next pair when a blend is done.
 * Advance is the per-frame step; it relies on amountColors matching the palette's size.
 */
#include "gameplay/ball/FloorColorCycle.h"

#include <algorithm>

void FloorColorCycle::SetPalette(std::vector<engine::Color> colors) {
    bgColors = std::move(colors);
    amountColors = static_cast<int>(bgColors.size());
}

void FloorColorCycle::ChooseFirstPair(engine::Random& random) {
    if (amountColors < 2) {
        currentColor1 = currentColor2 = 0;
        return;
    }
    const int last = amountColors - 1;
    currentColor1 = random.Range(0, amountColors);
    // The colours at either end have a single neighbour, so only those between them need a random
    // direction.
    if (currentColor1 == 0) currentColor2 = 1;
    else if (currentColor1 == last) currentColor2 = last - 1;
    else currentColor2 = random.Value() < 0.5f ? currentColor1 - 1 : currentColor1 + 1;
}

engine::Color FloorColorCycle::CurrentColor() const {
    // A palette of one colour simply holds it; an empty one shows black
    // rather than reading past the end.
    if (amountColors == 0) return engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    if (amountColors == 1) return bgColors[0];
    // The indices may be left over from a longer palette, so they are held within the present one.
    const int from = std::clamp(currentColor1, 0, amountColors - 1);
    const int to = std::clamp(currentColor2, 0, amountColors - 1);
    return engine::LerpColor(bgColors[from], bgColors[to], std::clamp(colorTime, 0.0f, 1.0f));
}

// Returns the colour from before the step. Progress may run past 1, so the finished colour is
// shown once before the next pair begins.
engine::Color FloorColorCycle::Advance(float deltaTime) {
    const engine::Color shown = CurrentColor();
    if (colorTime < 1.0f) {
        if (colorChangeDuration > 0.0f) colorTime += deltaTime / colorChangeDuration;
        else colorTime = 1.0f;
    } else if (amountColors >= 2) {
        StepAlongPalette();
        colorTime = 0.0f;
    }
    return shown;
}

// The colour just reached becomes the new start, so there is no jump. With four colours the pairs
// run (1,2), (2,3), (3,2), (2,1), (1,0), (0,1).
void FloorColorCycle::StepAlongPalette() {
    const int last = amountColors - 1;
    const int old = currentColor1;
    if (currentColor2 > currentColor1) {
        currentColor1 = old + 1;
        currentColor2 = currentColor1 >= last ? old : old + 2;
    } else {
        currentColor1 = old - 1;
        currentColor2 = currentColor1 <= 0 ? 1 : old - 2;
    }
}
