#include "platform/render/FrameTarget.h"

#ifndef __EMSCRIPTEN__
#include <GLES3/gl31.h>
#else
#include <GLES3/gl3.h>
#endif

#include <algorithm>
#include <cmath>

#include "platform/render/SampleResolve.h"

namespace engine {

namespace {

// Copies colour from the read framebuffer to the draw framebuffer, so callers bind both first. The
// two rectangles are equal because ES 3 rejects a multisampled resolve that scales or shifts. The
// scissor test stays off afterwards.
void BlitWhole(int width, int height) {
    // A blit is clipped by the scissor box like any drawing; an overlay
    // pass may have left one.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// GL keeps an error flag until it is read, so an older error would otherwise be blamed on the blit
// that Resolve tests.
void DrainGlErrors() {
    while (glGetError() != GL_NO_ERROR) {
    }
}

// A multisampled frame resolves straight into the window only when both
// have the same pixel format, and a window without alpha is RGB8: drawn in
// RGBA8 it would take a second full-screen copy every frame (and its own
// buffer). Nothing reads the frame's alpha back, so RGB8 loses nothing.
GLenum WindowColourFormat() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint alpha = 8;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    DrainGlErrors();
    return alpha > 0 ? GL_RGBA8 : GL_RGB8;
}

}  // namespace

FrameTarget::FrameTarget() = default;
FrameTarget::~FrameTarget() { Release(); }

void FrameTarget::AllowSampledResolve(bool allowed) {
    if (allowed == sampledResolveAllowed) return;
    sampledResolveAllowed = allowed;
    built = false;
}

void FrameTarget::RequestSamples(int count) {
    count = std::max(0, count);
    if (count == requested) return;
    requested = count;
    built = false;
}

void FrameTarget::RequestScale(float scale) {
    scale = std::clamp(scale, 0.1f, 1.0f);
    if (scale == requestedScale) return;
    requestedScale = scale;
    built = false;
}

void FrameTarget::Begin(int w, int h) {
    if (!built || w != width || h != height) Build(w, h);
    // The multisampled buffer comes first when there is one; with neither, both names are 0 and
    // the window's framebuffer is bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer ? framebuffer : scaledFramebuffer);
}

void FrameTarget::Build(int w, int h) {
    Release();
    width = w;
    height = h;
    built = true;
    drawWidth = std::max(1, static_cast<int>(std::lround(w * requestedScale)));
    drawHeight = std::max(1, static_cast<int>(std::lround(h * requestedScale)));
    if (w <= 0 || h <= 0) {
        drawWidth = w;
        drawHeight = h;
        return;
    }
    colourFormat = WindowColourFormat();
    if (drawWidth != w || drawHeight != h) BuildScaled();
    BuildMultisampled();
}

void FrameTarget::BuildScaled() {
    glGenRenderbuffers(1, &scaledColour);
    glBindRenderbuffer(GL_RENDERBUFFER, scaledColour);
    glRenderbufferStorage(GL_RENDERBUFFER, colourFormat, drawWidth, drawHeight);
    glGenRenderbuffers(1, &scaledDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, scaledDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, drawWidth, drawHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &scaledFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, scaledFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scaledColour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scaledDepth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (complete) return;
    // No offscreen buffer: draw at the window's size after all.
    Release();
    built = true;
    drawWidth = width;
    drawHeight = height;
}

void FrameTarget::BuildMultisampled() {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const int count = std::min(requested, static_cast<int>(most));
    if (count <= 1) return;
    if (sampledResolveAllowed && BuildSampledColour(count)) return;
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, colourFormat, drawWidth, drawHeight);
    GLint granted = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &granted);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    AttachMultisampled(granted, GL_RENDERBUFFER);
}

