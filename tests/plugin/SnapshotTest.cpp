// The editor as a picture: plugin message 35 paints what the screen shows, and
// `quillon-host snapshot` writes that picture as a PNG at the PPI asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/HostObject.h"
#include "host/MemoryStream.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/system/EventLoop.h"
#include "platform/system/File.h"
#include "platform/system/MainLoop.h"
#include "platform/system/Process.h"
#include "plugin/PlugHelper.h"
#include "plugin/TestPlug.h"
#include "tests/support/HeadlessDriver.h"
#include "tests/support/ScopedEnv.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/bitmaps/PngFile.h"
#include "toolkit/windows/forms/WPControlForm.h"

namespace quillon::test {
namespace {

namespace fs = std::filesystem;

// Renders the same editor by two routes so a test can compare them: InProcess drives a plugin
// instance directly inside the test, while Host runs the command-line program as a child process
// whose output lands in files under Root.
class Snapshot : public ::testing::Test {
protected:
    // Clearing first matters because the folder name is fixed per case: a run that was killed
    // before TearDown would leave files that the next run could mistake for its own.
    void SetUp() override {
        fs::remove_all(Root);
        fs::create_directories(Root);
    }
    void TearDown() override { fs::remove_all(Root); }

    // An instance in this process, made at ppi with the state, shown in a host window: what
    // message 35 writes.
    std::vector<uint8_t> InProcess(int32_t ppi, const std::vector<uint8_t>& chunk, int32_t& width, int32_t& height) {
        // The loop lives on this stack frame and is registered globally, so it must be in place
        // before the module loads and be unregistered before the function returns, or the global
        // pointer would dangle.
        platform::TVirtualClock clock;
        platform::TEventLoop loop{clock};
        platform::SetMainLoop(&loop);
        platform::Headless().SetScreenPPI(ppi);
        plugin::ModuleLoad();
        host::THost host{QUILLON_DATA_ROOT};
        auto* plug = static_cast<plugin::TTestPlug*>(plugin::NewPlugInstance(host.Object(), 1));
        std::vector<uint8_t> pixels;
        // Without an instance the result stays empty and width and height keep the caller's
        // values.
        if (plug) {
            host::TMemoryStream stream(chunk);
            plug->SaveRestoreState(stream.Object(), 0);
            // Four times 558 by 389 leaves room for the editor at 384 PPI, the highest the command
            // accepts; the 96 and 192 used here fill only part of it.
            const intptr_t window = platform::Headless().CreateForeignWindow({0, 0, 558 * 4, 389 * 4});
            plug->HandleMessage(QPM_ShowEditor, 0, window);
            platform::THeadlessDriver ui;
            ui.Settle();
            QSnapshotRecord record{};
            pixels.assign(size_t(558 * 4) * 389 * 4 * 3, 0);
            record.Pixels = pixels.data();
            record.WidthAvailable = 558 * 4;
            record.HeightAvailable = 389 * 4;
            plug->HandleMessage(QPM_Snapshot, 0, reinterpret_cast<intptr_t>(&record));
            width = record.WidthWritten;
            height = record.HeightWritten;
            // The buffer was sized for the largest picture, so it is cut to the size reported
            // back. At 96 PPI that is 558 * 389 * 3 = 651186 bytes, with no padding between rows.
            pixels.resize(size_t(width) * size_t(height) * 3);
            // A zero window takes the editor out of the host window, which is destroyed only after
            // the instance is gone.
            plug->HandleMessage(QPM_ShowEditor, 0, 0);
            plug->DestroyInstance();
            platform::Headless().DestroyForeignWindow(window);
        }
        plugin::ModuleUnload();
        platform::SetMainLoop(nullptr);
        platform::Headless().Reset();
        return pixels;
    }

    // Returns the program's exit code. Each run uses the same two files, so read Errors before
    // starting another.
    int Host(const std::vector<std::string>& args) {
        return platform::RunProgram(QUILLON_HOST_EXE, args, Root / "stdout", Root / "stderr");
    }
    std::string Errors() const { return platform::ReadFileBytes(Root / "stderr", 1 << 20).value_or(""); }

