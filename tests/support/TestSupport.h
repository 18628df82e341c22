// What the test programs share: MIDI words written as bytes, files of the repository, and
// state records (a new instance's, and random ones from a fixed seed).
//
// Header-only; each test program defines QUILLON_SOURCE_DIR, the repository's root. One
// thread, like the tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "model/CtrlLimits.h"
#include "model/MIDICtrl.h"
#include "model/StateChunk.h"

namespace quillon::test {

// A MIDI message word from its bytes as a printout writes them: status, data 1, data 2,
// and the port in bits 24-31.
inline uint32_t MidiWord(int status, int data1 = 0, int data2 = 0, int port = 0) {
    return static_cast<uint32_t>(status) | (static_cast<uint32_t>(data1) << 8) |
           (static_cast<uint32_t>(data2) << 16) | (static_cast<uint32_t>(port) << 24);
}
// The same as the plugin hands it over: a signed 32-bit word.
inline int32_t Word(int status, int data1 = 0, int data2 = 0, int port = 0) {
    return static_cast<int32_t>(MidiWord(status, data1, data2, port));
}

// A whole file as bytes (empty when it cannot be read).
inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A path in the repository, from its root.
inline std::string SourcePath(const std::string& relative) {
    return std::string(QUILLON_SOURCE_DIR) + "/" + relative;
}

// The midi.guide device definitions (CC BY-SA 4.0, partly the manufacturers'; the
// attribution and the licence lie beside them) in the repository's test data.
inline std::string SamplePath(const std::string& name) { return SourcePath("tests/data/midi-guide/" + name); }

// A device definition of the samples, such as "Arturia/MicroFreak.csv". A missing sample
// fails the test that asked for it.
inline std::string ReadSample(const std::string& name) {
    const std::string path = SamplePath(name);
    const std::string bytes = ReadAll(path);
    EXPECT_FALSE(bytes.empty()) << "no sample " << path;
    return bytes;
}

// The state of a new instance on channel index 0: no bank, no patch, options off, every
// controller unassigned, values 0, pages named "Page 1" to "Page 8".
inline model::TStateRecord DefaultRecord() {
    model::TStateRecord s;
    for (int p = 0; p < model::NumPages; ++p) s.PageNames[p] = model::DefaultPageName(p);
    return s;
}

// Random, fully configured records that a chunk stores and an instance keeps exactly (the
// page index within the pages, names without trailing control characters). Every
// controller state occurs: active, deactivated, unassigned with names, unassigned and empty.
class TRecordMaker {
public:
    explicit TRecordMaker(uint32_t seed) : FRandom(seed) {}

    model::TStateRecord Make() {
        model::TStateRecord s;
        s.Settings.MidiChannel = Int(-1, 15);
        s.Settings.SpareSetting = Int(-1, 127);
        s.Settings.BankMSB = Int(-1, 127);
        s.Settings.BankLSB = Int(-1, 127);
        s.Settings.PageIndex = Int(0, 7);
        s.Settings.PortNumber = Int(0, 255);
        s.Settings.SendPanVolPitch = Int(0, 1);
        s.Settings.MapColorToChannel = Int(0, 1);
        for (int32_t& v : s.ParamValues) v = Int(0, 1) ? Int(0, 16383) : static_cast<int32_t>(FRandom());
        for (model::TMIDICtrl& c : s.Ctrls) {
            switch (Int(0, 3)) {
            case 0:
                break; // unassigned and empty: not written, stays default
            case 1:
                c.Name = Name(), c.ShortName = Name();
                break; // unassigned with names
            default:
                c.Number = Int(0, 1) ? Int(0, 127) : Int(0, 16383);
                if (Int(0, 2) == 0) c.Number |= model::CtrlDeactivatedBit;
                c.CtrlType = Int(0, model::NumCtrlTypes - 1);
                c.Min = Int(-100, 100);
                c.Max = Int(0, 16383);
                c.Channel = Int(-1, 15);
                c.Name = Name();
                c.ShortName = Name();
            }
        }
        for (std::u16string& p : s.PageNames) p = Name();
        return s;
    }

    int32_t Int(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(FRandom); }

private:
    std::u16string Name() {
        static const std::u16string pieces[] = {u"Cutoff",       u"R\u00E9sonance",  u"Caf\u00E9 \u266A",
                                                u"\u97F3\u91CF", u"\U0001F3B9 keys", u" ",
                                                u"Mod\tWheel",   u"\u03A9"};
        std::u16string name;
        const int parts = Int(0, 4);
        for (int i = 0; i < parts; ++i) name += pieces[Int(0, static_cast<int32_t>(std::size(pieces)) - 1)];
        if (Int(0, 9) == 0) name += std::u16string(Int(200, 700), u'x'); // the long form of the prefix
        return name;
    }

    std::mt19937 FRandom;
};

} // namespace quillon::test
