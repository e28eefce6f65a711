#pragma once
// Sits on the cross-promotion panel; its two handlers are bound to the
// panel's picture and close button and only announce the taps.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class CrosspromoAdScript : public engine::Component {
public:
    static engine::Event<> OnCrosspromoAdClicked;
    static engine::Event<> OnCrosspromoAdCloseClicked;

    void AdClicked() { OnCrosspromoAdClicked.Raise(); }
    void CloseClicked() { OnCrosspromoAdCloseClicked.Raise(); }
};
