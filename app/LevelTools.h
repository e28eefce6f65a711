#pragma once
// The designers' view of the levels, from the command line: a level's
// record, and the whole track a level builds from a given seed, each as one
// line of JSON. They build through the game's own pools and templates but
// without a window, a boot or a save file.
#include <cstdint>
#include <ostream>

// --print-level N: {"id", "speed", "walls", "rooms", "jumps", "boosts", "spikes", "coins"}.
void PrintLevel(int levelNumber, uint64_t seed, std::ostream& out);
// --print-track N --seed S: the track as TrackToJson gives it, with the seed.
void PrintTrack(int levelNumber, uint64_t seed, std::ostream& out);
