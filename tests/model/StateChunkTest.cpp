// The state chunk codec on its own: the bytes it writes, one Write per field, the older
// layouts it reads, and what a damaged chunk leaves in the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "model/StateChunk.h"
#include "platform/system/TextCodec.h"
#include "tests/support/TestSupport.h"

namespace quillon::test {
namespace {

using model::LoadStateChunk;
using model::NumCtrls;
using model::SaveStateChunk;
using model::TMIDICtrl;
using model::TStateLoadResult;
using model::TStateLoadStatus;
using model::TStateRecord;
using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;

// Serves a byte string; records the largest single request so a test can see that no
// length field made the reader ask for (and so allocate) more than a bounded piece.
class TMemorySource final : public model::TByteSource {
public:
    explicit TMemorySource(std::string bytes) : FBytes(std::move(bytes)) {}
    // A request past the end is answered with the bytes that are left, and with 0 once none are.
    // FPos grows by at most that many, so the subtraction cannot wrap below zero.
    size_t Read(void* buffer, size_t count) override {
        // Noted before the clamp below: the figure is what the loader asked for, even when far
        // fewer bytes were there to give.
        LargestRequest = std::max(LargestRequest, count);
        const size_t n = std::min(count, FBytes.size() - FPos);
        std::copy_n(FBytes.data() + FPos, n, static_cast<char*>(buffer));
        FPos += n;
        return n;
    }
    size_t Remaining() const { return FBytes.size() - FPos; }
    size_t LargestRequest = 0;

private:
    std::string FBytes;
    size_t FPos = 0;
};

// Keeps every Write as its own piece; FailAt makes that Write (0-based) and all later fail.
class TRecordingSink final : public model::TByteSink {
public:
    bool Write(const void* buffer, size_t count) override {
        // The number of kept pieces is the index of the Write now coming. A refused piece is not
        // kept, so the count stays at FailAt and later calls are refused too.
        if (Writes.size() >= FailAt) return false;
        Writes.emplace_back(static_cast<const char*>(buffer), count);
        return true;
    }
    std::string Bytes() const {
        std::string all;
        for (const std::string& w : Writes) all += w;
        return all;
    }
    std::vector<size_t> Sizes() const {
        std::vector<size_t> sizes;
        for (const std::string& w : Writes) sizes.push_back(w.size());
        return sizes;
    }
    std::vector<std::string> Writes;
    // At SIZE_MAX no Write is refused.
    size_t FailAt = SIZE_MAX;
};

// The expectation does not stop the test, so after a failed save the caller still gets the bytes
// written up to that point.
std::string Save(const TStateRecord& state) {
    TRecordingSink sink;
    EXPECT_TRUE(SaveStateChunk(state, sink));
    return sink.Bytes();
}

// Loads into state in place, so fields the chunk does not reach keep what the caller prepared.
// Pass remaining to learn how many bytes the loader left unread.
TStateLoadResult Load(TStateRecord& state, std::string bytes, size_t* remaining = nullptr) {
    TMemorySource source(std::move(bytes));
    const TStateLoadResult result = LoadStateChunk(state, source);
    if (remaining) *remaining = source.Remaining();
    return result;
}

// The arguments come in the order in which an entry stores its fields: number, type, range,
// channel, then the two names.
TMIDICtrl Ctrl(int32_t number, int32_t type, int32_t min, int32_t max, int32_t channel, std::u16string name,
               std::u16string shortName = {}) {
    TMIDICtrl c;
    c.Number = number, c.CtrlType = type, c.Min = min, c.Max = max, c.Channel = channel;
    c.Name = std::move(name), c.ShortName = std::move(shortName);
    return c;
}

// Writes a chunk field by field as the format lays it out, and remembers for every field
// the offset at which it is complete and what it does to a record once read. A test can
// so say exactly what a chunk cut at any offset must load.
class TChunkBuilder {
public:
    using TEffect = std::function<void(TStateRecord&)>;

