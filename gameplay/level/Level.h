#pragma once
// What a level number turns into.
struct Level {
    int id = 0;      // the level number asked for, not capped
    int walls = 0;   // generator steps: plain rows plus shape walls
    int speed = 0;   // forward speed of the ball, units per second
    int rooms = 0;   // largest number of shape walls
    int spikes = 0;
    int jumps = 0;
    int boosts = 0;  // speed-burst pads
    int coins = 0;
};
