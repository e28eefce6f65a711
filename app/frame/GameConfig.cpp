/*
 * Supplies the app's identifier and version, with built-in fallbacks, and builds the
 * cross-promotion address.
 */
#include "app/frame/GameConfig.h"

#include "platform/core/Application.h"

// Chosen at the first call and then kept, so a later change of the application's identifier has no
// effect.
const std::string& GameConfig::GAME_BUNDLE_IDENTIFIER() {
    static const std::string id = engine::Application::Identifier().empty()
                                      ? std::string(GameSecrets::GAME_BUNDLE_IDENTIFIER)
                                      : engine::Application::Identifier();
    return id;
}

const std::string& GameConfig::GAME_VERSION() {
    static const std::string version =
        engine::Application::Version().empty() ? std::string("0.1.0") : engine::Application::Version();
    return version;
}

std::string GameConfig::GET_CROSSPROMO_URL(int screenWidth, int screenHeight) {
    // The base address must carry no query of its own, as one starts here.
    return std::string(SERVER_CROSSPROMO_AD_URL) + "?app=" + GAME_BUNDLE_IDENTIFIER() +
           "&w=" + std::to_string(screenWidth) + "&h=" + std::to_string(screenHeight);
}
