#pragma once
// Every tunable of the game that is fixed at build time. Links and service
// keys come from config/velmora.conf through the generated GameSecrets.h;
// none of them is ever logged or printed.
#include <array>
#include <string>

#include "GameSecrets.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

// The nine anchors of a rectangle, for popup entry sides and canvas positions.
enum class DIRECTION : int {
    NONE = 0, UP = 1, UP_RIGHT = 2, RIGHT = 3, DOWN_RIGHT = 4,
    DOWN = 5, DOWN_LEFT = 6, LEFT = 7, UP_LEFT = 8, CENTER = 9,
};

enum class ORIENTATION : int { NONE = 0, HORIZONTAL = 1, VERTICAL = 2 };

namespace Currency {
// The numbers appear in save keys; 1 is not used.
enum class TYPE : int { NONE = 0, COINS = 2, REWARDED_VIDEO = 3 };
}

struct GameConfig {
    // Identity, scenes and build switches.
    static constexpr const char* GAME_NAME = "Velmora";
    static const std::string& GAME_BUNDLE_IDENTIFIER();
    static const std::string& GAME_VERSION();
    static constexpr const char* LOADING_SCENE = "Loading";
    static constexpr const char* MAIN_SCENE = "Main";
    static constexpr bool GAME_LOGGING_ENABLED = false;
    static constexpr bool GAME_AD_TESTMODE_ENABLED = false;
    static constexpr ORIENTATION GAME_DEFAULT_ORIENTATION = ORIENTATION::VERTICAL;
    static constexpr bool GAME_ALLOW_ORIENTATION_CHANGE = false;
    static constexpr const char* DEVELOPER_NAME = "Tessaly";
    static constexpr const char* GAME_HASHTAG = "#Velmora";

    // Economy and pacing.
    static constexpr Currency::TYPE DEFAULT_CURRENCY = Currency::TYPE::COINS;
    static constexpr int PRICE_GAME_CONTINUE = 30;
    static constexpr std::array<int, 4> REWARD_GIFT_AMOUNTS = {25, 30, 35, 40};
    static constexpr int DEFAULT_BALL_ID = 0;
    // The highest player level the game keeps: far past the last level the
    // level table still grows at (100), and low enough that the HUD can show
    // the next level beside it.
    static constexpr int kMaxPlayerLevel = 1'000'000;
    static constexpr int ASK_FOR_REVIEW_MIN_PLAYED_GAMES = 8;
    static constexpr bool ADS_SHOW_CONTINUE_AD_AFTER_GAME = false;
    static constexpr int GIFTS_BETWEEN_ASKING_NOTIFICATION_PERMISSION = 3;
    static constexpr int COME_BACK_NOTIFICATION_TIME = 86400;
    static constexpr int CURRENCY_SYMBOL_POOL_SIZE = 20;
    static constexpr int QUALITY_FPS_TARGET = 60;
    static constexpr int QUALITY_FPS_MIN_LIMIT = 57;
    static constexpr bool GOOGLE_PLAY_GAMES_AUTOMATIC_LOG_IN = true;

    // Save file and file names.
    static constexpr const char* SAVE_FILE_NAME = "velmora.sav";
    static constexpr const char* SAVE_ENCRYPTION_SALT = GameSecrets::SAVE_ENCRYPTION_SALT;
    static constexpr const char* SCREENSHOT_FILE_NAME = "velmora.png";
    static constexpr const char* SAVE_SEPARATOR = "_";
    static constexpr const char* SAVE_ACHIEVEMENT_PREFIX = "achievement";
    static constexpr const char* SAVE_LEADERBOARD_PREFIX = "leaderboard";
    static constexpr const char* SAVE_UNLOCKED_INVENTORYOBJECT_PREFIX = "itemunlocked";
    static constexpr const char* SAVE_WALLET_PREFIX = "wallet";
    static constexpr const char* SAVE_PURCHASE_COUNT_PREFIX = "purchasec";

