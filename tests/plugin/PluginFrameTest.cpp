// The plugin frame as a host sees it: the export, the info record, construction and
// destruction, the plugin messages and the host services.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "tests/plugin/PluginFixture.h"

namespace quillon::test {
namespace {

using host::THostEvent;
using host::THostEventKind;

class PluginFrame : public TPluginTest {};

TEST_F(PluginFrame, ExportsOnlyTheFactory) {
#if defined(_WIN32)
    GTEST_SKIP() << "on Windows the DLL's export table is read by WindowsLibrary.ExportsOnlyTheFactory";
#else
    const std::string command = "nm -D --defined-only '" + std::string(QUILLON_PLUGIN_PATH) + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> symbols;
    char line[512];
    while (fgets(line, sizeof line, pipe)) {
        std::string s(line);
        const size_t space = s.find_last_of(' ');
        std::string name = s.substr(space + 1);
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
        symbols.push_back(name);
    }
    pclose(pipe);
    EXPECT_EQ(symbols, std::vector<std::string>{"CreatePlugInstance"});
#endif
}

TEST_F(PluginFrame, InfoRecordAndInstanceHead) {
    host::TPluginInstance& plug = NewInstance(77);
    const QPlugInfo* info = plug.Info();
    ASSERT_NE(info, nullptr);
    const auto* bytes = reinterpret_cast<const uint8_t*>(info);
    int32_t sdk, flags, numParams;
    const char* longName;
    const char* shortName;
    std::memcpy(&sdk, bytes + 0, 4);
    std::memcpy(&longName, bytes + 4, 8);
    std::memcpy(&shortName, bytes + 12, 8);
    std::memcpy(&flags, bytes + 20, 4);
    std::memcpy(&numParams, bytes + 24, 4);
    EXPECT_EQ(sdk, 1);
    EXPECT_STREQ(longName, "Quillon");
    EXPECT_STREQ(shortName, "Quillon");
    EXPECT_EQ(flags, 0x00604050);
    EXPECT_EQ(numParams, 73);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(info->Reserved[i], 0);
    EXPECT_EQ(plug.Tag(), 77);
    EXPECT_EQ(plug.EditorHandle(), 0);
}

TEST_F(PluginFrame, SixteenInstancesTakeChannelsSkippingTheDrumChannel) {
    std::vector<int32_t> channels;
    for (int i = 0; i < 16; ++i) {
        host::TPluginInstance& plug = NewInstance(100 + i);
        // The channel shows in every word; a controller set up through a state chunk would
        // be heavier than reading it from the note of a voice.
        Host->ClearEvents();
        void* voice = plug.StartVoice(0, 5);
        const std::vector<int32_t> words = Midi();
        ASSERT_EQ(words.size(), 1u);
        channels.push_back(words[0] & 0x0F);
        plug.FreeVoice(voice);
    }
    EXPECT_EQ(channels, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 0, 1}));
}

TEST_F(PluginFrame, ConstructionTalksToTheHostInOrderAndSendsNoMidi) {
    Host->SetMainWindow(0x1234);
    NewInstance(9);
    std::vector<std::pair<int32_t, intptr_t>> requests;
    for (const THostEvent& e : Host->Events()) {
        EXPECT_NE(e.Kind, THostEventKind::Midi);
        if (e.Kind == THostEventKind::Request) requests.push_back({e.Id, e.Value});
        EXPECT_EQ(e.Tag, 9);
    }
    const std::vector<std::pair<int32_t, intptr_t>> expected = {
        {13, 0}, {46, 0}, {71, 0}, {29, 0}, {23, 7565918}};
    EXPECT_EQ(requests, expected);
}

TEST_F(PluginFrame, ManyCreateDestroyCyclesAndLibraryReloads) {
    // Under the sanitizers this is also the leak check of construction and destruction.
    for (int round = 0; round < 100; ++round) {
        host::TPluginInstance& plug = NewInstance(round);
        void* voice = plug.StartVoice(100, 1);
        plug.ProcessParameter(1, 5, QPP_Set);
        (void)voice; // destroying an instance with a live voice discards it silently
        Instances.clear();
    }
    for (int round = 0; round < 5; ++round) {
        OpenLibrary();
        NewInstance(1);
        NewInstance(2);
    }
}

