#pragma once
// Turns a set of tags into bytes and back. The layout is little-endian:
//   u32 tag count, then per tag: u32 key length, key bytes, u8 kind, value
// where a value is 1 byte (bool), 4 (int, float), 8 (long, ulong, double),
// u32 length + bytes (string), 3 floats (Vector3) or u32 count + one byte
// per entry (list of bool). Decoding checks every length against the input.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/save/SaveData.h"

namespace engine {

class SaveCodec {
public:
    static std::vector<uint8_t> Encode(const SaveData& data);
    // Empty when the bytes are not a complete, well-formed set of tags.
    static std::optional<SaveData> Decode(std::span<const uint8_t> bytes);
};

}  // namespace engine
