// Engine changes made on a thread other than the user-interface thread (the thread that
// created the instance) reach the editor on the user-interface thread, and only there.
// The host's calls go through the operation table from a second thread; the test's main
// thread is the user-interface thread, running the framework's idle time. CI runs these
// under ThreadSanitizer (scripts/tsan), which fails on any access to the editor from the
// second thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#if !defined(_WIN32)
#include <poll.h>
#endif

#include "host/HostObject.h"
#include "host/MemoryStream.h"
#include "model/StateChunk.h"
#include "platform/window/Application.h"
#include "platform/system/EventLoop.h"
#include "platform/system/MainLoop.h"
#include "plugin/HintRouting.h"
#include "plugin/PlugHelper.h"
#include "plugin/TestPlug.h"
#include "toolkit/controls/buttons/VectorCheckBox.h"
#include "toolkit/controls/combos/QuickCombo.h"
#include "toolkit/controls/digits/VectorDigiWheel.h"
#include "toolkit/controls/labels/QuickLabel.h"
#include "toolkit/windows/forms/WPControlForm.h"
#include "tests/support/TestSupport.h"

namespace quillon::test {
namespace {

class ThreadHandOff : public ::testing::Test {
protected:
    void SetUp() override {
        plugin::ModuleLoad();
        Host.SetRecording(false); // the reference host records from one thread only
        Plug = static_cast<plugin::TTestPlug*>(plugin::NewPlugInstance(Host.Object(), 1));
        ASSERT_NE(Plug, nullptr);
        Head = Plug->Head();
    }
    void TearDown() override {
        if (Plug) Plug->DestroyInstance();
        plugin::ModuleUnload();
    }

    // Loads a state through the table on the calling thread.
    void Load(const model::TStateRecord& s) {
        host::TMemoryStream stream(model::SaveStateChunk(s));
        Head->Vtbl->SaveRestoreState(Head, stream.Object(), 0);
    }
    // Runs fn on a second thread and waits for it.
    template <typename TFn>
    void OnAnotherThread(TFn fn) {
        std::thread worker(fn);
        worker.join();
    }
    static model::TStateRecord TwoControllers() {
        model::TStateRecord s = DefaultRecord();
        s.Ctrls[0] = {7, 0, 0, 127, -1, u"Volume", u"Vol", false};
        s.Ctrls[1] = {74, 0, 0, 16383, -1, u"Cutoff", u"Cut", false};
        return s;
    }
    // The editor as it is, without delivering what waits for it.
    const editor::TSynthEditorForm& Undelivered() const { return *Plug->EditorForm; }

