#pragma once
// The slow drift of the floor, sky and fog colour: it blends from one
// palette colour to the next and walks the palette up and down, ping-pong
// fashion, one blend every colorChangeDuration seconds.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"

class FloorColorCycle {
public:
    std::vector<engine::Color> bgColors;
    float colorTime = 0.0f;      // progress 0..1 of the current blend
    int currentColor1 = 0;       // palette index blended from
    int currentColor2 = 1;       // palette index blended to
    int amountColors = 0;
    float colorChangeDuration = 10.0f;  // seconds per blend

    void SetPalette(std::vector<engine::Color> colors);
    // A random starting colour and a neighbour to blend towards.
    void ChooseFirstPair(engine::Random& random);
    // The colour to show this frame; then moves the blend on by deltaTime.
    engine::Color Advance(float deltaTime);
    engine::Color CurrentColor() const;

private:
    void StepAlongPalette();
};
