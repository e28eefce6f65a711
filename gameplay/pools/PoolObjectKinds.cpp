/*
 * Turns an in-play object kind into its printed name by table lookup.
 */
#include "gameplay/pools/PoolObjectKinds.h"

const char* IngameObjectName(INGAME_OBJECT kind) {
    // Entries follow the enum's values, so value 7 gives "FX_EXPLOSION".
    static constexpr const char* names[kIngameObjectCount] = {
        "WALL",        "BOMB",        "WALL_ROOM_1", "WALL_ROOM_2", "WALL_ROOM_3",
        "WALL_ROOM_4", "WALL_ROOM_5", "FX_EXPLOSION", "WALL_ROOM_6", "COIN",
        "JUMP",        "SPEED_BURST", "SOUND_SPEED_BOOST", "GOAL", "SPIKES",
    };
    const int index = static_cast<int>(kind);
    return index >= 0 && index < kIngameObjectCount ? names[index] : "NONE";
}
