#include "platform/ui/IconFont.h"

namespace engine::ui {

const Font::CharacterMap& IconCharacterMap() {
    // Font Awesome 4.7 has no "off" variant of a few pictures; those use
    // the nearest struck-through or silent picture it has.
    static const Font::CharacterMap map = {
        {U'a', 0xF091},  // achievements: trophy
        {U'b', 0xF067},  // add: plus
        {U'c', 0xF060},  // back: arrow left
        {U'd', 0xF030},  // take screenshot: camera
        {U'e', 0xF00D},  // close: times
        {U'f', 0xF09A},  // Facebook
        {U'g', 0xF070},  // face camera off: eye slash
        {U'h', 0xF03D},  // face camera on: video camera
        {U'i', 0xF0A6},  // finger: hand pointing up
        {U'j', 0xF25A},  // finger tap: hand pointer
        {U'k', 0xF06B},  // gift
        {U'm', 0xF015},  // home
        {U'n', 0xF04C},  // pause
        {U'o', 0xF00C},  // ok: check
        {U'p', 0xF0F3},  // notifications on: bell
        {U'q', 0xF1F6},  // notifications off: bell slash
        {U'r', 0xF001},  // music on: note
        {U's', 0xF05E},  // music off: ban
        {U't', 0xF130},  // microphone on
        {U'u', 0xF131},  // microphone off: microphone slash
        {U'v', 0xF023},  // lock
        {U'w', 0xF2CE},  // livestream: podcast
        {U'x', 0xF080},  // leaderboards: bar chart
        {U'y', 0xF290},  // inventory: shopping bag
        {U'z', 0xF16D},  // Instagram
        {U'A', 0xF04B},  // play
        {U'B', 0xF111},  // record: filled circle
        {U'D', 0xF013},  // settings: cog
        {U'E', 0xF1E0},  // share
        {U'F', 0xF026},  // sounds off: volume off
        {U'G', 0xF028},  // sounds on: volume up
        {U'H', 0xF005},  // star
        {U'I', 0xF04D},  // stop
        {U'J', 0xF099},  // Twitter
        {U'K', 0xF144},  // watch rewarded video: play circle
        {U'M', 0xF1FC},  // themes: paint brush
        {U'N', 0xF071},  // error: warning triangle
        {U'O', 0xF204},  // vibration off: switch off
        {U'P', 0xF10B},  // vibration on: mobile
        {U'Q', 0xF1CE},  // loading: circle notch
        {U'R', 0xF0A3},  // Google Play achievements: certificate
        {U'S', 0xF11B},  // Google Play Games: gamepad
        {U'T', 0xF080},  // Google Play leaderboards: bar chart
    };
    return map;
}

}  // namespace engine::ui
