// The X11 backend's tests run on an Xvfb server of their own (24-bit, 1024 x 768, 96 dpi, no
// window manager), started once per program on a free display number and ended at its exit.
// The server ends with the program (at its exit, or by the parent-death signal when it
// crashes). Where Xvfb is not installed every case skips and says so; the cases that drive the pointer
// and keyboard through xdotool skip when xdotool is missing.
//
// The fixture installs the X11 backend and a real-clock main loop for each case, and gives
// a second connection to the same server (Peer) that plays the other applications: it
// reads the screen back (XGetImage), owns or asks for the clipboard, makes host windows.
// Settle makes every event the server has sent us reach the framework: the server answers a
// round trip only after the events before it, so after Sync the events of a finished xdotool
// command are in our queue. User-interface thread only.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/system/Clock.h"
#include "platform/system/EventLoop.h"
#include "platform/system/MainLoop.h"
#include "platform/window/Application.h"
#include "platform/window/Backend.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowManager.h"
#include "platform/x11/X11Backend.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace quillon::test {

// The path of a program on PATH, empty when there is none.
inline std::string FindProgram(const char* name) {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= all.size()) {
        const size_t end = all.find(':', start);
        const std::string dir = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

class TXvfb {
public:
    // The program's server, started on first use.
    static TXvfb& Shared() {
        static TXvfb server;
        return server;
    }
    bool Running() const { return !Display.empty(); }
    std::string Display;   // ":N"
    std::string WhyNot;    // why it is not running

    ~TXvfb() {
        if (FPid > 0) {
            kill(FPid, SIGTERM);
            waitpid(FPid, nullptr, 0);
        }
    }

private:
    TXvfb() {
        const std::string xvfb = FindProgram("Xvfb");
        if (xvfb.empty()) {
            WhyNot = "Xvfb is not installed (Debian package xvfb; scripts/setup installs it)";
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            WhyNot = "no pipe for Xvfb's display number";
            return;
        }
        FPid = fork();
        if (FPid == 0) {
            // The server ends with the test program, however the program ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, 1);
                dup2(devnull, 2);
            }
            execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-dpi", "96",
                  "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (FPid < 0 || number.empty()) {
            WhyNot = "Xvfb did not start";
            return;
        }
        Display = ":" + number;
    }
    pid_t FPid = -1;
};

// Runs a command (xdotool) with the test server as its display; answers its exit status.
inline int RunOnDisplay(const std::string& command) {
    const std::string line = "DISPLAY=" + TXvfb::Shared().Display + " " + command + " > /dev/null 2>&1";
    return std::system(line.c_str());
}

class TX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TXvfb& server = TXvfb::Shared();
        if (!server.Running() || FBackend) return;
        platform::TX11OpenResult opened = platform::TX11Backend::Open(server.Display.c_str());
        FOpenError = opened.Error;
        FBackend = opened.Backend.release(); // kept for the whole program
        FPeer = XOpenDisplay(server.Display.c_str());
    }

    void SetUp() override {
        TXvfb& server = TXvfb::Shared();
        if (!server.Running()) GTEST_SKIP() << server.WhyNot;
        ASSERT_NE(FBackend, nullptr) << FOpenError;
        ASSERT_NE(FPeer, nullptr);
        platform::SetBackend(FBackend);
        platform::SetMainLoop(&Loop);
        FBackend->SetPresentPath(FBackend->ShmAvailable() ? platform::TX11PresentPath::Shm
                                                          : platform::TX11PresentPath::PutImage);
        platform::Screen().SetCursor(platform::crDefault);
    }

    void TearDown() override {
        if (!FBackend || !platform::HasBackend()) return;
        EXPECT_EQ(platform::WindowManager().WindowCount(), 0u) << "the case left windows behind";
        Settle();
        platform::SetMainLoop(nullptr);
        platform::SetBackend(nullptr);
    }

    // Skips a case that needs xdotool where it is missing.
    static bool NeedXdotool() {
        static const bool found = !FindProgram("xdotool").empty();
        return found;
    }

    // Everything the server has sent reaches the framework, and the framework is idle.
    void Settle() {
        for (int round = 0; round < 50; ++round) {
            XSync(FPeer, False);
            FBackend->Sync();
            FBackend->DispatchPending();
            Loop.ProcessMessages();
            if (Loop.PendingMessages() != 0 || platform::WindowManager().PaintPending()) continue;
            // What the last pass presented or asked of the server may bring events back.
            FBackend->Sync();
            FBackend->DispatchPending();
            if (Loop.PendingMessages() == 0) return;
        }
    }

    // A tool command, then Settle.
    void Do(const std::string& xdotoolArgs) {
        ASSERT_EQ(RunOnDisplay("xdotool " + xdotoolArgs), 0) << "xdotool " << xdotoolArgs;
        Settle();
    }

    // The screen's pixels in a rectangle, as 0x00RRGGBB, read by the other client.
    std::vector<uint32_t> ScreenPixels(const platform::TRect& r) const {
        std::vector<uint32_t> out;
        XImage* image = XGetImage(FPeer, DefaultRootWindow(FPeer), r.Left, r.Top, static_cast<unsigned>(r.Width()),
                                  static_cast<unsigned>(r.Height()), AllPlanes, ZPixmap);
        if (!image) return out;
        for (int32_t y = 0; y < r.Height(); ++y)
            for (int32_t x = 0; x < r.Width(); ++x) out.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
        XDestroyImage(image);
        return out;
    }

    // The composed buffer of a root window, as 0x00RRGGBB.
    static std::vector<uint32_t> ComposedPixels(platform::THandle root) {
        std::vector<uint32_t> out;
        const platform::TPixelBuffer b = platform::WindowManager().SurfaceBuffer(root);
        for (int32_t y = 0; y < b.Height; ++y)
            for (int32_t x = 0; x < b.Width; ++x) out.push_back(b.Row(y)[x] & 0xFFFFFF);
        return out;
    }

    platform::TX11Backend& X11() const { return *FBackend; }
    Display* Peer() const { return FPeer; }

    platform::TRealClock Clock;
    platform::TEventLoop Loop{Clock};

private:
    static inline platform::TX11Backend* FBackend = nullptr;
    static inline Display* FPeer = nullptr;
    static inline std::string FOpenError;
};

} // namespace quillon::test