    // Lowest byte first: 300 becomes 2C 01 00 00. The cast to unsigned keeps the sign out of the
    // shift, so -1 gives four FF bytes. The effect counts from the fourth byte on.
    TChunkBuilder& Int32(int32_t v, TEffect effect = {}) {
        for (int i = 0; i < 4; ++i) Bytes.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
        return Done(std::move(effect));
    }
    TChunkBuilder& Byte(uint8_t v, TEffect effect = {}) {
        Bytes.push_back(static_cast<char>(v));
        return Done(std::move(effect));
    }
    // Records no effect, so Expected knows nothing of what these bytes load. Offsets of fields
    // added later still count them.
    TChunkBuilder& Raw(const std::string& bytes) {
        Bytes += bytes;
        return *this;
    }
    // A stored text from its UTF-8 bytes; effect receives the text as the reader decodes it.
    TChunkBuilder& Text(const std::string& utf8,
                        std::function<void(TStateRecord&, const std::u16string&)> effect = {}) {
        // Lengths up to 254 fit in the prefix byte itself. The value 255 announces an int32 length
        // instead, so a text of exactly 255 bytes already takes the long form, FF FF 00 00 00.
        if (utf8.size() < 255) {
            Bytes.push_back(static_cast<char>(utf8.size()));
        } else {
            Bytes.push_back(static_cast<char>(255));
            Int32(static_cast<int32_t>(utf8.size()));
        }
        Bytes += utf8;
        // The chunk keeps the text untrimmed, and just the effect gets the trimmed one. The cast
        // in the loop matters where char is signed: a UTF-8 byte such as A9 would count as
        // negative there and be cut off as a control byte.
        std::string trimmed = utf8;
        while (!trimmed.empty() && static_cast<uint8_t>(trimmed.back()) < 32) trimmed.pop_back();
        const std::u16string decoded = Utf8ToUtf16(trimmed);
        // The effect is tied to the last byte of the text, so a text cut anywhere inside must
        // leave the old one in the record.
        if (effect) return Done([effect, decoded](TStateRecord& s) { effect(s, decoded); });
        return *this;
    }

    // The whole layout of a record in the given version.
    static TChunkBuilder Of(const TStateRecord& r, int32_t version) {
        // A second writer of the format, independent of SaveStateChunk, so that the two can be
        // compared. The version field has no effect on a record. A version below 2, negative ones
        // included, gets the oldest layout.
        TChunkBuilder b;
        b.Int32(version);
        // Each effect holds its own copy of the value, so the builder may outlive r; some tests
        // pass a temporary record.
        b.Int32(r.Settings.MidiChannel, [v = r.Settings.MidiChannel](TStateRecord& s) { s.Settings.MidiChannel = v; });
        b.Int32(r.Settings.SpareSetting, [v = r.Settings.SpareSetting](TStateRecord& s) { s.Settings.SpareSetting = v; });
        b.Int32(r.Settings.BankMSB, [v = r.Settings.BankMSB](TStateRecord& s) { s.Settings.BankMSB = v; });
        b.Int32(r.Settings.BankLSB, [v = r.Settings.BankLSB](TStateRecord& s) { s.Settings.BankLSB = v; });
        b.Int32(r.Settings.PageIndex, [v = r.Settings.PageIndex](TStateRecord& s) { s.Settings.PageIndex = v; });
        if (version >= 2) b.Int32(r.Settings.PortNumber, [v = r.Settings.PortNumber](TStateRecord& s) { s.Settings.PortNumber = v; });
        if (version >= 4) {
            b.Byte(r.Settings.SendPanVolPitch, [v = r.Settings.SendPanVolPitch](TStateRecord& s) { s.Settings.SendPanVolPitch = v; });
            b.Byte(r.Settings.MapColorToChannel,
                   [v = r.Settings.MapColorToChannel](TStateRecord& s) { s.Settings.MapColorToChannel = v; });
        }
        // One effect per value, although the saver writes the block in a single piece: a chunk cut
        // inside the block must still load the values before the cut. In version 1 the block
        // starts at offset 24, so a cut at 30 keeps the first value and not the second.
        for (int p = 0; p < model::NumParams; ++p)
            b.Int32(r.ParamValues[p], [p, v = r.ParamValues[p]](TStateRecord& s) { s.ParamValues[p] = v; });
        for (int c = 0; c < NumCtrls; ++c) {
            const TMIDICtrl& k = r.Ctrls[c];
            // An unassigned controller without names has no entry, so its type, range and channel
            // are not stored. A name alone is enough to get one.
            if (k.Number == -1 && k.Name.empty() && k.ShortName.empty()) continue;
            b.Entry(c, k, version >= 3);
        }
        // The end marker stands where the next index would, which leaves 254 as the highest index
        // an entry can carry.
        b.Byte(255);
        for (int p = 0; p < model::NumPages; ++p)
            b.Text(Utf16ToUtf8(r.PageNames[p]),
                   [p](TStateRecord& s, const std::u16string& t) { s.PageNames[p] = t; });
        return b;
    }

