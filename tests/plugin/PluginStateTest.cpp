// The state chunk through the exported interface: what an instance saves, how a load
// restores it and what it sends, and damaged chunks handed over by a host.
#include <algorithm>
#include <random>

#include "host/MemoryStream.h"
#include "model/StateChunk.h"
#include "platform/system/TextCodec.h"
#include "tests/plugin/PluginFixture.h"

namespace quillon::test {
namespace {

using model::TStateRecord;
using Bytes = std::vector<uint8_t>;

Bytes Chunk(const TStateRecord& s) { return model::SaveStateChunk(s); }

// An IStream over a memory stream that behaves as some hosts' streams do: it leaves the
// optional count of bytes transferred as it was, or it delivers at most a few bytes a read.
class THostStream {
public:
    enum class TKind { UntouchedCount, ShortReads };
    THostStream(TKind kind, std::vector<uint8_t> data = {}) : FKind(kind), FInner(std::move(data)) {
        static const QStreamVTable table = [] {
            QStreamVTable t{};
            t.Read = Read;
            t.Write = Write;
            return t;
        }();
        FObject.Head.Vtbl = &table;
        FObject.Owner = this;
    }
    QStream* Object() { return &FObject.Head; }
    const std::vector<uint8_t>& Data() const { return FInner.Data(); }
    size_t ReadCalls() const { return FInner.ReadCalls(); }

private:
    struct TObject {
        QStream Head;
        THostStream* Owner;
    };
    static THostStream& Of(QStream* self) { return *reinterpret_cast<TObject*>(self)->Owner; }
    static QHRESULT Read(QStream* self, void* buffer, uint32_t count, uint32_t* done) {
        THostStream& s = Of(self);
        QStream* inner = s.FInner.Object();
        if (s.FKind == TKind::UntouchedCount) return inner->Vtbl->Read(inner, buffer, count, nullptr);
        return inner->Vtbl->Read(inner, buffer, std::min<uint32_t>(count, 3), done);
    }
    static QHRESULT Write(QStream* self, const void* buffer, uint32_t count, uint32_t* done) {
        THostStream& s = Of(self);
        QStream* inner = s.FInner.Object();
        return inner->Vtbl->Write(inner, buffer, count, s.FKind == TKind::UntouchedCount ? nullptr : done);
    }

