// The continue offer after a crash: the ten-second countdown, paying or watching a video to go on.
// (being written by menus2 for the after-crash, coin counter and gift screens)