    // One controller entry; an index of 72 or more names no controller and affects nothing.
    TChunkBuilder& Entry(int index, const TMIDICtrl& k, bool withChannel) {
        const bool real = index < NumCtrls;
        // Turns a setter for one controller into an effect on the record. For an index that names
        // no controller the effect is empty, and Expected passes over it, while the bytes are
        // written all the same.
        auto ctrl = [real, index](auto set) -> TEffect {
            if (!real) return {};
            return [index, set](TStateRecord& s) { set(s.Ctrls[index]); };
        };
        // Reading the index alone already resets the channel to -1. Layouts without a stored
        // channel end with that value; the others overwrite it four fields later.
        Byte(static_cast<uint8_t>(index), ctrl([](TMIDICtrl& c) { c.Channel = -1; }));
        Int32(k.Number, ctrl([v = k.Number](TMIDICtrl& c) { c.Number = v; }));
        Int32(k.CtrlType, ctrl([v = k.CtrlType](TMIDICtrl& c) { c.CtrlType = v; }));
        Int32(k.Min, ctrl([v = k.Min](TMIDICtrl& c) { c.Min = v; }));
        Int32(k.Max, ctrl([v = k.Max](TMIDICtrl& c) { c.Max = v; }));
        if (withChannel) Int32(k.Channel, ctrl([v = k.Channel](TMIDICtrl& c) { c.Channel = v; }));
        // Text wraps whatever function it is given, so the index has to be checked inside. Without
        // the check a skipped entry would write past the end of Ctrls.
        Text(Utf16ToUtf8(k.Name), [real, index](TStateRecord& s, const std::u16string& t) {
            if (real) s.Ctrls[index].Name = t;
        });
        Text(Utf16ToUtf8(k.ShortName), [real, index](TStateRecord& s, const std::u16string& t) {
            if (real) s.Ctrls[index].ShortName = t;
        });
        return *this;
    }

    // What loading the first n bytes does to prepared.
    TStateRecord Expected(TStateRecord prepared, size_t n) const {
        // Effects run in the order of the bytes, so a later field overrides an earlier one, as the
        // stored channel does the reset to -1. With n = 11 the field ending at 8 (MidiChannel) is
        // applied and the one ending at 12 (SpareSetting) is not.
        for (const auto& [end, effect] : Effects)
            if (end <= n && effect) effect(prepared);
        return prepared;
    }

