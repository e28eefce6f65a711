#pragma once
// --start-run: a run starts as soon as the game can take one. With the menus
// it is as if play were pressed the moment the main menu shows (so the HUD
// comes up as for a player); without them, once the main scene is ready.
class CommandLineRun {
public:
    CommandLineRun();
    ~CommandLineRun();
    CommandLineRun(const CommandLineRun&) = delete;
    CommandLineRun& operator=(const CommandLineRun&) = delete;

private:
    void Start(bool withMenus);

    bool started = false;
};