    TKind FKind;
    host::TMemoryStream FInner;
    TObject FObject;
};

class PluginState : public TPluginTest {};

TEST_F(PluginState, ANewInstanceSaves379BytesFieldByField) {
    host::TPluginInstance& plug = NewInstance();
    host::TMemoryStream stream;
    plug.Raw()->Vtbl->SaveRestoreState(plug.Raw(), stream.Object(), 1);
    EXPECT_EQ(stream.Data().size(), 379u);
    EXPECT_EQ(stream.Data(), Chunk(DefaultRecord()));
    // 7 integers, 2 option bytes, the values, the end marker, 8 names of prefix and bytes.
    EXPECT_EQ(stream.WriteCalls(), 7u + 2 + 1 + 1 + 16);
    EXPECT_EQ(stream.ReadCalls(), 0u);
}

TEST_F(PluginState, SaveLoadSaveGivesTheSameBytesAndTheSameMidi) {
    TRecordMaker maker(20261222);
    for (int round = 0; round < 40; ++round) {
        const TStateRecord s = maker.Make();
        const Bytes chunk = Chunk(s);
        host::TPluginInstance& a = NewInstance(1);
        Host->ClearEvents();
        a.LoadState(chunk);
        const std::vector<int32_t> sentByA = Midi();
        ASSERT_EQ(a.SaveState(), chunk) << "round " << round;

        host::TPluginInstance& b = NewInstance(2);
        Host->ClearEvents();
        b.LoadState(a.SaveState());
        EXPECT_EQ(Midi(), sentByA) << "round " << round;
        Instances.clear();
    }
}

TEST_F(PluginState, LoadingRunsTheWholeSequence) {
    TStateRecord s = DefaultRecord();
    s.Settings.MidiChannel = 2;
    s.Settings.PortNumber = 1;
    s.Settings.BankMSB = 4;
    s.ParamValues[0] = 6; // program 5
    s.Settings.PageIndex = 1;
    s.Settings.SendPanVolPitch = false;
    s.Ctrls[10] = {74, 0, 0, 127, -1, u"Cutoff", u"Cut", false};
    s.ParamValues[11] = 99;
    host::TPluginInstance& plug = NewInstance();
    Host->ClearEvents();
    plug.LoadState(Chunk(s));
    std::vector<int32_t> requests;
    for (const host::THostEvent& e : Host->EventsOf(host::THostEventKind::Request)) requests.push_back(e.Id);
    EXPECT_EQ(requests, std::vector<int32_t>{QHM_ParamsChanged});
    // The program change of step 7, then ResendAll: bank, program, the active controller.
    EXPECT_EQ(Midi(), (std::vector<int32_t>{Word(0xC2, 5, 0, 1), Word(0xB2, 0, 4, 1), Word(0xC2, 5, 0, 1),
                                            Word(0xB2, 74, 99, 1)}));
    EXPECT_EQ(plug.ParamName(11), "Cut");
    // Channel index 2 is MIDI channel 3: no drum names.
    EXPECT_FALSE(plug.GetItemName(QIN_NoteName, 36).has_value());
}

TEST_F(PluginState, OlderVersionsAndNewerOnes) {
    host::TPluginInstance& plug = NewInstance();
    // Version 2: no option bytes and no controller channels; loads with pan/vol/pitch on.
    Bytes v2;
    auto i32 = [](Bytes& b, int32_t v) {
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
    };
    for (int32_t v : {2, 9, -1, -1, -1, 0, 0}) i32(v2, v);
    for (int i = 0; i < 73; ++i) i32(v2, i == 1 ? 64 : 0);
    v2.push_back(0);
    for (int32_t v : {7, 0, 0, 127}) i32(v2, v);
    v2.insert(v2.end(), {3, 'V', 'o', 'l', 0, 255});
    for (int i = 0; i < 8; ++i) v2.insert(v2.end(), {1, static_cast<uint8_t>('A' + i)});
    Host->ClearEvents();
    plug.LoadState(v2);
    // Pan/vol/pitch is on after a version-2 load: the pitch-bend range goes out first.
    const std::vector<int32_t> words = Midi();
    ASSERT_GE(words.size(), 4u);
    EXPECT_EQ(words[0], Word(0xB9, 101, 0));
    EXPECT_EQ(words.back(), Word(0xB9, 7, 64));
    Bytes saved = plug.SaveState();
    EXPECT_EQ(saved[28], 1); // SendPanVolPitch
    EXPECT_EQ(saved[29], 0); // MapColorToChannel
    EXPECT_EQ(plug.ParamName(1), "Unnamed parameter 1");

    // Version 6: the controllers are reset, nothing else is read, nothing is sent.
    Bytes v6;
    i32(v6, 6);
    // Appended rather than resized: GCC 12 at -O3 warns falsely that resize's fill after
    // the pushes writes into a region of size 0 (-Wstringop-overflow).
    v6.insert(v6.end(), 396, 0x11);
    Host->ClearEvents();
    plug.LoadState(v6);
    EXPECT_TRUE(Midi().empty());
    EXPECT_TRUE(Host->EventsOf(host::THostEventKind::Request).empty());
    saved = plug.SaveState();
    TStateRecord expected = DefaultRecord();
    expected.Settings.MidiChannel = 9;
    expected.ParamValues[1] = 64;
    expected.Settings.SendPanVolPitch = true;
    for (int i = 0; i < 8; ++i) expected.PageNames[i] = std::u16string(1, char16_t('A' + i));
    EXPECT_EQ(saved, Chunk(expected));
}

TEST_F(PluginState, EveryTruncationLeavesAUsableInstance) {
    TStateRecord s = TRecordMaker(7).Make();
    s.Ctrls[3].Name = std::u16string(400, u'n'); // a long text to cut inside
    const Bytes chunk = Chunk(s);
    host::TPluginInstance& plug = NewInstance();
    for (size_t cut = 0; cut <= chunk.size(); cut += (cut < 400 ? 1 : 7)) {
        plug.LoadState(Bytes(chunk.begin(), chunk.begin() + static_cast<long>(cut)));
        // Still consistent: it saves a chunk that loads back to the same bytes.
        const Bytes saved = plug.SaveState();
        ASSERT_GE(saved.size(), 323u) << cut;
        host::TPluginInstance& other = NewInstance(2);
        other.LoadState(saved);
        ASSERT_EQ(other.SaveState(), saved) << cut;
        Instances.pop_back();
    }
}

TEST_F(PluginState, DamagedChunksAndFailingStreams) {
    host::TPluginInstance& plug = NewInstance();
    Bytes chunk = Chunk(DefaultRecord());
    // An entry with index 200 and a huge name length, then the end.
    Bytes bad(chunk.begin(), chunk.begin() + 322);
    bad.push_back(200);
    for (int k = 0; k < 20; ++k) bad.push_back(0);
    bad.insert(bad.end(), {255, 0xFF, 0xFF, 0xFF, 0x7F}); // name length 2^31 - 1
    plug.LoadState(bad);
    EXPECT_EQ(plug.SaveState().size(), 379u);

    Bytes negative(chunk.begin(), chunk.begin() + 322);
    negative.push_back(5);
    for (int k = 0; k < 20; ++k) negative.push_back(0);
    negative.insert(negative.end(), {255, 0, 0, 0, 0x80}); // negative length
    plug.LoadState(negative);
    EXPECT_EQ(plug.ParamName(6), "Unnamed parameter 6");

    // Extreme numbers everywhere: nothing overflows (the sanitizer build checks), and the
    // words stay words.
    TStateRecord extreme = DefaultRecord();
    extreme.Settings.MidiChannel = INT32_MAX;
    extreme.Settings.PortNumber = INT32_MIN;
    extreme.Settings.BankMSB = INT32_MAX;
    extreme.Settings.PageIndex = INT32_MIN;
    extreme.ParamValues.fill(INT32_MAX);
    extreme.Settings.SendPanVolPitch = true;
    for (int c = 0; c < 5; ++c) extreme.Ctrls[c] = {INT32_MAX, c, INT32_MIN, INT32_MAX, INT32_MAX, u"x", u"y", false};
    Host->ClearEvents();
    plug.LoadState(Chunk(extreme));
    ASSERT_FALSE(Midi().empty());
    for (int32_t w : Midi()) EXPECT_EQ(static_cast<uint32_t>(w) >> 24, 0u) << std::hex << w;
    EXPECT_EQ(plug.SaveState(), Chunk([&] {
                  TStateRecord kept = extreme;
                  kept.Settings.PageIndex = 0; // the page selector shows the nearest page
                  return kept;
              }()));

    // A stream that fails: loading stops where it failed, saving does not crash.
    host::TMemoryStream failing(chunk);
    failing.FailAfterCalls(3);
    plug.Raw()->Vtbl->SaveRestoreState(plug.Raw(), failing.Object(), 0);
    host::TMemoryStream failingSave;
    failingSave.FailAfterCalls(2);
    plug.Raw()->Vtbl->SaveRestoreState(plug.Raw(), failingSave.Object(), 1);
    EXPECT_EQ(plug.SaveState().size(), 379u);
}

} // namespace
} // namespace quillon::test