    std::string Bytes;
    // Each offset is the size of Bytes when its field was complete. Tests that patch Bytes
    // directly must keep its length, or the offsets no longer fit.
    std::vector<std::pair<size_t, TEffect>> Effects;

private:
    // Call it after the bytes of the field are appended, since it takes the current size as the
    // field's end.
    TChunkBuilder& Done(TEffect effect) {
        Effects.emplace_back(Bytes.size(), std::move(effect));
        return *this;
    }
};

// --- Saving -----------------------------------------------------------------------------

TEST(StateChunk, DefaultRecordSavesItsLayoutByteForByte) {
    std::string expected;
    auto int32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) expected.push_back(static_cast<char>(v >> (8 * i)));
    };
    int32(5);                                                // version
    int32(0);                                                // MidiChannel
    int32(0xFFFFFFFF), int32(0xFFFFFFFF), int32(0xFFFFFFFF); // SpareSetting, BankMSB, BankLSB
    int32(0), int32(0);                                      // PageIndex, PortNumber
    // The explicit count is needed: built from the literal alone, the string would end at the
    // first zero and be empty.
    expected += std::string("\0\0", 2);                      // the two option bytes
    expected += std::string(292, '\0');                      // ParamValues
    expected += '\xFF';                                      // no controller entries
    // The prefix 6 is the length of "Page 1". The hex escape ends at the P, which is no hex digit.
    for (char p = '1'; p <= '8'; ++p) expected += std::string("\x06Page ") + p;

    TRecordingSink sink;
    ASSERT_TRUE(SaveStateChunk(DefaultRecord(), sink));
    // Seven int32 make 28 bytes, the options 2, the values 292, the marker 1 and eight page names
    // of 7 bytes 56. The entries therefore start at offset 322, which other tests here rely on.
    EXPECT_EQ(sink.Bytes().size(), 379u);
    EXPECT_EQ(sink.Bytes(), expected);
}

TEST(StateChunk, EveryFieldIsOneWrite) {
    TStateRecord s = DefaultRecord();
    s.Ctrls[2].Number = 74;                      // active, no names
    // Plain ASCII, so 300 characters are 300 bytes and need the long form of the length.
    s.Ctrls[9].Name = std::u16string(300, u'n'); // unassigned with a long name
    s.Ctrls[9].ShortName = u"Nine";
    s.Ctrls[40].Number = 7 | model::CtrlDeactivatedBit;
    s.Ctrls[40].ShortName = u"Vol";
    s.PageNames[3].clear();

    TRecordingSink sink;
    ASSERT_TRUE(SaveStateChunk(s, sink));
    // clang-format off
    const std::vector<size_t> expected = {
        4, 4, 4, 4, 4, 4, 4, 1, 1, 292,  // version, settings, option bytes, ParamValues
        1, 4, 4, 4, 4, 4, 1, 1,          // entry 2: index, five int32, two empty names
        1, 4, 4, 4, 4, 4, 1, 4, 300, 1, 4, // entry 9: long name as 255, int32, bytes; "Nine"
        1, 4, 4, 4, 4, 4, 1, 1, 3,       // entry 40: empty name, "Vol"
        1,                               // end marker
        1, 6, 1, 6, 1, 6, 1, 1, 6, 1, 6, 1, 6, 1, 6, // page names, page 4 empty
    };
    // clang-format on
    EXPECT_EQ(sink.Sizes(), expected);
    // Pieces 0 to 9 come before the entries, so entry 2 starts at piece 10, entry 9 at 18 and
    // entry 40 at 29. Within an entry the name's prefix is the seventh piece, hence 24 for entry
    // 9.
    EXPECT_EQ(sink.Writes[10], std::string(1, '\x02'));
    EXPECT_EQ(sink.Writes[11], std::string("\x4A\0\0\0", 4));
    EXPECT_EQ(sink.Writes[24], std::string(1, '\xFF'));
    EXPECT_EQ(sink.Writes[25], std::string("\x2C\x01\0\0", 4));
    EXPECT_EQ(sink.Writes[29], std::string(1, '\x28'));
    EXPECT_EQ(sink.Writes[30], std::string("\x07\0\0\x80", 4)); // the top bit stays
}

