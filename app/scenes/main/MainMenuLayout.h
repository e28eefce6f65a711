#pragma once
// The main canvas as scene data: every menu panel, label and button the
// menu controller drives, laid out for a portrait phone at 1080 x 1920
// canvas units (the canvas scales with the screen's width), and bound to
// the controller's handlers.
#include "gameplay/pools/SceneObjectTemplate.h"
#include "platform/core/Scene.h"

class UIManager;

// Builds the canvas and its event system in the scene, fills the
// controller's scene references and binds its buttons.
void BuildMainMenuLayout(engine::Scene& scene, UIManager& ui);

// The small coin that flies to the counter, as the currency-symbol pool makes it.
SceneObjectTemplate CoinSymbolTemplate();
