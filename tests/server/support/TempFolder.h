#pragma once
// A fresh folder under /tmp, removed with everything in it at the end.
#include <string>

namespace velmora::testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path; }

private:
    std::string path;
};

}  // namespace velmora::testing