TEST_F(PluginFrame, DestroyingAVoiceOwningInstanceSendsNothing) {
    host::TPluginInstance& plug = NewInstance();
    plug.StartVoice(0, 1);
    Host->ClearEvents();
    Instances.clear();
    EXPECT_TRUE(Host->Events().empty());
}

TEST_F(PluginFrame, MessagesOutsideTheTableAnswerZero) {
    host::TPluginInstance& plug = NewInstance();
    Host->ClearEvents();
    for (int32_t id : {-1, 1, 3, 11, 13, 15, 17, 22, 24, 34, 36, 1000, INT32_MIN, INT32_MAX})
        for (intptr_t value : {intptr_t{0}, intptr_t{1}, intptr_t{-1}, INTPTR_MAX})
            EXPECT_EQ(plug.HandleMessage(id, 0, value), 0) << id;
    EXPECT_EQ(plug.HandleMessage(16, 2, 5), 0);
    EXPECT_EQ(plug.HandleMessage(33, 1, 0), 0);
    EXPECT_EQ(plug.HandleMessage(33, 0, 0), 3880753);
    // No popup menu can be open: every navigation code answers 0.
    for (int32_t code : {0, 1, 3, 7, 10, 11, 13, 14, 40, 41, 42, 43, 99})
        EXPECT_EQ(plug.HandleMessage(23, code, 1), 0);
    EXPECT_TRUE(Host->MidiWords().empty());
}

TEST_F(PluginFrame, EditorParentingKeepsThePanelHandle) {
    host::TPluginInstance& plug = NewInstance();
    EXPECT_EQ(plug.EditorHandle(), 0);
    EXPECT_EQ(plug.HandleMessage(0, 0, 0xABCD), 0);
    const intptr_t panel = plug.EditorHandle();
    EXPECT_NE(panel, 0);
    // Back in its form the panel has a window of its own again: still the panel's, never 0,
    // and a snapshot still paints it.
    EXPECT_EQ(plug.HandleMessage(0, 0, 0), 0);
    EXPECT_NE(plug.EditorHandle(), 0);
    QSnapshotRecord record{};
    std::vector<uint8_t> pixels(4 * 4 * 3, 0xEE);
    record.Pixels = pixels.data();
    record.WidthAvailable = record.HeightAvailable = 4;
    plug.HandleMessage(35, 0, reinterpret_cast<intptr_t>(&record));
    EXPECT_EQ(record.WidthWritten, 4);
    EXPECT_EQ(pixels[0], 0x3B);
}

TEST_F(PluginFrame, SnapshotWritesABottomUpImageOfThePanel) {
    host::TPluginInstance& plug = NewInstance();
    QSnapshotRecord record{};
    std::vector<uint8_t> pixels(1000 * 500 * 3, 0xEE);
    record.Pixels = pixels.data();
    record.WidthAvailable = 1000;
    record.HeightAvailable = 500;
    // Nothing before the editor was ever shown.
    plug.HandleMessage(35, 0, reinterpret_cast<intptr_t>(&record));
    EXPECT_EQ(record.WidthWritten, 0);

    plug.HandleMessage(0, 0, 0x77);
    plug.HandleMessage(35, 0, reinterpret_cast<intptr_t>(&record));
    EXPECT_EQ(record.WidthWritten, 558);
    EXPECT_EQ(record.HeightWritten, 389);
    // The panel colour 3880753 is red 0x31, green 0x37, blue 0x3B: every pixel's bytes are
    // B, G, R; rows have no padding and nothing more is written. The editor's top and bottom
    // rows are bare panel; between them lie its controls.
    // expectPanel: bytes [from, to) are bare panel, and nothing from written on is touched.
    const auto expectPanel = [](const std::vector<uint8_t>& bytes, size_t from, size_t to, size_t written) {
        for (size_t i = from; i < bytes.size(); ++i) {
            if (i >= to && i < written) continue;
            const uint8_t want = i >= written ? 0xEE : (i % 3 == 0 ? 0x3B : (i % 3 == 1 ? 0x37 : 0x31));
            ASSERT_EQ(bytes[i], want) << "byte " << i;
        }
    };
    constexpr size_t Row = 558 * 3, Written = 558 * 389 * 3;
    expectPanel(pixels, 0, Row, Written);                      // the bottom row first, nothing after the image
    expectPanel(pixels, Written - Row, Written, Written);      // the top row last
    size_t painted = 0;
    for (size_t i = Row; i < 558 * 388 * 3; i += 3)
        painted += pixels[i] != 0x3B || pixels[i + 1] != 0x37 || pixels[i + 2] != 0x31;
    EXPECT_GT(painted, 558u * 100) << "the controls are painted";

    // A record already written is left alone; a null record is ignored.
    record.HeightWritten = 1;
    plug.HandleMessage(35, 0, reinterpret_cast<intptr_t>(&record));
    EXPECT_EQ(record.HeightWritten, 1);
    EXPECT_EQ(plug.HandleMessage(35, 0, 0), 0);

    // A smaller snapshot after a larger one (the scratch bitmap painted into is reused).
    QSnapshotRecord small{};
    std::vector<uint8_t> few(10 * 4 * 3 + 6, 0xEE);
    small.Pixels = few.data();
    small.WidthAvailable = 10;
    small.HeightAvailable = 4;
    plug.HandleMessage(35, 0, reinterpret_cast<intptr_t>(&small));
    EXPECT_EQ(small.WidthWritten, 10);
    EXPECT_EQ(small.HeightWritten, 4);
    expectPanel(few, 0, SIZE_MAX, 10 * 4 * 3);
}

