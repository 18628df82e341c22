// A graphics-foundation test on the headless backend and the virtual clock: the case's own
// event loop is the main loop, the headless screen is back at its defaults, and the shared
// settings come from a store of the case's own (a fresh folder, or a key on Windows). The
// toolkit starts when the case calls Start, after it has written its settings and declared
// its screen, and stops after the case.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/system/EventLoop.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/system/MainLoop.h"
#include "platform/system/SettingsStore.h"
#include "platform/system/TextCodec.h"
#include "toolkit/bases/GfxModule.h"
#include "toolkit/runtime/SharedSettings.h"

namespace quillon::test {

class TGfxTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetMainLoop(&Loop);
        platform::Headless().Reset();
        const std::string name = std::string(::testing::UnitTest::GetInstance()->current_test_suite()->name()) +
                                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        Folder = std::filesystem::temp_directory_path() / ("quillon-gfx-" + name);
        std::filesystem::remove_all(Folder);
#ifdef _WIN32
        const std::u16string root = u"Software\\QuillonTests\\" + platform::AsciiToUtf16(name);
#else
        const std::u16string root = Folder.u16string();
#endif
        platform::SetUserSettings(platform::TSettingsStore::At(root));
        platform::UserSettings().DeleteKey(toolkit::gfx::SharedSettingsKey);
    }
    void TearDown() override {
        toolkit::gfx::StopGfx();
        platform::UserSettings().DeleteKey(toolkit::gfx::SharedSettingsKey);
        platform::SetUserSettings(std::nullopt);
        platform::SetMainLoop(nullptr);
        platform::Headless().Reset();
        std::filesystem::remove_all(Folder);
    }

    void Start() { toolkit::gfx::StartGfx(); }
    void Setting(const char16_t* name, int32_t value) {
        ASSERT_TRUE(platform::UserSettings().WriteInt(toolkit::gfx::SharedSettingsKey, name, value));
    }

    platform::TVirtualClock Clock;
    platform::TEventLoop Loop{Clock};
    std::filesystem::path Folder;
};

} // namespace quillon::test
