// The gift menu: the present that opens, its coins, the offer to double them with a video.
// (being written by menus2 for the after-crash, coin counter and gift screens)