TEST(StateChunk, TextLengthPrefixChangesFormAt255Bytes) {
    // Byte lengths of the UTF-8 text, so two-byte characters count twice.
    struct TCase {
        std::u16string Name;
        std::string Prefix;
    };
    const TCase cases[] = {
        {u"", std::string(1, '\0')},
        {std::u16string(254, u'a'), "\xFE"},
        {std::u16string(127, u'é'), "\xFE"},
        {std::u16string(255, u'a'), std::string("\xFF\xFF\0\0\0", 5)},
        {std::u16string(128, u'é'), std::string("\xFF\0\x01\0\0", 5)},
        {std::u16string(300, u'a'), std::string("\xFF\x2C\x01\0\0", 5)},
        {std::u16string(70000, u'a'), std::string("\xFF\x70\x11\x01\0", 5)}, // more than one read piece
    };
    for (const TCase& t : cases) {
        TStateRecord s = DefaultRecord();
        // Gives controller 0 an entry even in the case with the empty name, which would otherwise
        // be left out and have no prefix to look at.
        s.Ctrls[0].Number = 1;
        s.Ctrls[0].Name = t.Name;
        const std::string bytes = Save(s);
        // Everything up to the entries, then the index byte and five int32: the name's prefix is
        // at 343.
        const size_t nameAt = 322 + 1 + 20;
        EXPECT_EQ(bytes.substr(nameAt, t.Prefix.size()), t.Prefix) << t.Name.size();
        EXPECT_EQ(bytes.substr(nameAt + t.Prefix.size(), Utf16ToUtf8(t.Name).size()), Utf16ToUtf8(t.Name));

        TStateRecord loaded = DefaultRecord();
        EXPECT_EQ(Load(loaded, bytes).Status, TStateLoadStatus::Complete);
        EXPECT_EQ(loaded, s) << t.Name.size();
    }
}

TEST(StateChunk, FailedWriteEndsTheSave) {
    const TStateRecord s = TRecordMaker(7).Make();
    // Write 0 is the version, 9 the parameter block and 10 the first piece after it. A record
    // without entries takes just 27 writes, so the last case needs a record with some.
    for (size_t failAt : {size_t{0}, size_t{1}, size_t{9}, size_t{10}, size_t{40}}) {
        TRecordingSink sink;
        sink.FailAt = failAt;
        EXPECT_FALSE(SaveStateChunk(s, sink)) << failAt;
        // The sink keeps nothing from the refused Write on, so this shows that the save got
        // exactly as far as that field.
        EXPECT_EQ(sink.Writes.size(), failAt);
    }
}

// --- Round trips ------------------------------------------------------------------------

TEST(StateChunk, RandomRecordsRoundTripExactly) {
    TRecordMaker maker(20240611);
    for (int i = 0; i < 300; ++i) {
        const TStateRecord original = maker.Make();
        const std::string bytes = Save(original);
        // Comparing with the builder catches a mistake that saving and loading share, which the
        // round trip below would let pass.
        EXPECT_EQ(bytes, TChunkBuilder::Of(original, 5).Bytes) << "record " << i;

        // Controllers without an entry keep the values of this fresh record, so the comparison
        // below also needs the original to hold those values there.
        TStateRecord loaded;
        // Starts at a value the test does not expect, so the zero checked below must come from the
        // source.
        size_t remaining = 1;
        const TStateLoadResult result = Load(loaded, bytes, &remaining);
        EXPECT_EQ(result.Status, TStateLoadStatus::Complete);
        EXPECT_EQ(result.Version, 5);
        EXPECT_EQ(remaining, 0u);
        EXPECT_EQ(loaded, original) << "record " << i;
        EXPECT_EQ(Save(loaded), bytes) << "record " << i;
    }
}

// --- Older versions ---------------------------------------------------------------------

