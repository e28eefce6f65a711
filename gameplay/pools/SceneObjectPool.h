#pragma once
// A pool of scene objects built from a template. Idle objects are inactive;
// an object handed out is active.
#include "gameplay/pools/GenericPool.h"
#include "gameplay/pools/SceneObjectTemplate.h"

namespace engine {
class SceneObject;
}

class SceneObjectPool : public GenericPool<engine::SceneObject*> {
public:
    SceneObjectPool(SceneObjectTemplate objectTemplate, int initialSize, Action recycler = {});

protected:
    engine::SceneObject* MakeNew() override;

private:
    SceneObjectTemplate objectTemplate;
};
