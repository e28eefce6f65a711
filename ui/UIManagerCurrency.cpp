// The coin counter that counts up with a tick, and the coin symbols that fly into it.
// (being written by menus2 for the after-crash, coin counter and gift screens)
