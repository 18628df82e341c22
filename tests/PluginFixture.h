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

namespace quillon::test {

// MIDI words written as bytes: status, data 1 (data 2), and the port when it is not 0.
inline int32_t Word(int status, int d1, int d2 = 0, int port = 0) {
    return static_cast<int32_t>(static_cast<uint32_t>(status) | (static_cast<uint32_t>(d1) << 8) |
                                (static_cast<uint32_t>(d2) << 16) | (static_cast<uint32_t>(port) << 24));
}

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