    TScopedEnv Fonts{"QUILLON_SHARED_DATA", QUILLON_SHARED_DATA_BUILD_DIR};
    // A folder of the case's own: ctest runs the cases at once.
    fs::path Root = fs::temp_directory_path() /
                    (std::string("quillon-snapshot-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(Snapshot, TheCommandWritesWhatMessageThirtyFivePaintsAtEitherPPI) {
    const std::string chunkPath = platform::PathToUtf8(Root / "new.chunk");
    ASSERT_EQ(Host({"state", "save", chunkPath, "--plugin", QUILLON_PLUGIN_PATH}), 0) << Errors();
    const std::string chunkBytes = platform::ReadFileBytes(Root / "new.chunk", 1 << 20).value_or("");
    const std::vector<uint8_t> chunk(chunkBytes.begin(), chunkBytes.end());
    // One state feeds both routes at each PPI, so any difference comes from the painting or the
    // PNG round trip.
    for (int32_t ppi : {96, 192}) {
        const std::string out = platform::PathToUtf8(Root / ("editor-" + std::to_string(ppi) + ".png"));
        ASSERT_EQ(Host({"snapshot", chunkPath, out, "--ppi", std::to_string(ppi), "--plugin", QUILLON_PLUGIN_PATH}), 0)
            << Errors();
        const std::string png = platform::ReadFileBytes(platform::PathFromUtf8(out), 64 << 20).value_or("");
        // The span only views the bytes held by png, which must outlive the read.
        const toolkit::gfx::TImageReadResult read =
            toolkit::gfx::ReadPngFile(std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size()));
        ASSERT_TRUE(read.Error.empty()) << read.Error;
        EXPECT_EQ(read.PPI, ppi);
        toolkit::gfx::TDIB picture;
        picture.AssignImage(read.Image);
        const int32_t scale = ppi / 96;
        ASSERT_EQ(picture.Width(), 558 * scale);
        ASSERT_EQ(picture.Height(), 389 * scale);
        std::vector<uint8_t> written(size_t(picture.Width()) * size_t(picture.Height()) * 3);
        // Puts the decoded picture into the layout message 35 uses, three bytes a pixel and bottom
        // row first, so the two buffers compare directly.
        picture.CopyToBottomUp24(written.data(), picture.Width(), picture.Height());

        // Starting at zero makes a failed InProcess show up as a size mismatch.
        int32_t width = 0, height = 0;
        const std::vector<uint8_t> painted = InProcess(ppi, chunk, width, height);
        EXPECT_EQ(width, picture.Width());
        EXPECT_EQ(height, picture.Height());
        EXPECT_TRUE(written == painted) << "the snapshot at " << ppi << " PPI is the editor byte for byte";
    }
}

// What the command refuses, each with its message.
TEST_F(Snapshot, TheCommandsMistakes) {
    const std::string chunkPath = platform::PathToUtf8(Root / "new.chunk");
    ASSERT_EQ(Host({"state", "save", chunkPath, "--plugin", QUILLON_PLUGIN_PATH}), 0) << Errors();
    const std::string out = platform::PathToUtf8(Root / "out.png");
    struct TCase {
        std::vector<std::string> Args;
        int Code;
        std::string Message;
    };
    // Code 2 answers a malformed command line, code 1 a well-formed one that cannot be carried
    // out. 95 sits just below the lower bound. The last case names a state that was never created,
    // and its empty message means only the code is checked.
    const TCase cases[] = {
        {{"snapshot", chunkPath}, 2, "quillon-host: usage: quillon-host snapshot STATE OUT.png [--ppi N]\n"},
        {{"snapshot", chunkPath, out, "--ppi", "95"}, 2, "quillon-host: --ppi wants 96-384\n"},
        {{"snapshot", chunkPath, out, "--ppi", "x"}, 2, "quillon-host: --ppi wants 96-384\n"},
        {{"snapshot", chunkPath, chunkPath}, 1, "quillon-host: cannot write '" + chunkPath + "': it is the state '" + chunkPath + "'\n"},
        {{"snapshot", out, chunkPath + ".png"}, 1, ""},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Host(c.Args), c.Code) << c.Args.back();
        if (!c.Message.empty()) {
            EXPECT_EQ(Errors(), c.Message);
        }
    }
    // Two cases name this file as their output, so its absence shows that a refused run leaves no
    // picture behind.
    EXPECT_FALSE(fs::exists(Root / "out.png"));
}

} // namespace
} // namespace quillon::test
