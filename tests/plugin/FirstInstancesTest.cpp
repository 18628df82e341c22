// Hosts create instances on several threads, the first ones of a load too. Here several
// threads make the first instances of a fresh load at the same moment, through the built
// library as a host does, each with a host object of its own; every instance must come
// out whole, with a channel of its own, and be destroyed on the thread that made it. The
// load is repeated many times, so that the threads meet in every step of the start
// (the graphics foundation, the shared name lists, the module's registry). CI runs these
// under ThreadSanitizer (scripts/tsan) and under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "host/HostObject.h"
#include "host/PluginInstance.h"
#include "host/PluginLibrary.h"
#include "model/StateChunk.h"

namespace quillon::test {
namespace {

// A gate the threads pass together: each waits until all have arrived.
class TGate {
public:
    explicit TGate(int count) : FCount(count) {}
    void Pass() {
        std::unique_lock<std::mutex> lock(FLock);
        if (++FArrived == FCount) FAll.notify_all();
        else FAll.wait(lock, [this] { return FArrived >= FCount; });
    }

private:
    std::mutex FLock;
    std::condition_variable FAll;
    const int FCount;
    int FArrived = 0;
};

// What one thread saw of the instance it made.
struct TSeen {
    bool Made = false;
    int32_t Channel = -1;
    std::string PatchName;  // the value text of patch 1: a line of the instrument list
    std::string ParamName;  // parameter 0's name
    intptr_t EditorHandle = 0;
};

std::unique_ptr<host::TPluginLibrary> Load() {
    auto opened = host::TPluginLibrary::Open(QUILLON_PLUGIN_PATH);
    if (auto* error = std::get_if<std::string>(&opened)) {
        ADD_FAILURE() << *error;
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<host::TPluginLibrary>>(opened));
}

// One thread of a host: makes an instance when all threads are ready, looks at it, shows
// its editor, and destroys it once every thread has looked at its own.
void Work(const host::TPluginLibrary& library, int64_t tag, TGate& ready, TGate& seen, TSeen& out) {
    host::THost host(QUILLON_DATA_ROOT);
    ready.Pass();
    auto instance = host::TPluginInstance::Create(library, host, tag);
    if (instance) {
        out.Made = true;
        model::TStateRecord state;
        if (model::LoadStateChunk(state, instance->SaveState()).Status == model::TStateLoadStatus::Complete)
            out.Channel = state.Settings.MidiChannel;
        out.PatchName = instance->GetItemName(1, 0, 1).value_or("");
        out.ParamName = instance->ParamName(0);
        instance->HandleMessage(QPM_ShowEditor, 0, 0x4711);
        out.EditorHandle = instance->EditorHandle();
    }
    seen.Pass();
    instance.reset();
}

TEST(FirstInstances, SeveralThreadsMakeTheFirstInstancesOfALoadAtOnce) {
    constexpr int Threads = 4;
    constexpr int Loads = 40;
    for (int load = 0; load < Loads; ++load) {
        std::unique_ptr<host::TPluginLibrary> library = Load();
        ASSERT_NE(library, nullptr);
        TGate ready(Threads), seen(Threads);
        std::vector<TSeen> results(Threads);
        std::vector<std::thread> threads;
        for (int t = 0; t < Threads; ++t)
            threads.emplace_back(Work, std::cref(*library), t + 1, std::ref(ready), std::ref(seen),
                                 std::ref(results[size_t(t)]));
        for (std::thread& thread : threads) thread.join();
        library.reset();

        std::vector<int32_t> channels;
        int editors = 0;
        for (const TSeen& r : results) {
            ASSERT_TRUE(r.Made) << "load " << load;
            EXPECT_EQ(r.PatchName, "Acoustic Grand Piano") << "load " << load;
            EXPECT_EQ(r.ParamName, "^b^aGeneral MIDI patch") << "load " << load;
            channels.push_back(r.Channel);
            if (r.EditorHandle != 0) ++editors;
        }
        // The editors belong to one thread: that of the instance made first.
        EXPECT_EQ(editors, 1) << "load " << load;
        // Each takes the next channel index once: 0, 1, 2, 3 in some order.
        std::sort(channels.begin(), channels.end());
        EXPECT_EQ(channels, (std::vector<int32_t>{0, 1, 2, 3})) << "load " << load;
        if (HasFailure()) return;
    }
}

// The editors run on one thread at a time, the library's user-interface thread: the thread
// of the first instance made while none made on it lives. An instance another thread makes
// meanwhile does everything else, but its editor stays hidden; once the last instance of
// the user-interface thread is gone, the next instance's thread takes the editors over.
TEST(FirstInstances, TheEditorsBelongToTheThreadOfTheFirstLiveInstance) {
    std::unique_ptr<host::TPluginLibrary> library = Load();
    ASSERT_NE(library, nullptr);
    auto onAnotherThread = [&](int64_t tag, intptr_t parent, TSeen& out) {
        std::thread([&] {
            host::THost host(QUILLON_DATA_ROOT);
            auto instance = host::TPluginInstance::Create(*library, host, tag);
            if (!instance) return;
            out.Made = true;
            out.ParamName = instance->ParamName(0);
            instance->HandleMessage(QPM_ShowEditor, 0, parent);
            out.EditorHandle = instance->EditorHandle();
        }).join();
    };

    host::THost host(QUILLON_DATA_ROOT);
    auto first = host::TPluginInstance::Create(*library, host, 1);
    ASSERT_NE(first, nullptr);
    first->HandleMessage(QPM_ShowEditor, 0, 0x10);
    EXPECT_NE(first->EditorHandle(), 0);

    TSeen meanwhile;
    onAnotherThread(2, 0x20, meanwhile);
    EXPECT_TRUE(meanwhile.Made);
    EXPECT_EQ(meanwhile.ParamName, "^b^aGeneral MIDI patch");
    EXPECT_EQ(meanwhile.EditorHandle, 0);

    first->HandleMessage(QPM_ShowEditor, 0, 0);
    first.reset();
    TSeen after;
    onAnotherThread(3, 0x30, after);
    EXPECT_TRUE(after.Made);
    EXPECT_NE(after.EditorHandle, 0);
}

} // namespace
} // namespace quillon::test
