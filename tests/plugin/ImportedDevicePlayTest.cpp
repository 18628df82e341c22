// Imported device definitions in the plugin: each sample file's state loads into an
// instance, and automating a knob sends the words of that row of the file (rows checked by
// hand: line numbers are those of the CSV files).
#include "host/DeviceImport.h"
#include "model/StateChunk.h"
#include "tests/plugin/PluginFixture.h"

namespace quillon::test {
namespace {

using W = std::vector<int32_t>;

class ImportedDevicePlay : public TPluginTest {};

TEST_F(ImportedDevicePlay, AutomatedKnobsSendTheRowsOfTheFile) {
    struct TCase {
        const char* File;
        int Param;    // page and slot as a host parameter: slot + 9 x (page - 1)
        int Value;    // on the host's fixed scale
        W Words;
    };
    const TCase cases[] = {
        // line 2: Glide, CC 5
        {"Arturia/MicroFreak.csv", 1, 65536, {Word(0xB0, 5, 127)}},
        // line 2: VCF Freq, CC 29
        {"Behringer/Deepmind 12.csv", 1, 32768, {Word(0xB0, 29, 64)}},
        // line 14: Ratio B, CC 16 with LSB 48: 14-bit
        {"Elektron/Digitone.csv", 13, 65536, {Word(0xB0, 16, 127), Word(0xB0, 48, 127)}},
        // Ratio C offset, NRPN 1/95, 7-bit (page 2, slot 9)
        {"Elektron/Digitone.csv", 18, 65536, {Word(0xB0, 99, 1), Word(0xB0, 98, 95), Word(0xB0, 6, 127)}},
        // line 4: Oscillator 1 wave, CC 9 with LSB 41: 14-bit, half way
        {"Moog/Subsequent 37.csv", 3, 32768, {Word(0xB0, 9, 64), Word(0xB0, 41, 0)}},
        // line 3: Oscillator 1 octave (NRPN), 3/95, range 0-3
        {"Moog/Subsequent 37.csv", 2, 65536, {Word(0xB0, 99, 3), Word(0xB0, 98, 95), Word(0xB0, 6, 3)}},
        // Bank Select MSB with LSB 32, MSB range 0-4 widened to 0-639
        {"KORG/minilogue xd.csv", 1, 65536, {Word(0xB0, 0, 4), Word(0xB0, 32, 127)}},
        // Voice volume, CC 37 (page 3, slot 1)
        {"Sequential/Prophet Rev2.csv", 19, 65536, {Word(0xB0, 37, 127)}},
    };
    for (const TCase& t : cases) {
        const host::TDeviceImportResult imported = host::ImportDevice(ReadSample(t.File));
        ASSERT_EQ(imported.Error, "") << t.File;
        host::TPluginInstance& plug = NewInstance();
        plug.LoadState(model::SaveStateChunk(imported.State));
        Host->ClearEvents();
        plug.ProcessParameter(t.Param, t.Value, QPP_Set | QPP_FixedScale | QPP_Update);
        EXPECT_EQ(Midi(), t.Words) << t.File << " parameter " << t.Param;
        EXPECT_EQ(plug.SaveState(), model::SaveStateChunk([&] {
                      model::TStateRecord s = imported.State;
                      s.ParamValues[t.Param] = plug.ProcessParameter(t.Param, 0, QPP_Get);
                      return s;
                  }()))
            << t.File;
        Instances.clear();
    }
}

} // namespace
} // namespace quillon::test