    // Outside links and service identifiers.
    static constexpr const char* GAME_STORE_URL = GameSecrets::GAME_STORE_URL;
    static constexpr const char* GAME_STORE_SHORT_URL = GameSecrets::GAME_STORE_SHORT_URL;
    static constexpr const char* DEVELOPER_STORE_URL = GameSecrets::DEVELOPER_STORE_URL;
    static constexpr const char* DEVELOPER_HOMEPAGE_URL = GameSecrets::DEVELOPER_HOMEPAGE_URL;
    static constexpr const char* DEVELOPER_MOREGAMES_URL = GameSecrets::DEVELOPER_MOREGAMES_URL;
    static constexpr const char* DEVELOPER_FACEBOOK_URL = GameSecrets::DEVELOPER_FACEBOOK_URL;
    static constexpr const char* DEVELOPER_TWITTER_URL = GameSecrets::DEVELOPER_TWITTER_URL;
    static constexpr const char* DEVELOPER_INSTAGRAM_URL = GameSecrets::DEVELOPER_INSTAGRAM_URL;
    static constexpr const char* DEVELOPER_TWITTER_HANDLE = GameSecrets::DEVELOPER_TWITTER_HANDLE;
    static constexpr const char* DEVELOPER_PRIVACY_POLICY_URL = GameSecrets::DEVELOPER_PRIVACY_POLICY_URL;
    // The cross-promotion service: the online service's "/ads/" (see
    // LaunchOptions::serviceUrl); empty when the game plays offline.
    static std::string SERVER_CROSSPROMO_AD_URL();
    static constexpr const char* API_ANALYTICS_ID = GameSecrets::API_ANALYTICS_ID;
    static constexpr const char* API_ADNETWORK_ID = GameSecrets::API_ADNETWORK_ID;

    // Shared vectors, rotation and colours.
    static inline const engine::Vector3 VECTOR3_ZERO{0.0f, 0.0f, 0.0f};
    static inline const engine::Vector3 VECTOR3_NEAR_ZERO{0.0001f, 0.0001f, 0.0001f};
    static inline const engine::Vector3 VECTOR3_ONE{1.0f, 1.0f, 1.0f};
    static inline const engine::Quaternion QUATERNION_IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};
    static constexpr engine::Color32 COLOR_TRANSITION_FULL{42, 160, 191, 255};
    static constexpr engine::Color32 COLOR_TRANSITION_TRANSPARENT{42, 160, 191, 0};
    static inline const engine::Color COLOR_BLACK_FADE{0.0f, 0.0f, 0.0f, 0.8f};
    static inline const engine::Color COLOR_BLACK_TRANSPARENT{0.0f, 0.0f, 0.0f, 0.0f};

    // User-interface timings (seconds) and easing curves.
    static constexpr float TIME_TRANSITION = 1.0f;
    static constexpr float TIME_POPUP = 0.25f;
    static constexpr float TIME_FLYING_COINS_SCALE = 0.3f;
    static constexpr float TIME_FLYING_COINS_MOVEMENT = 0.5f;
    static constexpr float TIME_MESSAGE_OVERLAY_AUTOCLOSE = 3.0f;
    static constexpr float TIME_ANIMATION_BUTTON_APPEAR = 0.35f;
    static constexpr engine::Ease ANIMATION_TRANSITION = engine::Ease::InOutSine;
    static constexpr engine::Ease ANIMATION_POPUP_BACKGROUND_COLOR = engine::Ease::InOutSine;
    static constexpr engine::Ease ANIMATION_FLYING_COINS_SCALE = engine::Ease::OutBack;
    static constexpr engine::Ease ANIMATION_FLYING_COINS_MOVEMENT = engine::Ease::InOutSine;
    static constexpr float ANIMATION_FLYING_COINS_THRESHOLD = 350.0f;

    // The cross-promotion request address for this app and a screen size in
    // pixels (without one: the screen's); empty when offline.
    static std::string GET_CROSSPROMO_URL(int screenWidth, int screenHeight);
    static std::string GET_CROSSPROMO_URL();
};