namespace quillon::test {
namespace {

// A configured state of a few hundred bytes.
TStateRecord ConfiguredRecord() {
    TStateRecord s = DefaultRecord();
    s.Settings.MidiChannel = 4;
    s.Settings.BankMSB = 2;
    s.ParamValues[0] = 9;
    s.Ctrls[0] = {74, 0, 0, 127, -1, u"Cutoff", u"Cut", false};
    s.Ctrls[1] = {300, 2, 0, 16383, 3, u"Resonance", u"Res", false};
    s.ParamValues[1] = 64;
    s.PageNames[0] = u"Filter";
    return s;
}

TEST_F(PluginState, StreamsThatLeaveTheCountUntouchedSaveAndLoadWhole) {
    host::TPluginInstance& plug = NewInstance();
    const Bytes chunk = Chunk(ConfiguredRecord());
    plug.LoadState(chunk);

    THostStream saved(THostStream::TKind::UntouchedCount);
    plug.Raw()->Vtbl->SaveRestoreState(plug.Raw(), saved.Object(), 1);
    EXPECT_EQ(saved.Data(), chunk);

    host::TPluginInstance& other = NewInstance(2);
    THostStream load(THostStream::TKind::UntouchedCount, chunk);
    other.Raw()->Vtbl->SaveRestoreState(other.Raw(), load.Object(), 0);
    EXPECT_EQ(other.SaveState(), chunk);
}

TEST_F(PluginState, StreamsThatReadAFewBytesAtATimeLoadWhole) {
    const Bytes chunk = Chunk(ConfiguredRecord());
    host::TPluginInstance& plug = NewInstance();
    THostStream load(THostStream::TKind::ShortReads, chunk);
    plug.Raw()->Vtbl->SaveRestoreState(plug.Raw(), load.Object(), 0);
    EXPECT_EQ(plug.SaveState(), chunk);
    EXPECT_GE(load.ReadCalls(), chunk.size() / 3);
}

// A stream the host left at an absurd place answers the plugin's writes with an error
// code: the save stops there, nothing is allocated and nothing unwinds.
TEST_F(PluginState, SavingIntoAStreamThatCannotGrowStopsQuietly) {
    host::TPluginInstance& plug = NewInstance();
    host::TMemoryStream stream;
    QStream* q = stream.Object();
    ASSERT_EQ(q->Vtbl->Seek(q, static_cast<int64_t>(host::TMemoryStream::MaxSize), 0, nullptr), 0);
    plug.Raw()->Vtbl->SaveRestoreState(plug.Raw(), q, 1);
    EXPECT_TRUE(stream.Data().empty());
    EXPECT_EQ(stream.WriteCalls(), 1u);
    EXPECT_EQ(plug.SaveState().size(), 379u);
}

TEST_F(PluginState, ANewerChunkChangesNothingButResetsTheControllers) {
    host::TPluginInstance& plug = NewInstance();
    TStateRecord s = ConfiguredRecord();
    s.Settings.SendPanVolPitch = false;
    s.Settings.MapColorToChannel = true;
    plug.LoadState(Chunk(s));
    Bytes v6 = Chunk(ConfiguredRecord());
    v6[0] = 6;
    Host->ClearEvents();
    plug.LoadState(v6);
    EXPECT_TRUE(Host->Events().empty());
    TStateRecord expected = s;
    expected.Ctrls = DefaultRecord().Ctrls;
    EXPECT_EQ(plug.SaveState(), Chunk(expected)); // both options as they were
    EXPECT_EQ(plug.ParamName(1), "Unnamed parameter 1");
}

TEST_F(PluginState, ForeignControllerNumbersSendNothingForThemAndAreKept) {
    TStateRecord s = DefaultRecord();
    s.Ctrls[0] = {100, 0, 0, 16383, -1, u"Wide", u"W", false}; // 14-bit CC 100: no partner 132
    s.Ctrls[1] = {20000, 2, 0, 127, -1, u"Far", u"F", false};  // NRPN beyond 16383
    s.ParamValues[1] = 8192 + 1;
    s.ParamValues[2] = 7;
    host::TPluginInstance& plug = NewInstance();
    Host->ClearEvents();
    plug.LoadState(Chunk(s));
    EXPECT_EQ(Midi(), (std::vector<int32_t>{Word(0xB0, 100, 64)}));
    EXPECT_EQ(plug.SaveState(), Chunk(s));
}

} // namespace
} // namespace quillon::test
