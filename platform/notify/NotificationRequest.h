#pragma once
// One local notification as the game hands it to the device: when, what it
// says, and how it presents itself. The desktop shows the texts and the
// icon; sound, vibration, grouping and colour are for devices that have them.
#include <cstdint>
#include <string>

namespace engine {

struct NotificationRequest {
    int64_t delaySeconds = 0;  // from the moment it is scheduled
    std::string title;
    std::string subtitle;  // the body line
    std::string ticker;
    bool sound = true;
    std::string soundName;
    bool vibrate = true;
    std::string smallIcon;
    std::string largeIcon;
    std::string extraData;
    std::string groupKey;
    int32_t color = 0;  // ARGB
    bool groupSummary = false;
};

}  // namespace engine