TEST_F(PluginFrame, AHostWithoutPathManagerStillGetsAnInstance) {
    Host->SetOfferPathManager(false);
    host::TPluginInstance& plug = NewInstance();
    // Without name lists the patch has no value texts, and the parameters still work.
    EXPECT_FALSE(plug.GetItemName(QIN_ValueText, 0, 1).has_value());
    EXPECT_EQ(plug.ParamName(0), "^b^aGeneral MIDI patch");
}

TEST_F(PluginFrame, NullHostAndNullRecordsAreRefused) {
    EXPECT_EQ(Library->Factory()(nullptr, 1), nullptr);
    host::TPluginInstance& plug = NewInstance();
    plug.Raw()->Vtbl->SaveRestoreState(plug.Raw(), nullptr, 1);
    plug.Raw()->Vtbl->GetItemName(plug.Raw(), 0, 1, 0, nullptr);
    EXPECT_EQ(plug.Raw()->Vtbl->StartVoice(plug.Raw(), nullptr, 1), nullptr);
    plug.ReleaseVoice(nullptr);
    plug.FreeVoice(reinterpret_cast<void*>(0x1234));
    EXPECT_EQ(plug.VoiceEvent(nullptr, 5, 5), 0);
    plug.EmptyHook();
}

TEST_F(PluginFrame, PathManagerResolvesOnlyExistingFilesInsideTheRoot) {
    host::TPathManager& paths = Host->PathManager();
    QPathManager* object = paths.Object();
    char buffer[QResolvePathCapacity];
    const auto resolve = [&](int32_t category, const char* rel) {
        buffer[0] = 0;
        return object->Vtbl->ResolvePath(object, category, rel, 0, 0, buffer);
    };
    EXPECT_NE(resolve(1020, "Quillon\\Data\\GM Drums.txt"), 0);
    // The full path in the system's own form: backslashes on Windows.
    const std::string sep(1, static_cast<char>(std::filesystem::path::preferred_separator));
    EXPECT_NE(std::string(buffer).find("Quillon" + sep + "Data" + sep + "GM Drums.txt"), std::string::npos) << buffer;
    for (const char* bad : {"Quillon\\Data\\Missing.txt", "..\\Quillon\\Data\\GM Drums.txt",
                            "Quillon\\..\\Quillon\\Data\\GM Drums.txt", "\\etc\\passwd", "", "C:\\x"})
        EXPECT_EQ(resolve(1020, bad), 0) << bad;
    EXPECT_EQ(resolve(1021, "Quillon\\Data\\GM Drums.txt"), 0);
}

} // namespace
} // namespace quillon::test