TEST(StateChunk, OlderVersionsLoadWithTheirLayouts) {
    struct TCase {
        int32_t Version;
        size_t EntryStart; // offset of the first controller entry
    };
    // Settings blocks of 20, 24 and 26 bytes; entries of 16 and 20 bytes before the names.
    const TCase cases[] = {{-3, 4 + 20 + 292}, {0, 4 + 20 + 292}, {1, 4 + 20 + 292}, {2, 4 + 24 + 292},
                           {3, 4 + 24 + 292},  {4, 4 + 26 + 292}, {5, 4 + 26 + 292}};
    TStateRecord stored = DefaultRecord();
    stored.Settings.MidiChannel = 9, stored.Settings.SpareSetting = 3, stored.Settings.BankMSB = 1, stored.Settings.BankLSB = 2;
    stored.Settings.PageIndex = 6, stored.Settings.PortNumber = 42;
    // The opposite of what the loading record is given below, so each option shows whether it was
    // read or kept.
    stored.Settings.SendPanVolPitch = false, stored.Settings.MapColorToChannel = true;
    for (int p = 0; p < model::NumParams; ++p) stored.ParamValues[p] = 1000 + p;
    stored.Ctrls[5] = Ctrl(7, 1, 2, 99, 11, u"Vol", u"V");
    // Unassigned but named, so it is stored. It is the highest valid index.
    stored.Ctrls[71] = Ctrl(-1, 0, 0, 127, -1, u"Last");
    stored.PageNames[7] = u"Drums";

    for (const TCase& t : cases) {
        const TChunkBuilder chunk = TChunkBuilder::Of(stored, t.Version);
        // Checks the builder's own layout first: the first stored entry is controller 5, and its
        // index must lie at 316 for version 1 and at 322 for version 5.
        ASSERT_EQ(static_cast<uint8_t>(chunk.Bytes[t.EntryStart]), 5) << t.Version;

        // What a loading instance prepares: pan/volume/pitch on, colour channel off.
        TStateRecord prepared = DefaultRecord();
        // Neither this port nor the channel 4 below occurs in the stored record, so a value that
        // was kept can be told from one that was read.
        prepared.Settings.PortNumber = 77;
        prepared.Settings.SendPanVolPitch = true;
        prepared.Ctrls[5].Channel = 4;
        TStateRecord loaded = prepared;
        size_t remaining = 1;
        const TStateLoadResult result = Load(loaded, chunk.Bytes, &remaining);
        EXPECT_EQ(result.Status, TStateLoadStatus::Complete) << t.Version;
        // The version is reported as stored, so -3 comes back as -3 although it is read like
        // version 1.
        EXPECT_EQ(result.Version, t.Version);
        EXPECT_EQ(remaining, 0u) << t.Version;

        // Start from the stored record and take back what the version does not hold. The port and
        // the options keep their prepared values, but the channel becomes -1 and not the prepared
        // 4.
        TStateRecord expected = stored;
        if (t.Version < 2) expected.Settings.PortNumber = 77;
        if (t.Version < 3) expected.Ctrls[5].Channel = -1;
        if (t.Version < 4) expected.Settings.SendPanVolPitch = true, expected.Settings.MapColorToChannel = false;
        EXPECT_EQ(loaded, expected) << t.Version;
    }
}

TEST(StateChunk, OptionBytesOtherThanZeroReadAsOn) {
    TChunkBuilder chunk = TChunkBuilder::Of(DefaultRecord(), 5);
    // The version and six int32 settings fill the first 28 bytes, so the two option bytes are at
    // 28 and 29.
    chunk.Bytes[28] = 7;
    chunk.Bytes[29] = '\x80';
    TStateRecord loaded = DefaultRecord();
    ASSERT_EQ(Load(loaded, chunk.Bytes).Status, TStateLoadStatus::Complete);
    EXPECT_TRUE(loaded.Settings.SendPanVolPitch);
    EXPECT_TRUE(loaded.Settings.MapColorToChannel);
    // Saving writes a plain 1 for each option; the odd values 7 and 80 hex do not survive a load.
    EXPECT_EQ(Save(loaded).substr(28, 2), std::string("\x01\x01", 2));
}

