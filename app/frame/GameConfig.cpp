/*
 * Supplies the settings known only at run time: the app's identifier and version, with built-in
 * fallbacks, and the cross-promotion address put together from the launch options.
 */
#include "app/frame/GameConfig.h"

#include "app/frame/LaunchOptions.h"
#include "platform/core/Application.h"

// The first call fixes the result for the rest of the run, so the application's identifier must be
// set before it.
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

std::string GameConfig::SERVER_CROSSPROMO_AD_URL() {
    // A copy, so cutting its trailing slashes leaves the launch option alone; a base with or
    // without them gets exactly one before "ads/".
    std::string base = LaunchOptions::Get().serviceUrl;
    if (base.empty()) return {};
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/ads/";
}

std::string GameConfig::GET_CROSSPROMO_URL(int screenWidth, int screenHeight) {
    const std::string base = SERVER_CROSSPROMO_AD_URL();
    if (base.empty()) return {};
    return base + "?id=" + GAME_BUNDLE_IDENTIFIER() + "&w=" + std::to_string(screenWidth) +
           "&h=" + std::to_string(screenHeight) + "&p=2&v=2";
}

std::string GameConfig::GET_CROSSPROMO_URL() {
    return GET_CROSSPROMO_URL(engine::Application::ScreenWidth(), engine::Application::ScreenHeight());
}
