#pragma once
// Put on every object that has tweens, so that destroying the object ends
// them: when Destroy is called, and at the latest when the object is freed.
#include "platform/core/Component.h"

namespace engine {

class TweenAnchor final : public Component {
public:
    TweenAnchor() = default;
    ~TweenAnchor() override;

protected:
    void OnDestroy() override;

private:
    friend class TweenSystem;
    void CancelTweens();

    int firstTween = -1;  // slot of the newest live tween of the object
};

}  // namespace engine
