#pragma once
// How a launch shows the game: the loop it runs on, the window it draws
// into and the renderer. The game asks for a windowed or a headless run and
// whether it needs pictures; this picks what the machine can do:
//
//   windowed          SDL window on the display, real-time loop; with no
//                     display, the offscreen driver (nobody sees it, the
//                     run goes on); with no GL at all, headless
//   headless          fixed 1/60 s step, no window, nothing drawn; view
//                     notices still arrive
//   headless+pictures fixed step, drawing into an offscreen window, so a
//                     screenshot needs no display
//
// Keeps SDL and GL out of the game's headers.
#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace engine {

class SdlWindow;

struct PresentationOptions {
    bool headless = false;
    bool pictures = false;  // frames must be drawn even when headless
    // Samples a pixel for smooth edges (0 for none), cut to what the GL
    // context offers; the renderer can change it later.
    int samples = 4;
    // Where the driver's binaries of the shader programs are kept between
    // launches (ProgramCache); empty for none.
    std::string programCacheFolder;
};

class Presentation {
public:
    // Empty with error set when the pictures asked for cannot be made. A
    // fallback (offscreen, headless) is described in notice.
    static std::unique_ptr<Presentation> Start(Engine& engine, const PresentationOptions& options,
                                               std::string& error, std::string& notice);
    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    Backend& Loop() { return *loop; }
    Renderer& GetRenderer() { return *renderer; }
    bool Draws() const { return renderer->Draws(); }
    // Redraws the frame last shown and writes it as a PNG file.
    bool SaveScreenshot(const std::string& path, std::string& error);

private:
    Presentation() = default;

    // Members go in reverse order: the loop, then the renderer, then the
    // window whose GL context the renderer needs.
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Backend> loop;
};

}  // namespace engine
