// The game-end menu: score, best score, sharing the score picture, rating, the service buttons.
// (being written by menus2 for the after-crash, coin counter and gift screens)
