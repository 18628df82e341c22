// A window-framework test on the headless backend and the virtual clock: the case's own event
// loop is the main loop, the headless screen and devices are back at their defaults, and the
// driver (Ui) is the user. After the case every window must be gone (a case that leaves one
// fails), and the application's handlers and hint are reset.
#pragma once

#include <gtest/gtest.h>

#include "platform/window/Application.h"
#include "platform/system/EventLoop.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/HeadlessDriver.h"
#include "platform/system/MainLoop.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowManager.h"

namespace quillon::test {

// The application's handlers, hint, main form and termination back as a new process has them.
inline void ResetApplication() {
    platform::TApplication& app = platform::Application();
    app.OnIdle = nullptr;
    app.OnHint = nullptr;
    app.OnMessage = nullptr;
    app.SetHint(u"");
    app.SetHintControl(nullptr);
    app.SetHintTracking(false);
    app.SetMainForm(nullptr);
    app.ResetTerminated();
}

class TFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetMainLoop(&Loop);
        platform::Headless().Reset();
        ResetApplication();
        platform::WindowManager().ResetStats();
    }
    void TearDown() override {
        EXPECT_EQ(platform::WindowManager().WindowCount(), 0u) << "the case left windows behind";
        ResetApplication();
        platform::Screen().SetCursor(platform::crDefault);
        platform::SetMainLoop(nullptr);
        platform::Headless().Reset();
    }

    platform::TVirtualClock Clock;
    platform::TEventLoop Loop{Clock};
    platform::THeadlessDriver Ui;
};

} // namespace quillon::test
