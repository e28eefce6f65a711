#pragma once
// The kinds of pooled objects and inventory entries.

// One pool per kind of object seen in play.
enum class INGAME_OBJECT : int {
    WALL = 0,          // one track row: a wall with a gap, one unit deep
    BOMB = 1,          // not used
    WALL_ROOM_1 = 2,   // the shape walls, scene tags "WallShape1" to "WallShape6"
    WALL_ROOM_2 = 3,
    WALL_ROOM_3 = 4,
    WALL_ROOM_4 = 5,
    WALL_ROOM_5 = 6,
    FX_EXPLOSION = 7,  // the crash explosion
    WALL_ROOM_6 = 8,
    COIN = 9,
    JUMP = 10,         // a jump pad, with an optional wall behind it
    SPEED_BURST = 11,
    SOUND_SPEED_BOOST = 12,  // one-shot sound of the speed burst
    GOAL = 13,
    SPIKES = 14,
};
inline constexpr int kIngameObjectCount = 15;

enum class UI_OBJECT : int {
    NONE = 0,
    SCROLL_VIEW_ITEM = 1,              // an item of the ball collection
    LEADERBOARD_SCROLL_VIEW_ITEM = 2,  // a leaderboard row
};
inline constexpr int kUiObjectCount = 3;

namespace INVENTORY_CATEGORY_IDS {
inline constexpr int BALLS = 0;
}

// Labels of inventory entries, handed to the collection view. 24 to 28 are
// not used.
enum class INVENTORY_OBJECT : int {
    NONE = 0,
    BALL_1 = 1, BALL_2 = 2, BALL_3 = 3, BALL_4 = 4, BALL_5 = 5,
    THEME_1 = 6, THEME_2 = 7, THEME_3 = 8, THEME_4 = 9, THEME_5 = 10, THEME_6 = 11, THEME_7 = 12,
    BALL_6 = 13, BALL_7 = 14, BALL_8 = 15, BALL_9 = 16, BALL_10 = 17, BALL_11 = 18, BALL_12 = 19,
    BALL_13 = 20, BALL_14 = 21, BALL_15 = 22, BALL_16 = 23,
    THEME_8 = 29,
    BALL_17 = 30, BALL_18 = 31, BALL_19 = 32, BALL_20 = 33, BALL_21 = 34, BALL_22 = 35,
    BALL_23 = 36, BALL_24 = 37, BALL_25 = 38,
};

// The name of a kind as printed by the level tools, e.g. "WALL_ROOM_3".
const char* IngameObjectName(INGAME_OBJECT kind);
