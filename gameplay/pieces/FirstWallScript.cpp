/*
 * Switches off the object's parent, or does nothing when there is none.
 */
#include "gameplay/pieces/FirstWallScript.h"

#include "platform/core/SceneObject.h"

void FirstWallScript::OnBecameInvisible() {
    if (engine::SceneObject* piece = Object().Parent()) piece->SetActive(false);
}
