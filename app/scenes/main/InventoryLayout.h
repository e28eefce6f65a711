#pragma once
// The ball carousel under the title of the main menu, its select-or-buy
// button, the inventory panel that the coin counter opens, the menus' 3D
// camera that draws the balls, and the carousel's cell as the UI pool makes it.
#include "gameplay/pools/PoolObject.h"
#include "platform/core/Scene.h"

class UIManager;

// The carousel and its button, drawn over the main menu's panel.
void BuildInventoryCarousel(engine::SceneObject& safeArea, UIManager& ui);
// The panel behind the carousel when the coin counter opens it: a title and a back button.
void BuildInventoryMenu(engine::SceneObject& safeArea, UIManager& ui);
// The camera of the menus' 3D objects, fitted to the carousel's viewport.
void BuildUI3DObjectsCamera(engine::Scene& scene, UIManager& ui);
// The UI pools: the carousel's cells.
UIObjectList InventoryUIObjects();
