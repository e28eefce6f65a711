#pragma once
// Every field of the scripted driver's dump line, in one place. The driver
// reads the game from outside, through the managers' public state, the way
// a debugger would; the game itself knows nothing of the driver.

// Adds the run's, the wallet's, the ball's and the menus' fields, and the
// button locator that `click` uses. A field whose manager is not there
// (yet) reads null.
void RegisterDumpFields();
