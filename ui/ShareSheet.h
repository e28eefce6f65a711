#pragma once
// The system share sheet as the desktop offers it: a phone would open its
// chooser with the text and the picture; here the folder that holds the
// picture opens in the file manager, through the system's opener, so the
// player can pass it on. The texts travel along for a sheet that can use them.
#include <string>

struct ShareSheet {
    std::string text;
    std::string subject;
    std::string chooserTitle;
    std::string imagePath;  // absolute path of the picture

    // False when the picture is not there or nothing could be opened.
    bool Open() const;
};