TEST(StateChunk, NewerVersionReadsNothingAfterTheVersion) {
    for (int32_t version : {6, 100, INT32_MAX}) {
        TChunkBuilder chunk = TChunkBuilder::Of(TRecordMaker(3).Make(), 5);
        // Just the version changes. What follows is still a full version 5 body, so a loader that
        // went on reading would visibly alter the record.
        chunk.Bytes.replace(0, 4, TChunkBuilder().Int32(version).Bytes);
        const TStateRecord prepared = TRecordMaker(4).Make();
        TStateRecord loaded = prepared;
        size_t remaining = 0;
        const TStateLoadResult result = Load(loaded, chunk.Bytes, &remaining);
        EXPECT_EQ(result.Status, TStateLoadStatus::VersionTooNew);
        EXPECT_EQ(result.Version, version);
        EXPECT_EQ(remaining, chunk.Bytes.size() - 4);
        EXPECT_EQ(loaded, prepared);
    }
}

// --- Stored texts -----------------------------------------------------------------------

TEST(StateChunk, TrailingControlBytesOfTextsAreDropped) {
    struct TCase {
        std::string Stored;
        std::u16string Loaded;
    };
    const TCase cases[] = {
        {"Cutoff\r\n", u"Cutoff"},
        {"Cutoff ", u"Cutoff "},
        {"Cutoff\x1F\t\x01", u"Cutoff"},
        {"Mod\tWheel", u"Mod\tWheel"}, // only trailing ones go
        {"\r\n", u""},
        {std::string("A\0", 2), u"A"},
        {"Caf\xC3\xA9", u"Café"},
        {"Bad \xFF", u"Bad \uFFFD"}, // invalid UTF-8 becomes the replacement character
    };
    for (const TCase& t : cases) {
        TChunkBuilder chunk;
        // The default chunk up to its end marker, so that entries can be put in its place.
        chunk.Raw(TChunkBuilder::Of(DefaultRecord(), 5).Bytes.substr(0, 322));
        // Controller 3 with number 74, type 0, range 0 to 127 and channel -1, then the name under
        // test, an empty short name and the end marker.
        chunk.Byte(3).Int32(74).Int32(0).Int32(0).Int32(127).Int32(-1).Text(t.Stored).Text("").Byte(255);
        for (int p = 0; p < model::NumPages; ++p) chunk.Text(t.Stored);

        TStateRecord loaded = DefaultRecord();
        ASSERT_EQ(Load(loaded, chunk.Bytes).Status, TStateLoadStatus::Complete) << t.Stored;
        EXPECT_EQ(loaded.Ctrls[3].Name, t.Loaded) << t.Stored;
        // The last page name comes out right only if every text before it was read past at its
        // stored length and not at its trimmed one.
        EXPECT_EQ(loaded.PageNames[7], t.Loaded) << t.Stored;
    }
}

// --- Damaged chunks ---------------------------------------------------------------------

TEST(StateChunk, ChunkCutAtEveryOffsetKeepsTheFieldsReadWhole) {
    TRecordMaker maker(99);
    // Version 1 has neither port, channel nor options, version 3 has the first two, and version 5
    // has them all.
    for (int version : {1, 3, 5}) {
        TStateRecord stored = maker.Make();
        stored.Ctrls[0].Name = std::u16string(400, u'L'); // a long-form text on the way
        const TChunkBuilder chunk = TChunkBuilder::Of(stored, version);
        // Another record than the stored one, so fields not yet reached differ from those already
        // read.
        TStateRecord prepared = maker.Make();
        for (TMIDICtrl& c : prepared.Ctrls) c.Channel = 13; // so the reset to -1 shows

        // Both ends count: 0 is an empty chunk and the last n the whole one. Even one byte less is
        // truncated, since the last page name then lacks a byte or its prefix.
        for (size_t n = 0; n <= chunk.Bytes.size(); ++n) {
            TStateRecord loaded = prepared;
            const TStateLoadResult result = Load(loaded, chunk.Bytes.substr(0, n));
            const bool whole = n == chunk.Bytes.size();
            ASSERT_EQ(result.Status, whole ? TStateLoadStatus::Complete : TStateLoadStatus::Truncated)
                << "version " << version << ", cut at " << n;
            // Until all four bytes of the version are there, the result reports -1.
            ASSERT_EQ(result.Version, n < 4 ? -1 : version);
            ASSERT_EQ(loaded, chunk.Expected(prepared, n)) << "version " << version << ", cut at " << n;
        }
    }
}

