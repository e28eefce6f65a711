/*
 * Ties a shape wall to the run's events while it is enabled. A start or a continue shows its
 * obstacle group, and clearing the play area sends the whole object to the pool that its tag
 * names.
 */
#include "gameplay/pieces/WallShapeScript.h"

#include <array>

#include "gameplay/pools/PoolManager.h"
#include "gameplay/run/GameManager.h"
#include "platform/core/SceneObject.h"

INGAME_OBJECT WallShapeScript::KindForTag(std::string_view tag) {
    static constexpr std::array<std::pair<std::string_view, INGAME_OBJECT>, 6> kinds{{
        {"WallShape1", INGAME_OBJECT::WALL_ROOM_1},
        {"WallShape2", INGAME_OBJECT::WALL_ROOM_2},
        {"WallShape3", INGAME_OBJECT::WALL_ROOM_3},
        {"WallShape4", INGAME_OBJECT::WALL_ROOM_4},
        {"WallShape5", INGAME_OBJECT::WALL_ROOM_5},
        {"WallShape6", INGAME_OBJECT::WALL_ROOM_6},
    }};
    // The match is exact, case included.
    for (const auto& [name, kind] : kinds)
        if (name == tag) return kind;
    return INGAME_OBJECT::WALL_ROOM_1;
}

void WallShapeScript::OnEnable() {
    GameManager::OnClearGameArea.Attach(this, [this] { ReturnToPool(); });
    GameManager::OnGameContinued.Attach(this, [this] { ShowGroup(); });
    GameManager::OnGameStarted.Attach(this, [this] { ShowGroup(); });
}

// The handlers hold this object, so they are taken off whenever it is disabled; a wall idle in its
// pool then does not answer run events.
void WallShapeScript::OnDisable() {
    GameManager::OnClearGameArea.Detach(this);
    GameManager::OnGameContinued.Detach(this);
    GameManager::OnGameStarted.Detach(this);
}

void WallShapeScript::ShowGroup() {
    if (group) group->SetActive(true);
}

void WallShapeScript::ReturnToPool() {
    if (!PoolManager::HasInstance()) return;
    // The pool is chosen by the tag alone, so sceneTag must match the kind the wall was taken as.
    PoolManager::Instance().ReturnInGameObject(KindForTag(sceneTag), &Object());
}
