#pragma once
// The purchases that unlock inventory items. Values 1 to 3 are not used.
enum class PURCHASE_ID : int {
    NONE = 0,
    BALL_COMMON = 4,
    BALL_RARE = 5,
    BALL_BASIC = 6,
    THEME_COMMON = 7,
    REWARDED_VIDEO = 8,
};
