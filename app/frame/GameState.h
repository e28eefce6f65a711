#pragma once
// The one global game state. Menus and the run controller test it before
// they act, so that a double tap or a late event does nothing.
enum class GAMESTATE : int {
    NONE = 0,
    INITIALIZING = 1,
    LOADING_MAIN_MENU = 2,
    MAIN_MENU = 3,
    LOADING_GAMEPLAY = 4,
    TUTORIAL = 5,
    PLAYING = 6,
    GAME_END = 7,
    LOADING_CONTINUE_MENU = 8,
    CONTINUE_MENU = 9,
    PLAYING_CONTINUE = 10,
    LOADING_GAMEEND_MENU = 11,
    GAMEEND_MENU = 12,
    LOADING_GIFT_MENU = 13,
    GIFT_MENU = 14,
    OPENING_GIFT = 15,
    OPENING_GIFT_WITH_VIDEO = 16,
    SETTINGS_MENU = 17,
    LOADING_SCREENRECORD_MENU = 18,
    SCREENRECORD_MENU = 19,
    LOADING_NOTIFICATION_MENU = 20,
    NOTIFICATION_MENU = 21,
    LOADING_INVENTORY_MENU = 22,
    INVENTORY_MENU = 23,
    LOADING_EXITGAME_MENU = 24,
    EXITGAME_MENU = 25,
    PAUSED = 26,
    RETURNING_TO_GAMEPLAY = 27,
    AD = 28,
    CROSSPROMO_AD = 29,
    LOADING_SETTINGS_MENU = 30,
    AD_CONSENT = 33,
    CONTINUE_MENU_REWARDED_AD = 34,
    LEVEL_COMPLETED = 35,
    LOADING_LEVELCOMPLETED_MENU = 36,
    LEVELCOMPLETED_MENU = 37,
};

// The name as written in scripts and dumps, e.g. "MAIN_MENU".
const char* GameStateName(GAMESTATE state);
// NONE when the name is unknown.
GAMESTATE GameStateFromName(const char* name);
