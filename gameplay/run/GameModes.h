#pragma once
// How a run is played and how it was continued.
enum class GAME_MODE : int { NONE = 0, MODE_1 = 1 };

enum class GAME_CONTINUE : int {
    NONE = 0,
    WITH_SOFT_CURRENCY = 1,              // paid with coins
    WITH_REWARDED_VIDEO = 2,             // a video was watched
    WITH_REWARDED_VIDEO_AFTER_GAME = 3,  // a video offered after the game ended (switched off)
};
