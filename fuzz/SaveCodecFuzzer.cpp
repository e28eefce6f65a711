// The save-file decoder on any bytes: it must never crash, never read past
// its input, and whatever it accepts must come back the same after being
// written out and read again.
#include <cstdint>
#include <cstdlib>

#include "platform/save/SaveCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<engine::SaveData> decoded = engine::SaveCodec::Decode({data, size});
    if (!decoded) return 0;
    const std::vector<uint8_t> encoded = engine::SaveCodec::Encode(*decoded);
    const std::optional<engine::SaveData> again = engine::SaveCodec::Decode(encoded);
    // Float and double tags hold NaNs bit for bit, which compare unequal;
    // the bytes of a second encoding are the sure test.
    if (!again || engine::SaveCodec::Encode(*again) != encoded) std::abort();
    return 0;
}
