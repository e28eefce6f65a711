#pragma once
// Where a frame is drawn before the window shows it. Without multisampling
// that is the window's own framebuffer. With it, the cameras and overlay
// passes draw into a multisampled framebuffer of the same size (its depth
// buffer made when the first camera draws), which Resolve() averages into
// the window's framebuffer at the end of the frame; so the window's
// framebuffer always holds the finished frame for Present and for reading
// pixels back, whatever the sample count.
//
// The count is asked for, not promised: it is cut to what the context
// offers, and a context that cannot make the framebuffer draws without.
// Changing it takes effect at the next Begin, with no new GL context, so a
// quality setting can switch it while the game runs.
//
// Where the context lets a shader read multisampled textures, the colour
// samples are a texture that SampleResolve averages into the window (see
// there for why); elsewhere a renderbuffer that glBlitFramebuffer resolves.
//
// A render scale below one draws the frame into a smaller offscreen buffer
// (with its own depth) that Resolve() stretches up to the window, smoothly
// filtered: fewer pixels to shade, a softer picture. With multisampling as
// well, the samples are first averaged at the small size.
#include <cstdint>
#include <memory>

namespace engine {

class SampleResolve;

class FrameTarget {
public:
    FrameTarget();
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // 0 (or 1) draws straight into the window's framebuffer.
    void RequestSamples(int samples);
    int RequestedSamples() const { return requested; }
    // Samples per pixel of the frame being drawn: 0 when not multisampled.
    // Known after Begin.
    int Samples() const { return samples; }

    // The fraction of the window's width and height the frame is drawn at,
    // from (0, 1]; 1 draws at the window's size.
    void RequestScale(float scale);
    float RequestedScale() const { return requestedScale; }

    // Makes the target fit the window's size and binds it for drawing.
    void Begin(int width, int height);
    // The size the frame is drawn at, in pixels. Known after Begin.
    int DrawWidth() const { return drawWidth; }
    int DrawHeight() const { return drawHeight; }
    // The framebuffer the frame draws into (a GLuint; 0 is the window's).
    unsigned int Framebuffer() const { return framebuffer ? framebuffer : scaledFramebuffer; }
    // Gives a multisampled frame its depth buffer, and leaves the frame's
    // framebuffer bound; the renderer asks before a camera draws. A frame
    // of overlays alone (a loading screen) needs none, and a start that
    // leaves it out has one buffer fewer, as large as the colour's, to
    // make and clear before its first frame is on screen.
    void EnsureDepth();
    // Brings the frame into the window's framebuffer and leaves that bound.
    void Resolve();
    // Whether the samples may be averaged by SampleResolve where the context
    // can (the default), or must be resolved by a blit; from the next Begin.
    void AllowSampledResolve(bool allowed);
    // Flushes right after resolving the samples instead of invalidating
    // them (see Renderer::FlushEarly).
    void FlushAfterResolve(bool on) { flushAfterResolve = on; }
    // Whether the frame being drawn is resolved by SampleResolve. Known after Begin.
    bool ResolvesBySampling() const { return sampledColour != 0; }
    // Whether the resolve goes through a plain copy of the frame (the
    // context could not resolve into the window's pixel format): one more
    // full-screen buffer and blit. Known after the first multisampled Resolve.
    bool ResolvesThroughCopy() const { return resolveThroughCopy; }

private:
    void Build(int width, int height);
    void BuildMultisampled();
    bool BuildSampledColour(int count);
    void AttachMultisampled(int granted, unsigned int colourKind);
    void BuildScaled();
    void ReleaseMultisampled();
    void Release();
    void ResolveThroughCopy();
    void ResolveScaled();

    int requested = 0;
    int samples = 0;
    float requestedScale = 1.0f;
    int width = 0, height = 0;
    int drawWidth = 0, drawHeight = 0;
    // The small buffer a scaled frame ends in before it is stretched (0 when
    // the frame is drawn at the window's size).
    unsigned int scaledFramebuffer = 0, scaledColour = 0, scaledDepth = 0;
    bool built = false;  // the buffers match requested, width and height
    unsigned int framebuffer = 0, colour = 0, depth = 0;
    // The colour samples as a texture instead of the renderbuffer colour.
    unsigned int sampledColour = 0;
    bool sampledResolveAllowed = true;
    std::unique_ptr<SampleResolve> sampleResolve;
    // Used only when the context cannot resolve straight into the window's
    // framebuffer (its pixel format differs from ours): one plain copy.
    unsigned int copyFramebuffer = 0, copyColour = 0;
    bool resolveChecked = false, resolveThroughCopy = false;
    bool flushAfterResolve = false;
    unsigned int colourFormat = 0;  // a GLenum: our buffers' format, the window's where it can be
};

}  // namespace engine
