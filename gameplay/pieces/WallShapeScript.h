#pragma once
// On a shape wall: brings its obstacle back when a run starts or continues
// (the recycler may have hidden it behind the ball) and goes back to the
// pool of its kind when the play area is cleared.
#include <string>
#include <string_view>

#include "gameplay/pools/PoolObjectKinds.h"
#include "platform/core/Component.h"

namespace engine {
class SceneObject;
}

class WallShapeScript : public engine::Component {
public:
    engine::SceneObject* group = nullptr;  // the obstacle part
    std::string sceneTag;                  // "WallShape1" to "WallShape6"

    // The pool a shape wall of this tag belongs to; an unknown tag falls
    // back to the first shape wall.
    static INGAME_OBJECT KindForTag(std::string_view tag);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowGroup();
    void ReturnToPool();
};