TEST(StateChunk, EntriesBeyondTheControllersAreReadPast) {
    TChunkBuilder chunk;
    chunk.Raw(TChunkBuilder::Of(DefaultRecord(), 5).Bytes.substr(0, 322));
    // The long short name makes the loader skip a text in the 255 form too.
    const TMIDICtrl junk = Ctrl(5, 2, 1, 2, 3, u"Junk", std::u16string(300, u'j'));
    const TMIDICtrl real = Ctrl(10, 0, 0, 127, 2, u"Real");
    // 72 is the first index past the controllers and 254 the last before the end marker. The real
    // entry between them loads correctly only if the skipped ones were passed to the exact byte.
    chunk.Entry(72, junk, true).Entry(200, junk, true).Entry(3, real, true).Entry(254, junk, true).Byte(255);
    for (int p = 0; p < model::NumPages; ++p) chunk.Text("P");

    const TStateRecord prepared = DefaultRecord();
    TStateRecord loaded = prepared;
    ASSERT_EQ(Load(loaded, chunk.Bytes).Status, TStateLoadStatus::Complete);
    TStateRecord expected = prepared;
    expected.Ctrls[3] = real;
    expected.PageNames.fill(u"P");
    EXPECT_EQ(loaded, expected);

    // Cut inside a skipped entry: nothing of it lands anywhere.
    const size_t insideSecondJunk = 322 + 1 + 20 + 5 + 1 + 4 + 300 + 10;
    loaded = prepared;
    EXPECT_EQ(Load(loaded, chunk.Bytes.substr(0, insideSecondJunk)).Status, TStateLoadStatus::Truncated);
    EXPECT_EQ(loaded, prepared);
}

TEST(StateChunk, ImpossibleTextLengthsEndTheLoad) {
    struct TCase {
        const char* What;
        int32_t Length;
        size_t BytesAfter;
    };
    const TCase cases[] = {
        {"two billion over ten bytes", 2'000'000'000, 10},
        {"largest int32", INT32_MAX, 0},
        {"minus one", -1, 100},
        {"most negative", INT32_MIN, 100},
        {"300 over 299 bytes", 300, 299},
        {"70000 over 69999 bytes", 70000, 69999},
    };
    for (const TCase& t : cases) {
        TChunkBuilder chunk;
        chunk.Raw(TChunkBuilder::Of(DefaultRecord(), 5).Bytes.substr(0, 322));
        // A complete entry for controller 8 up to its name, whose prefix 255 is followed by the
        // length under test.
        chunk.Byte(8).Int32(1).Int32(0).Int32(0).Int32(127).Int32(-1).Byte(255).Int32(t.Length);
        chunk.Raw(std::string(t.BytesAfter, 'z'));

        TStateRecord prepared = DefaultRecord();
        prepared.Ctrls[8].Name = u"Before";
        TStateRecord loaded = prepared;
        // Built here and not through Load, because the test has to look at the source's largest
        // request afterwards.
        TMemorySource source(chunk.Bytes);
        EXPECT_EQ(LoadStateChunk(loaded, source).Status, TStateLoadStatus::Truncated) << t.What;
        // 69999 bytes are more than one piece of 65536, so that case runs out in a later piece,
        // after the first was read in full.
        EXPECT_LE(source.LargestRequest, size_t{64 * 1024}) << t.What;
        TStateRecord expected = prepared;
        // The fields before the name were read whole and stay. Type 0 and range 0 to 127 must
        // equal the defaults, as they are not set here, and the name remains "Before".
        expected.Ctrls[8].Number = 1;
        expected.Ctrls[8].Channel = -1;
        EXPECT_EQ(loaded, expected) << t.What;
    }
}

} // namespace
} // namespace quillon::test
