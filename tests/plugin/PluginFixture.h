// Loads the built plugin library like a host does, through the reference host, so tests
// drive the plugin only through its exported interface.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "host/HostObject.h"
#include "host/PluginInstance.h"
#include "host/PluginLibrary.h"
#include "tests/support/TestSupport.h"

namespace quillon::test {

class TPluginTest : public ::testing::Test {
protected:
    void SetUp() override { OpenLibrary(); }
    void TearDown() override {
        Instances.clear();
        Host.reset();
        Library.reset();
    }

    // Loads the library afresh: its load runs again, so channel numbering starts at 0.
    void OpenLibrary() {
        Instances.clear();
        Host.reset();
        Library.reset();
        auto opened = host::TPluginLibrary::Open(QUILLON_PLUGIN_PATH);
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<host::TPluginLibrary>>(opened))
            << std::get<std::string>(opened);
        Library = std::move(std::get<std::unique_ptr<host::TPluginLibrary>>(opened));
        Host = std::make_unique<host::THost>(QUILLON_DATA_ROOT);
    }

    host::TPluginInstance& NewInstance(int64_t tag = 1) {
        auto instance = host::TPluginInstance::Create(*Library, *Host, tag);
        EXPECT_NE(instance, nullptr);
        Instances.push_back(std::move(instance));
        return *Instances.back();
    }

    std::vector<int32_t> Midi() const { return Host->MidiWords(); }

    std::unique_ptr<host::TPluginLibrary> Library;
    std::unique_ptr<host::THost> Host;
    std::vector<std::unique_ptr<host::TPluginInstance>> Instances;
};

} // namespace quillon::test