// The colour as a multisampled texture that SampleResolve reads.
bool FrameTarget::BuildSampledColour(int count) {
#ifdef __EMSCRIPTEN__
    (void)count;
    return false;
#else
    if (!SampleResolve::Supported(count)) return false;
    if (!sampleResolve) sampleResolve = std::make_unique<SampleResolve>();
    if (!sampleResolve->Prepare(count)) return false;
    glGenTextures(1, &sampledColour);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, sampledColour);
    // Fixed sample positions: the depth beside it is a renderbuffer.
    glTexStorage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, count, colourFormat, drawWidth, drawHeight, GL_TRUE);
    GLint granted = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D_MULTISAMPLE, 0, GL_TEXTURE_SAMPLES, &granted);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    AttachMultisampled(granted, GL_TEXTURE_2D_MULTISAMPLE);
    // The program averages exactly its own count of samples.
    if (framebuffer && samples != count) ReleaseMultisampled();
    return framebuffer != 0;
#endif
}

// colourKind says what holds the colour: GL_RENDERBUFFER (colour) or
// GL_TEXTURE_2D_MULTISAMPLE (sampledColour). The depth comes with the
// first camera (EnsureDepth).
void FrameTarget::AttachMultisampled(int granted, unsigned int colourKind) {
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (colourKind == GL_RENDERBUFFER)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    else
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, colourKind, sampledColour, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete || granted <= 1) {
        // The context cannot multisample this: draw plainly instead.
        ReleaseMultisampled();
        return;
    }
    samples = granted;
}

void FrameTarget::EnsureDepth() {
    if (framebuffer == 0 || depth != 0) return;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, drawWidth, drawHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return;
    // No depth for these samples: draw plainly instead.
    ReleaseMultisampled();
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
}

void FrameTarget::Resolve() {
    if (scaledFramebuffer) {
        ResolveScaled();
        return;
    }
    if (framebuffer == 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (sampledColour) {
        sampleResolve->Draw(sampledColour, width, height);
    } else if (!resolveChecked) {
        // Resolving straight into the window's framebuffer needs its pixel
        // format to be ours; only the driver knows, so try it once.
        DrainGlErrors();
        BlitWhole(width, height);
        resolveChecked = true;
        resolveThroughCopy = glGetError() != GL_NO_ERROR;
        if (resolveThroughCopy) ResolveThroughCopy();
    } else if (resolveThroughCopy) {
        ResolveThroughCopy();
    } else {
        BlitWhole(width, height);
    }
    if (flushAfterResolve) {
        glFlush();
    } else {
        // The samples are not needed after the resolve; a tiled GPU then
        // need not write them back to memory.
        const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
        glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, attachments);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The samples are averaged at the small size, then the small frame is
// stretched over the window.
void FrameTarget::ResolveScaled() {
    glDisable(GL_SCISSOR_TEST);
    if (framebuffer) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scaledFramebuffer);
        if (sampledColour)
            sampleResolve->Draw(sampledColour, drawWidth, drawHeight);
        else
            glBlitFramebuffer(0, 0, drawWidth, drawHeight, 0, 0, drawWidth, drawHeight, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scaledFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, drawWidth, drawHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::ResolveThroughCopy() {
    if (copyFramebuffer == 0) {
        glGenRenderbuffers(1, &copyColour);
        glBindRenderbuffer(GL_RENDERBUFFER, copyColour);
        glRenderbufferStorage(GL_RENDERBUFFER, colourFormat, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &copyFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFramebuffer);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, copyColour);
    }
    // Samples into a plain buffer of the same format, then that (which may
    // change format) into the window's.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFramebuffer);
    BlitWhole(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    BlitWhole(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
}

void FrameTarget::ReleaseMultisampled() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    for (const GLuint buffer : {colour, depth})
        if (buffer) glDeleteRenderbuffers(1, &buffer);
    if (sampledColour) glDeleteTextures(1, &sampledColour);
    framebuffer = colour = depth = sampledColour = 0;
    samples = 0;
}

void FrameTarget::Release() {
    ReleaseMultisampled();
    for (const GLuint fb : {copyFramebuffer, scaledFramebuffer})
        if (fb) glDeleteFramebuffers(1, &fb);
    const GLuint buffers[] = {copyColour, scaledColour, scaledDepth};
    for (const GLuint buffer : buffers)
        if (buffer) glDeleteRenderbuffers(1, &buffer);
    copyFramebuffer = copyColour = 0;
    scaledFramebuffer = scaledColour = scaledDepth = 0;
    built = false;
}

}  // namespace engine