    host::THost Host{QUILLON_DATA_ROOT};
    plugin::TTestPlug* Plug = nullptr;
    QPlugInstance* Head = nullptr;
};

TEST_F(ThreadHandOff, ChangesFromAnotherThreadWaitForTheUserInterfaceThread) {
    Load(TwoControllers());
    OnAnotherThread([&] { Head->Vtbl->ProcessParameter(Head, 1, 100, QPP_Set | QPP_Update); });
    EXPECT_EQ(Undelivered().KnobValue(1), 0);
    EXPECT_EQ(Plug->ViewHandOff().Pending(), 1u);
    EXPECT_TRUE(platform::Application().Idle()); // the framework's idle time delivers
    EXPECT_EQ(Plug->ViewHandOff().Pending(), 0u);
    EXPECT_EQ(Undelivered().KnobValue(1), 100);
    EXPECT_EQ(Undelivered().Slot(1).Value->Caption(), u"100");
}

#if !defined(_WIN32)
// A Linux host that runs its own loop polls the plugin's descriptor: a change from another
// thread makes it readable, and the run the host then asks for delivers it to the editor.
TEST_F(ThreadHandOff, AHostDrivingTheLoopIsWokenByChangesFromAnotherThread) {
    Load(TwoControllers());
    int32_t fd = -1;
    ASSERT_EQ(Head->Vtbl->HandleMessage(Head, QPM_LoopDescriptor, 0, reinterpret_cast<intptr_t>(&fd)), 1);
    ASSERT_GE(fd, 0);
    int64_t wait = 0;
    ASSERT_EQ(Head->Vtbl->HandleMessage(Head, QPM_RunLoop, 0, reinterpret_cast<intptr_t>(&wait)), 1);
    pollfd quiet{fd, POLLIN, 0};
    EXPECT_EQ(poll(&quiet, 1, 0), 0) << "nothing waits after a run";

    OnAnotherThread([&] { Head->Vtbl->ProcessParameter(Head, 1, 100, QPP_Set | QPP_Update); });
    pollfd woken{fd, POLLIN, 0};
    EXPECT_EQ(poll(&woken, 1, 30000), 1) << "the change from the other thread wakes the host";
    EXPECT_EQ(Undelivered().KnobValue(1), 0);
    ASSERT_EQ(Head->Vtbl->HandleMessage(Head, QPM_RunLoop, 0, reinterpret_cast<intptr_t>(&wait)), 1);
    EXPECT_GE(wait, -1);
    EXPECT_EQ(Undelivered().KnobValue(1), 100);
    EXPECT_EQ(poll(&quiet, 1, 0), 0);

    // Only the user-interface thread drives it.
    intptr_t answer = -1;
    OnAnotherThread([&] { answer = Head->Vtbl->HandleMessage(Head, QPM_RunLoop, 0, reinterpret_cast<intptr_t>(&wait)); });
    EXPECT_EQ(answer, 0);
}
#endif

TEST_F(ThreadHandOff, OnTheUserInterfaceThreadTheEditorFollowsAtOnce) {
    Load(TwoControllers());
    Head->Vtbl->ProcessParameter(Head, 1, 90, QPP_Set | QPP_Update);
    EXPECT_EQ(Plug->ViewHandOff().Pending(), 0u);
    EXPECT_EQ(Undelivered().KnobValue(1), 90);
}

TEST_F(ThreadHandOff, AUserInterfaceEntryDeliversWhatWaitsFirst) {
    Load(TwoControllers());
    OnAnotherThread([&] {
        Head->Vtbl->ProcessParameter(Head, 1, 100, QPP_Set | QPP_Update);
        Head->Vtbl->ProcessParameter(Head, 2, 5000, QPP_Set | QPP_Update);
    });
    // The user-interface thread writes knob 1 itself: the queued writes come first.
    Head->Vtbl->ProcessParameter(Head, 1, 30, QPP_Set | QPP_Update);
    EXPECT_EQ(Undelivered().KnobValue(1), 30);
    EXPECT_EQ(Undelivered().KnobValue(2), 5000);
    // The snapshot is such an entry too.
    OnAnotherThread([&] { Head->Vtbl->ProcessParameter(Head, 2, 6000, QPP_Set | QPP_Update); });
    Head->Vtbl->HandleMessage(Head, QPM_Snapshot, 0, 0);
    EXPECT_EQ(Undelivered().KnobValue(2), 6000);
}

TEST_F(ThreadHandOff, WritesToOneControlMerge) {
    Load(TwoControllers());
    OnAnotherThread([&] {
        for (int32_t v = 0; v <= 16383; ++v) Head->Vtbl->ProcessParameter(Head, 2, v, QPP_Set | QPP_Update);
        Head->Vtbl->ProcessParameter(Head, 1, 64, QPP_Set | QPP_Update);
    });
    EXPECT_EQ(Plug->ViewHandOff().Pending(), 2u); // knob 2's last value, knob 1's
    platform::Application().Idle();
    EXPECT_EQ(Undelivered().KnobValue(2), 16383);
    EXPECT_EQ(Undelivered().KnobValue(1), 64);
}

TEST_F(ThreadHandOff, ALoadOnAnotherThreadShowsOnTheUserInterfaceThread) {
    model::TStateRecord s = TwoControllers();
    s.Settings.MidiChannel = 5;
    s.Settings.PortNumber = 3;
    s.Settings.SendPanVolPitch = false;
    s.Settings.PageIndex = 0;
    s.ParamValues[0] = 12;
    s.PageNames[0] = u"Mixer";
    OnAnotherThread([&] { Load(s); });
    EXPECT_EQ(Undelivered().PageSelect().Items()[0], u"Page 1");
    const editor::TSynthEditorForm& view = Plug->Editor(); // delivers
    EXPECT_EQ(view.PageSelect().Items()[0], u"Mixer");
    EXPECT_EQ(view.ChanSelect().Value(), 6);
    EXPECT_EQ(view.PortSelect().Value(), 3);
    EXPECT_EQ(view.PatchSelect().Value(), 12);
    EXPECT_FALSE(view.SendPanVolBox().Checked());
    EXPECT_EQ(view.Slot(1).Name->Caption(), u"Vol");
    // The host sets the channel from another thread: the engine changes at once, the
    // selector when the user-interface thread delivers.
    OnAnotherThread([&] { Head->Vtbl->HandleMessage(Head, QPM_SetChannelPort, 0, 8); });
    EXPECT_EQ(Plug->Engine().MidiChannel(), 8);
    EXPECT_EQ(Plug->Editor().ChanSelect().Value(), 9);
}

TEST_F(ThreadHandOff, EditorMessagesFromAnotherThreadDoNothing) {
    intptr_t answers[3] = {-1, -1, -1};
    QSnapshotRecord record{};
    OnAnotherThread([&] {
        answers[0] = Head->Vtbl->HandleMessage(Head, QPM_ShowEditor, 0, 0x77);
        answers[1] = Head->Vtbl->HandleMessage(Head, QPM_MenuKey, 10, 1);
        answers[2] = Head->Vtbl->HandleMessage(Head, QPM_Snapshot, 0, reinterpret_cast<intptr_t>(&record));
    });
    EXPECT_EQ(answers[0] | answers[1] | answers[2], 0);
    EXPECT_EQ(Head->EditorHandle, 0);
    EXPECT_FALSE(Undelivered().SynthPanel().Placed());
    EXPECT_TRUE(plugin::Module().Helper->ShownEditors.empty());
}

// Writes other threads queue wake the user-interface thread's event loop: one message waits
// however many writes there are, and its handling delivers them (here without the idle
// time, which would deliver them too).
TEST_F(ThreadHandOff, QueuedWritesWakeTheUserInterfaceThreadsLoop) {
    Load(TwoControllers());
    platform::Application().OnIdle = nullptr;
    platform::TEventLoop& loop = platform::MainLoop();
    loop.ProcessMessages();
    const size_t before = loop.PendingMessages();
    OnAnotherThread([&] {
        for (int32_t v = 0; v <= 50; ++v) Head->Vtbl->ProcessParameter(Head, 1, v, QPP_Set | QPP_Update);
        Head->Vtbl->ProcessParameter(Head, 2, 7, QPP_Set | QPP_Update);
    });
    EXPECT_EQ(loop.PendingMessages(), before + 1);
    EXPECT_EQ(Undelivered().KnobValue(1), 0);
    loop.ProcessMessages();
    EXPECT_EQ(Plug->ViewHandOff().Pending(), 0u);
    EXPECT_EQ(Undelivered().KnobValue(1), 50);
    EXPECT_EQ(Undelivered().KnobValue(2), 7);
    // Delivered, the next write from another thread wakes the loop again.
    OnAnotherThread([&] { Head->Vtbl->ProcessParameter(Head, 1, 60, QPP_Set | QPP_Update); });
    EXPECT_EQ(loop.PendingMessages(), before + 1);
    loop.ProcessMessages();
    EXPECT_EQ(Undelivered().KnobValue(1), 60);
}

// A host plays on its own thread while the user-interface thread runs its idle time and
// reads the editor, unsynchronised with the host: under ThreadSanitizer any write of the
// editor from the host's thread is a reported race. The wake hook runs on the thread that
// queued, once the queue holds the write.
TEST_F(ThreadHandOff, AHostPlayingOnAnotherThreadNeverTouchesTheEditor) {
    Load(TwoControllers());
    std::atomic<int> wakes{0};
    Plug->ViewHandOff().OnQueued = [&] { ++wakes; };
    std::atomic<bool> running{false};
    std::atomic<bool> done{false};
    std::thread host([&] {
        while (!running) std::this_thread::yield(); // so that both threads run together
        for (int32_t v = 0; v < 3000; ++v) {
            Head->Vtbl->ProcessParameter(Head, 1 + v % 2, v % 128, QPP_Set | QPP_Update);
            if (v % 500 == 0) Load(TwoControllers());
        }
        Head->Vtbl->ProcessParameter(Head, 1, 99, QPP_Set | QPP_Update);
        done = true;
    });
    int rounds = 0;
    running = true;
    do {
        platform::Application().Idle();
        (void)Undelivered().KnobValue(1);
        (void)Undelivered().Slot(2).Name->Caption().size();
        ++rounds;
        std::this_thread::yield();
    } while (!done);
    host.join();
    platform::Application().Idle();
    EXPECT_GT(wakes.load(), 0);
    EXPECT_GT(rounds, 0);
    EXPECT_EQ(Undelivered().KnobValue(1), 99);
    EXPECT_EQ(Undelivered().KnobValue(2), 2999 % 128);
}

// A newer chunk resets the controllers: the editor shows them reset, and its option boxes
// keep what the engine keeps.
TEST(NewerChunkInTheEditor, KnobsShowTheResetControllersAndTheBoxesStay) {
    plugin::ModuleLoad();
    host::THost host(QUILLON_DATA_ROOT);
    auto* plug = static_cast<plugin::TTestPlug*>(plugin::NewPlugInstance(host.Object(), 1));
    ASSERT_NE(plug, nullptr);
    QPlugInstance* head = plug->Head();
    model::TStateRecord s = DefaultRecord();
    s.Ctrls[0] = {1, 0, 0, 127, -1, u"Modulation", u"M", false};
    std::vector<uint8_t> chunk = model::SaveStateChunk(s);
    host::TMemoryStream first(chunk);
    head->Vtbl->SaveRestoreState(head, first.Object(), 0);
    EXPECT_EQ(plug->Editor().Slot(1).Name->Caption(), u"M");
    EXPECT_FALSE(plug->Editor().SendPanVolBox().Checked());
    chunk[0] = 6;
    host::TMemoryStream newer(chunk);
    head->Vtbl->SaveRestoreState(head, newer.Object(), 0);
    EXPECT_EQ(plug->Editor().Slot(1).Name->Caption(), std::u16string(1, engine::UnassignedGlyph));
    EXPECT_FALSE(plug->Editor().SendPanVolBox().Checked());
    EXPECT_FALSE(plug->Engine().SendPanVolPitch());
    plug->DestroyInstance();
    plugin::ModuleUnload();
}

// A worker reports progress through a hook that names an instance while the user-interface
// thread destroys that instance: the reports made before reach the host, none reaches it
// once it is gone, and nothing races (ThreadSanitizer).
TEST_F(ThreadHandOff, ProgressFromAnotherThreadNeverReachesADestroyedInstance) {
    auto* doomed = static_cast<plugin::TTestPlug*>(plugin::NewPlugInstance(Host.Object(), 2));
    ASSERT_NE(doomed, nullptr);
    const plugin::TProgressHook hook = plugin::ProgressHook(); // the new instance's
    std::atomic<int> reports{0};
    std::atomic<int> reached{0};
    std::atomic<bool> gone{false};
    std::atomic<bool> late{false};
    std::atomic<bool> stop{false};
    Host.OnEvent = [&](const host::THostEvent& e) {
        if (e.Kind != host::THostEventKind::Request || e.Id != QHM_ProgressHint || e.Tag != 2) return;
        ++reached;
        if (gone) late = true;
    };
    std::thread worker([&] {
        plugin::ProgressHook() = hook;
        while (!stop) {
            plugin::ReportProgress(1, 2);
            ++reports;
        }
    });
    auto reportsReach = [&](int n) {
        for (int spins = 0; reports < n && spins < 100'000'000; ++spins) std::this_thread::yield();
        return reports >= n;
    };
    const bool before = reportsReach(20);
    doomed->DestroyInstance();
    gone = true;
    const bool after = reportsReach(reports + 20);
    stop = true;
    worker.join();
    Host.OnEvent = nullptr;
    EXPECT_TRUE(before && after);
    EXPECT_GE(reached, 20);
    EXPECT_FALSE(late);
}

} // namespace
} // namespace quillon::test
