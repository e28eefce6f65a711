#pragma once
// A test suite whose tests draw into one offscreen GL window: the suite opens
// it once, because opening a GL context costs more than a test. Base is the
// fixture the suite builds on (::testing::Test or one of ours).
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/SdlWindow.h"

template <class Base = ::testing::Test>
class OffscreenWindowSuite : public Base {
protected:
    static void SetUpTestSuite() {
        std::string error;
        engine::WindowOptions options;
        options.offscreen = true;
        options.vsync = false;
        window = engine::SdlWindow::Open(options, error).release();
        ASSERT_NE(window, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }

    static inline engine::SdlWindow* window = nullptr;
};
