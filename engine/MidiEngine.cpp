/*
 * Turns parameter changes, voices and events into MIDI words for the host, and works out what the
 * editor's knobs show. Parameter 0 is the patch, and parameter c + 1 carries the value of
 * controller c, whose record in Ctrls decides what is sent. ProcessParameter is the hub: it scales
 * a value, stores or reads it in ParamValues, sends it through SendProgram or SendCtrl, and
 * updates the view and the hint. FMidiBase and FPageOffset are derived from FSettings, so whoever
 * changes the channel, port or page there must also recompute them. Most paths work without an
 * attached view; filling the parameters from the knobs does not.
 */
#include "engine/MidiEngine.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "model/CtrlLimits.h"
#include "platform/system/NumberFormat.h"
#include "platform/system/Rounding.h"
#include "platform/system/TextCodec.h"

namespace quillon::engine {

using editor::TNotify;
using model::ctChanAftertouch;
using model::ctContinuous;
using model::ctNonRegistered;
using model::ctNote;
using model::ctRegistered;
using model::CtrlDeactivatedBit;
using model::KnobsPerPage;
using model::NumCtrls;
using model::NumCtrlTypes;
using model::NumPages;
using model::NumParams;
using model::CtrlTypeName;
using model::TMIDICtrl;
using platform::FormatInt16;

// UpdateKnob picks by index: 0 and 1 are the label and fill of an unassigned knob, 2 is
// deactivated, 3 is active. LabelMouseDown recognises an active controller by colour 3 alone, so
// that colour must differ from colour 2.
const std::array<int32_t, 4> CtrlLabelColors = {clUnassignedGlyph, clUnassignedFill,
                                                clDeactivated, clActive};

namespace {

// Each status has a zero low nibble, which the channel 0-15 of the base word fills by addition.
constexpr int32_t stNoteOff = 0x80;
constexpr int32_t stNoteOn = 0x90;
constexpr int32_t stControl = 0xB0;
constexpr int32_t stProgram = 0xC0;
constexpr int32_t stChanPressure = 0xD0;
constexpr int32_t stPitchBend = 0xE0;

// Data bytes of a MIDI message hold 7 bits. Values that a damaged chunk or a host can put
// outside that range are limited here, so they never spill into the neighbouring byte.
int32_t DataByte(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, 127)); }

} // namespace

int32_t ChannelSelectorValue(int32_t channel) {
    // The sum is made in 64 bits so that a channel of INT32_MAX cannot overflow. Channel 9 gives
    // 10; -1 and below give 1.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{channel} + 1, 1, 16));
}

int32_t PortSelectorValue(int32_t port) { return std::clamp(port, 0, 255); }

namespace {

// Rounding to nearest, ties to even, never through the thread's floating-point rounding
// mode: a host may leave its threads in any mode, and a note or a patch must not move
// with it. The helpers below work on integers, or on floating-point operations that are
// exact in every mode (scaling by a power of two, comparisons) before platform/system/Rounding.h
// rounds.

// n / 2^shift rounded to nearest, ties to even (shift 1-62), for n >= 0.
uint64_t ShiftRoundEven(uint64_t n, int shift) {
    const uint64_t q = n >> shift;
    const uint64_t rest = n & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    // On a tie an odd quotient goes up and an even one stays: 6 / 4 = 1.5 gives 2, and 10 / 4 =
    // 2.5 gives 2 as well.
    return rest > half || (rest == half && (q & 1)) ? q + 1 : q;
}

// A positive value m x 2^e rounded to the 24 significant bits of an IEEE single, as the
// round-to-nearest mode does it; m is replaced by the new significand, e by its exponent.
void RoundToSingle(uint64_t& m, int& e) {
    const int bits = 64 - std::countl_zero(m);
    if (bits <= 24) return;
    const int drop = bits - 24;
    m = ShiftRoundEven(m, drop);
    e += drop;
    // Rounding up 24 one-bits carries into a 25th bit; halving m and raising e keeps the value and
    // restores the width.
    if (m == uint64_t{1} << 24) m >>= 1, ++e;
}

// The note of a voice: round((p + 6000) x 0.01), the sum and the product each rounded to
// single precision, the result to the nearest integer, limited to 0-127.
int32_t NoteFromPitch(float cents) {
    // These two limits also protect the shift below: under 2^26 the exponent is at most 2, so the
    // magnitude stays below 2^61 and the sum fits in 64 bits. NaN is tested by itself because it
    // fails both comparisons.
    if (std::isnan(cents) || cents <= -67108864.0f) return 0; // 2^26: far below note 0
    if (cents >= 67108864.0f) return 127;                     // and far above note 127
    // The sum p + 6000 in units of 2^-35. Every |p| below 2^-12 (half a unit of the last
    // place of 6000) leaves the single-precision sum at 6000.
    const uint32_t bits = std::bit_cast<uint32_t>(cents);
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    int64_t sum = int64_t{6000} << 35;
    // A biased exponent of 0 means zero or a subnormal, far too small to move the sum away from
    // 6000.
    if (biased != 0) {
        const int exponent = biased - 127 - 23;
        if (exponent >= -35) {
            const int64_t magnitude = static_cast<int64_t>((bits & 0x7FFFFF) | 0x800000) << (exponent + 35);
            sum += (bits >> 31) ? -magnitude : magnitude;
        }
    }
    if (sum <= 0) return 0;
    uint64_t m = static_cast<uint64_t>(sum);
    int e = -35;
    RoundToSingle(m, e);
    // Times 0.01f, which is 10737418 x 2^-30.
    m *= 10737418;
    e -= 30;
    // This second rounding decides ties. For 150 cents, 6150 times the single nearest 0.01 is just
    // below 61.5; rounded to single it is exactly 61.5, and the tie then goes to the even note 62.
    // Without this step the result would be 61.
    RoundToSingle(m, e);
    // An exponent of 0 or more arises only after bits were dropped, so m has 24 significant bits
    // and the value is far above 127.
    if (e >= 0) return 127;
    const int shift = -e;
    // ShiftRoundEven accepts shifts up to 62; with m of at most 24 bits, a longer shift leaves
    // nothing anyway.
    const uint64_t note = shift >= 63 ? 0 : ShiftRoundEven(m, shift);
    return note > 127 ? 127 : static_cast<int32_t>(note);
}

// A 0..1 host value (an IEEE single in the low 32 bits) times 128, rounded, limited 0..127.
// The product is exact in every rounding mode (128 is a power of two).
int32_t VelocityFromHost(intptr_t answer) {
    const float q = std::bit_cast<float>(static_cast<uint32_t>(answer));
    // 0.5 gives 64. Full scale 1.0 gives 128, which the limit brings down to 127.
    return std::clamp(platform::RoundHalfEven(static_cast<double>(q) * 128.0), 0, 127);
}

// lo + round(value / 65536 x (hi - lo)), ties to even, in integers (the product of two
// 32-bit values may not fit a double's 53 bits exactly); limited to int32.
int32_t PatchFromFixedScale(int32_t value, int32_t lo, int32_t hi) {
    const int64_t product = int64_t{value} * (int64_t{hi} - lo);
    int64_t quotient = product >> 16; // rounds towards minus infinity
    const int64_t rest = product - quotient * 65536;
    // With value 32768 and a range of 0-127 the product is 4161536, that is 63.5 steps: quotient
    // 63, rest 32768, and the odd quotient goes up to 64. The rest is never negative, because the
    // shift rounds down for negative products too.
    if (rest > 32768 || (rest == 32768 && (quotient & 1))) ++quotient;
    return static_cast<int32_t>(std::clamp<int64_t>(lo + quotient, INT32_MIN, INT32_MAX));
}

} // namespace

TMIDICtrl& CtrlClipboard() {
    // One record for the whole process, built on the first call; the caller gets a reference, so
    // what it writes is there for the next caller.
    static TMIDICtrl clipboard = [] {
        TMIDICtrl zero;
        zero.Number = zero.CtrlType = zero.Min = zero.Max = zero.Channel = 0;
        return zero;
    }();
    return clipboard;
}

void ResetCtrlClipboard() {
    TMIDICtrl& c = CtrlClipboard();
    // Assigning a fresh record first also clears the members that the next line does not name,
    // such as the texts.
    c = TMIDICtrl{};
    c.Number = c.CtrlType = c.Min = c.Max = c.Channel = 0;
}

// ---------------------------------------------------------------------------------------
// The settings dialog's loading and storing rules.

editor::TCtrlDialogFields LoadCtrlIntoDialog(const TMIDICtrl& ctrl,
                                             const editor::TCtrlDialogFields& current) {
    // Starting from the current fields matters for an unassigned controller: its NumberText is
    // left as the caller passed it, which is empty when ConfigureCtrl calls.
    editor::TCtrlDialogFields f = current;
    f.FullName = ctrl.Name;
    f.ShortName = ctrl.ShortName;
    if (ctrl.Number != -1) f.NumberText = FormatInt16(ctrl.PlainNumber());
    // The selector is one above the stored channel: -1 (no override) shows as 0, channel 9 as 10.
    f.ChannelSelector = static_cast<int32_t>(std::clamp<int64_t>(int64_t{ctrl.Channel} + 1, 0, 16));
    f.MinText = FormatInt16(ctrl.Min);
    f.MaxText = FormatInt16(ctrl.Max);
    f.TypeIndex = std::clamp(ctrl.CtrlType, 0, NumCtrlTypes - 1);
    return f;
}

// The order of the steps is fixed by what they depend on: the type limits the number, type and
// number limit Max, and Max limits Min. Text that is not a number falls back to -1 for the number,
// 127 for Max and 0 for Min.
void StoreDialogIntoCtrl(const editor::TCtrlDialogFields& fields, TMIDICtrl& ctrl) {
    ctrl.Name = fields.FullName;
    ctrl.ShortName = fields.ShortName;
    ctrl.CtrlType = std::clamp(fields.TypeIndex, 0, NumCtrlTypes - 1);

    int32_t n = platform::ParseDecimalInt(fields.NumberText).value_or(-1);
    n = std::clamp(n, -1, model::CtrlNumberLimit(ctrl.CtrlType));
    ctrl.Number = n | CtrlDeactivatedBit; // -1 stays -1; a number starts deactivated

    ctrl.Channel = std::clamp(fields.ChannelSelector, 0, 16) - 1;

    ctrl.Max = std::clamp(platform::ParseDecimalInt(fields.MaxText).value_or(127), 1,
                          model::CtrlMaxLimit(ctrl.CtrlType, n));
    // Min stays at least one below Max, so a range is never empty: entering 200 for Min and 100
    // for Max stores 99 and 100. Max is at least 1 for the same reason.
    ctrl.Min = std::clamp(platform::ParseDecimalInt(fields.MinText).value_or(0), 0, ctrl.Max - 1);
}

// ---------------------------------------------------------------------------------------
// Construction.

TMidiEngine::TMidiEngine(TEngineHost& host) : FHost(host) {
    // -1 means that the controller has no note sounding; 0 could not serve, being a valid note.
    LastNotes.fill(-1);
}

// Brings settings, voices and controllers to their starting state on the given channel. The port
// and the page index keep their values, and the view is not told.
void TMidiEngine::InitSettings(int32_t midiChannel) {
    LastNotes.fill(-1);
    HoldCtrlNotes = 0;
    FSettings.SendPanVolPitch = false;
    FSettings.MapColorToChannel = false;
    Voices.Clear();
    FSettings.MidiChannel = midiChannel;
    FSettings.SpareSetting = FSettings.BankMSB = FSettings.BankLSB = -1;
    // -1 stands for a value not received yet; SendPanVolPitchValues passes over it.
    PanValue = VolumeValue = PitchBend = -1;
    UpdateMidiBase();
    ResetAllCtrls();
}

void TMidiEngine::AttachView(editor::TEditorView& view) { FView = &view; }

// Keeps the addresses of the lists, not copies, so both must stay alive as long as PatchMax and
// GetItemName can be called.
void TMidiEngine::AttachNameLists(const TNames& instruments, const TNames& drums) {
    FInstrumentNames = &instruments;
    FDrumNames = &drums;
}

// Needs an attached view whose knobs already hold their design values. Parameter 0 starts at 0,
// for which SendProgram sends nothing.
void TMidiEngine::InitParamValuesFromKnobs() {
    // The page selector sits at index 0 of the control table and starts on its first entry.
    ParamValues[0] = 0;
    for (int slot = 1; slot <= KnobsPerPage; ++slot) ParamValues[slot] = FView->KnobValue(slot);
    // Repeats the first page on the later ones: with nine knobs a page, parameter 10 takes the
    // value of 1, and 19 that of 10.
    for (int i = KnobsPerPage + 1; i < NumParams; ++i) ParamValues[i] = ParamValues[i - KnobsPerPage];
}

void TMidiEngine::SetDefaultPageNames() {
    for (int i = 0; i < NumPages; ++i) FPageNames[i] = model::DefaultPageName(i);
    ShowPageNames();
}

void TMidiEngine::ShowPageNames() {
    // The names are kept in the engine, so a change made without a view is not lost.
    if (FView) FView->SetPageNames({FPageNames.begin(), FPageNames.end()});
}

// ---------------------------------------------------------------------------------------
// The settings.

void TMidiEngine::AssignChannel(int32_t channel) {
    FSettings.MidiChannel = channel;
    UpdateMidiBase();
}

void TMidiEngine::AssignSettings(const model::TSettings& settings) {
    FSettings = settings;
    // The copied page index may be out of range; this limits it and sets the page offset, with
    // which the controller table is indexed.
    SetPageIndex(settings.PageIndex);
    UpdateMidiBase();
}

void TMidiEngine::SetMidiChannel(int32_t channel) {
    AssignChannel(channel);
    // Written without notification, because the control would otherwise call ChannelChanged for a
    // channel that is already set.
    if (FView) FView->SetChannelSelector(ChannelSelectorValue(channel), TNotify::No);
}

void TMidiEngine::SetPortNumber(int32_t port) {
    FSettings.PortNumber = port;
    UpdateMidiBase();
}

void TMidiEngine::SetBank(int32_t msb, int32_t lsb) {
    FSettings.BankMSB = msb;
    FSettings.BankLSB = lsb;
}

void TMidiEngine::SetOptions(bool sendPanVolPitch, bool mapColorToChannel) {
    FSettings.SendPanVolPitch = sendPanVolPitch;
    FSettings.MapColorToChannel = mapColorToChannel;
}

void TMidiEngine::SetPageIndex(int32_t index) {
    FSettings.PageIndex = std::clamp(index, 0, NumPages - 1);
    // Page index 2 gives offset 18, so knob slots 1-9 stand for controllers 18-26.
    FPageOffset = FSettings.PageIndex * KnobsPerPage;
}

int32_t TMidiEngine::PatchMax() const {
    // The last valid index of the list. The empty case is caught first, as size - 1 would
    // otherwise give -1.
    return FInstrumentNames && !FInstrumentNames->empty() ? static_cast<int32_t>(FInstrumentNames->size()) - 1 : 0;
}

// ---------------------------------------------------------------------------------------
// [controllers]

void TMidiEngine::ResetAllCtrls() {
    for (TMIDICtrl& r : Ctrls) {
        // A pending redraw outlives the reset, so the next update of the knob still refreshes its
        // look.
        const bool refresh = r.NeedsRefresh;
        r = TMIDICtrl{};
        r.NeedsRefresh = refresh;
    }
}

void TMidiEngine::SetCtrlActive(int c, bool active) {
    if (c < 0 || c >= NumCtrls) return;
    TMIDICtrl& r = Ctrls[c];
    // -1 has all bits set, including the deactivated bit. Clearing that bit would turn
    // "unassigned" into a meaningless number, so such a controller cannot be activated.
    if (r.Number == -1) active = false;
    const bool wasActive = r.IsActive();
    if (active)
        r.Number &= ~CtrlDeactivatedBit;
    else if (r.Number != -1)
        r.Number |= CtrlDeactivatedBit;
    UpdateKnob(c);
    // A controller that has just become active sends its stored value, so the receiver catches up
    // with the knob. One that was active already sends nothing.
    if (active && !wasActive) {
        const int32_t v = ProcessParameter(c + 1, 0, ppGet);
        ProcessParameter(c + 1, v, ppSet);
    }
}

void TMidiEngine::DeactivateAll() {
    for (int c = 0; c < NumCtrls; ++c) {
        // Only the bit is set; number, names and range survive, and SetCtrlActive can bring the
        // controller back.
        if (Ctrls[c].Number != -1) Ctrls[c].Number |= CtrlDeactivatedBit;
        UpdateKnob(c);
    }
}

void TMidiEngine::ConfigureCtrl(int c) {
    if (c < 0 || c >= NumCtrls || !FView) return;
    editor::TCtrlDialogFields fields = LoadCtrlIntoDialog(Ctrls[c], {});
    // The dialog works on a copy of the fields, so closing it without OK leaves the controller as
    // it was.
    if (FView->RunCtrlDialog(c, fields)) ApplyCtrlSettings(c, fields);
}

void TMidiEngine::ApplyCtrlSettings(int c, const editor::TCtrlDialogFields& fields) {
    if (c < 0 || c >= NumCtrls) return;
    // The new settings are first worked out on a copy, to learn whether the limited Min or Max
    // really differs from the current one; the host hears of a range change only then.
    TMIDICtrl scratch = Ctrls[c];
    StoreDialogIntoCtrl(fields, scratch);
    if (scratch.Min != Ctrls[c].Min || scratch.Max != Ctrls[c].Max)
        FHost.HostRequest(hmRangeChanged, c + 1, c + 1);
    // The new record, the redrawn knob, the host's notice and the resent values all fall under one
    // host lock.
    FHost.LockHost();
    StoreDialogIntoCtrl(fields, Ctrls[c]);
    UpdateKnob(c);
    FHost.HostRequest(hmParamsChanged, 0, hmParamsChangedAll);
    // The stored number starts deactivated, and the resend keeps it so because ReapplyAllParams
    // passes ppNoReactivate.
    ReapplyAllParams();
    FHost.UnlockHost();
}

// Reads each parameter and sets it to the same value, which sends its MIDI again. Without
// ppNoReactivate this would switch on every deactivated controller.
void TMidiEngine::ReapplyAllParams() {
    for (int32_t i = 0; i < NumParams; ++i) {
        const int32_t v = ProcessParameter(i, 0, ppGet);
        ProcessParameter(i, v, ppSet | ppNoReactivate);
    }
}

// ---------------------------------------------------------------------------------------
// [midi]

void TMidiEngine::UpdateMidiBase() {
    // A damaged chunk can hold any channel or port; the word takes them within their bits.
    const uint32_t port = static_cast<uint32_t>(std::clamp(FSettings.PortNumber, 0, 255));
    const uint32_t channel = static_cast<uint32_t>(std::clamp(FSettings.MidiChannel, 0, 15));
    // Port 2 and channel 9 give 0x02000009. The arithmetic is unsigned because a port of 128 or
    // more reaches the sign bit.
    FMidiBase = static_cast<int32_t>((port << 24) + channel);
}

int32_t TMidiEngine::CtrlBase(const TMIDICtrl& r) const {
    // A negative channel means no override. An override replaces the channel, but the port stays
    // that of the settings.
    if (r.Channel < 0) return FMidiBase;
    const uint32_t port = static_cast<uint32_t>(std::clamp(FSettings.PortNumber, 0, 255));
    return static_cast<int32_t>((port << 24) + static_cast<uint32_t>(std::min(r.Channel, 15)));
}

// The parts are added, not masked, so callers must keep each within its bits. Controller 7 with
// value 100 on port 0, channel 0 is 0xB0 + 0x700 + 0x640000 = 0x6407B0.
void TMidiEngine::SendWord(int32_t base, int32_t status, int32_t data1, int32_t data2) {
    const uint32_t word = static_cast<uint32_t>(base) + static_cast<uint32_t>(status) +
                          (static_cast<uint32_t>(data1) << 8) + (static_cast<uint32_t>(data2) << 16);
    FHost.SendMidiMessage(static_cast<int32_t>(word));
}

void TMidiEngine::SendControlChange(int32_t base, int32_t controller, int32_t value) {
    SendWord(base, stControl, DataByte(controller), DataByte(value));
}

void TMidiEngine::SendCtrl(int c) {
    if (c < 0 || c >= NumCtrls) return;
    const TMIDICtrl& r = Ctrls[c];
    if (r.Number < 0) return;
    const int32_t base = CtrlBase(r);
    // Written with min and max instead of std::clamp, which is undefined when Min is above Max;
    // here such a record gives Max.
    const int32_t v = std::min(std::max(ParamValues[c + 1], r.Min), r.Max);
    const int32_t n = r.Number;
    // The range decides, not the current value: with Max 16383 even a value of 5 goes out in two
    // parts.
    const bool fourteenBit = r.Max > 127;
    // A number outside its type's range (only a damaged or foreign chunk holds one) sends
    // nothing for that number: clamped into a data byte, or as the partner of a 14-bit
    // controller numbered 32 or above, it would address another controller, such as 127,
    // a channel-mode message. Only controllers 0-31 have a partner 32-63 for the low 7
    // bits. The number itself is kept.
    const bool numberInRange = model::CtrlNumberInRange(r.CtrlType, n);
    switch (r.CtrlType) {
    case ctContinuous:
        if (!numberInRange) break;
        if (!fourteenBit) {
            SendControlChange(base, n, v);
        } else {
            // Value 1000 on controller 1 sends 7 on controller 1, then 104 on controller 33 (7 x
            // 128 + 104).
            SendControlChange(base, n, v / 128);
            if (model::CtrlMaxLimit(ctContinuous, n) > 127) SendControlChange(base, n + 32, v % 128);
        }
        break;
    case ctRegistered:
    case ctNonRegistered: {
        if (!numberInRange) break;
        const bool registered = r.CtrlType == ctRegistered;
        // The parameter must be selected before the data entry on controllers 6 and 38, since
        // those apply to the parameter selected last. Number 300 goes out as 2 and 44.
        SendControlChange(base, registered ? 101 : 99, n / 128);
        SendControlChange(base, registered ? 100 : 98, n % 128);
        if (!fourteenBit) {
            SendControlChange(base, 6, v);
        } else {
            SendControlChange(base, 6, v / 128);
            SendControlChange(base, 38, v % 128);
        }
        break;
    }
    case ctChanAftertouch:
        // The value goes into the first data byte as it is (ranges above 127 are allowed for
        // this type); it is kept within the two data bytes so it never reaches the port.
        SendWord(base, stChanPressure, std::clamp(v, 0, 0xFFFF), 0);
        break;
    // Here the value is the note, the number is its velocity, and Min means silence. With Min 0,
    // the values 60, 60, 64, 0 send: on 60, nothing, off 60 and on 64, off 64. The release comes
    // first, so a controller sounds at most one note.
    case ctNote: {
        // Without a valid velocity a sounding note is still released (with velocity 0),
        // and no new one starts.
        const int32_t velocity = numberInRange ? n : 0;
        int32_t& last = LastNotes[c];
        if (last != -1 && (last != v || v == r.Min || !numberInRange)) {
            SendWord(base, stNoteOff, DataByte(last), velocity);
            last = -1;
        }
        if (numberInRange && last != v && v > r.Min) {
            last = v;
            SendWord(base, stNoteOn, DataByte(v), velocity);
        }
        break;
    }
    default:
        break; // a type from a damaged chunk sends nothing
    }
}

void TMidiEngine::ReleaseCtrlNotes() {
    for (int c = 0; c < NumCtrls; ++c) {
        if (LastNotes[c] == -1) continue;
        const TMIDICtrl& r = Ctrls[c];
        // A controller made unassigned meanwhile, or holding a number no velocity can be,
        // releases with velocity 0, a valid message.
        const int32_t number = r.PlainNumber();
        // Unassigned is tested on the raw number, since PlainNumber answers without regard to that
        // state.
        const int32_t velocity = r.Number == -1 || number > 127 ? 0 : number;
        SendWord(CtrlBase(r), stNoteOff, DataByte(LastNotes[c]), velocity);
        LastNotes[c] = -1;
    }
}

// ---------------------------------------------------------------------------------------
// [voices]

TVoiceRec* TMidiEngine::StartVoice(float pitchCents, int64_t hostVoiceTag) {
    TVoiceRec voice;
    voice.HostVoiceTag = hostVoiceTag;

    const int32_t note = NoteFromPitch(pitchCents);
    const int32_t velocity = VelocityFromHost(FHost.QueryVoice(hostVoiceTag, vqVelocity));

    // The word with port, channel and note is kept in the voice, so ReleaseVoice ends exactly the
    // note that was started, even if the channel, port or colour option has changed since.
    uint32_t noteWord = static_cast<uint32_t>(FMidiBase) + (static_cast<uint32_t>(note) << 8);
    if (FSettings.MapColorToChannel) {
        const auto color = static_cast<uint32_t>(FHost.QueryVoice(hostVoiceTag, vqColor)) & 0x0F;
        // The low four bits of the colour replace the channel: colour 3 plays on channel 3,
        // counted from 0. The port and the note stay.
        noteWord = (noteWord & ~0x0Fu) | color;
    }
    voice.NoteWord = static_cast<int32_t>(noteWord);
    // Data 1 is 0 because the note is already inside NoteWord; passing it again would add it
    // twice.
    SendWord(voice.NoteWord, stNoteOn, 0, velocity);
    return Voices.Add(voice);
}

void TMidiEngine::ReleaseVoice(TVoiceRec* handle) {
    // The handle is looked up before use, so one that is not in the list is ignored. The record
    // stays in the list until FreeVoice.
    const TVoiceRec* voice = Voices.Find(handle);
    if (!voice) return;
    const int32_t velocity = VelocityFromHost(FHost.QueryVoice(voice->HostVoiceTag, vqReleaseVelocity));
    SendWord(voice->NoteWord, stNoteOff, 0, velocity);
    FHost.EndVoice(voice->HostVoiceTag);
}

void TMidiEngine::FreeVoice(TVoiceRec* handle) { Voices.Remove(handle); }

int32_t TMidiEngine::HandleEvent(int32_t eventId, int32_t value, int32_t) {
    switch (eventId) {
    case evPan:
        // Stored even while the option is off, so that ResendAll can send it once the option is
        // switched on.
        PanValue = value;
        SendPan();
        break;
    case evVolume:
        VolumeValue = value;
        SendVolume();
        break;
    case evPitchCents: {
        // 1200 cents fill half the bend range, matching the 12 semitones ResendAll sets. 0 gives
        // the centre 8192, 100 gives 682 + 8192 = 8874, and 1200 gives 16384, limited to 16383.
        const int64_t bend = int64_t{value} * 8192 / 1200 + 8192;
        PitchBend = static_cast<int32_t>(std::clamp<int64_t>(bend, 0, 16383));
        SendPitch();
        break;
    }
    default:
        break;
    }
    return 0;
}

void TMidiEngine::SendPan() {
    if (FSettings.SendPanVolPitch) SendControlChange(FMidiBase, 10, PanValue);
}

void TMidiEngine::SendVolume() {
    if (FSettings.SendPanVolPitch) SendControlChange(FMidiBase, 7, VolumeValue);
}

void TMidiEngine::SendPitch() {
    if (!FSettings.SendPanVolPitch) return;
    const int32_t bend = std::clamp(PitchBend, 0, 16383);
    // The low seven bits go first: 8874 is sent as 42 and 69.
    SendWord(FMidiBase, stPitchBend, bend % 128, bend / 128);
}

void TMidiEngine::SendPanVolPitchValues() {
    if (PanValue > 0) SendPan();
    if (VolumeValue > 0) SendVolume();
    if (PitchBend > 0) SendPitch();
}

void TMidiEngine::SendBank() {
    // A negative half means "none" and is left out; controller 0 carries the high part of the bank
    // and 32 the low part.
    if (FSettings.BankMSB >= 0) SendControlChange(FMidiBase, 0, FSettings.BankMSB);
    if (FSettings.BankLSB >= 0) SendControlChange(FMidiBase, 32, FSettings.BankLSB);
}

void TMidiEngine::SendProgram() {
    // Patch 0 means that no program is chosen; patches 1-128 are sent as programs 0-127.
    if (ParamValues[0] > 0) SendWord(FMidiBase, stProgram, DataByte(int64_t{ParamValues[0]} - 1), 0);
}

void TMidiEngine::SendResetControllers() { SendControlChange(FMidiBase, 121, 0); }

void TMidiEngine::ResendAll() {
    if (FSettings.SendPanVolPitch) {
        // Registered parameter 0, the pitch-bend range, set to 12 semitones.
        SendControlChange(FMidiBase, 101, 0);
        SendControlChange(FMidiBase, 100, 0);
        SendControlChange(FMidiBase, 6, 12);
    }
    // The bank must go out before ReapplyAllParams, whose first parameter sends the program
    // change, because a receiver applies a bank with the next program change.
    SendBank();
    SendPanVolPitchValues();
    ReapplyAllParams();
    // Resending the parameters can start notes of note-type controllers; unless notes are being
    // held, they are released again here.
    if (HoldCtrlNotes == 0) ReleaseCtrlNotes();
}

void TMidiEngine::SetHoldCtrlNotes(int32_t hold) {
    // Set before the resend, which reads it at its end: changing to 0 thus releases the
    // controllers' notes.
    HoldCtrlNotes = hold;
    ResendAll();
}

void TMidiEngine::SelectChannel(int32_t selectorValue) {
    // What the selector shows is the channel the engine holds: every change of either goes
    // through the other.
    selectorValue = std::clamp(selectorValue, 1, 16);
    // Choosing the channel already shown does nothing, so the host gets no needless notice.
    if (selectorValue == ChannelSelectorValue(FSettings.MidiChannel)) return;
    if (FView) FView->SetChannelSelector(selectorValue, TNotify::No);
    // The selector was written without notification, so the handler is called here, exactly once
    // and also when there is no view.
    ChannelChanged(selectorValue);
}

void TMidiEngine::SelectPort(int32_t selectorValue) {
    selectorValue = PortSelectorValue(selectorValue);
    // Both sides are compared as the selector shows them: a held port of 300 counts as 255.
    if (selectorValue == PortSelectorValue(FSettings.PortNumber)) return;
    if (FView) FView->SetPortSelector(selectorValue, TNotify::No);
    PortChanged(selectorValue);
}

// ---------------------------------------------------------------------------------------
// [params]

int32_t TMidiEngine::ProcessParameter(int32_t index, int32_t value, int32_t flags) {
    // An index beyond the table gives the value back untouched; 0 and negative indexes mean the
    // patch.
    if (index >= NumParams) return value;

    if (index <= 0) {
        if (flags & ppFixedScale) value = PatchFromFixedScale(value, PatchMin(), PatchMax());
        if (flags & ppSet) {
            ParamValues[0] = value;
            SendProgram();
        } else if (flags & ppGet) {
            value = ParamValues[0];
        }
        // The selector is updated with the value after scaling or reading, not with the one passed
        // in.
        if ((flags & ppUpdate) && FView) FView->SetPatch(value);
        return value;
    }

    const int c = index - 1;
    TMIDICtrl& r = Ctrls[c];
    if (flags & ppFixedScale) {
        // The span counts both ends, so each value gets an equal share of the scale: for 0-127,
        // 32768 gives 64, and 65536 gives 128, limited to 127. The product can exceed 64 bits,
        // hence the wider type.
        const __int128 span = __int128{r.Max} - r.Min + 1;
        const auto scaled = static_cast<int32_t>(static_cast<uint32_t>(
            static_cast<uint64_t>((__int128{value} * span) >> 16)));
        value = static_cast<int32_t>(std::min<int64_t>(int64_t{r.Min} + scaled, r.Max));
    }
    if (flags & ppSet) {
        ParamValues[index] = value;
        // Setting a deactivated controller switches it on before SendCtrl runs. The look is only
        // marked for redrawing, since this call may lack ppUpdate or the knob may be on a hidden
        // page.
        if (r.IsDeactivated() && !(flags & ppNoReactivate)) {
            r.Number &= ~CtrlDeactivatedBit;
            r.NeedsRefresh = true;
        }
        SendCtrl(c);
    } else if (flags & ppGet) {
        value = ParamValues[index];
    }
    if ((flags & ppUpdate) && FView && OnShownPage(c)) {
        FView->SetKnobValue(c % KnobsPerPage + 1, value, FormatInt16(value));
        if (r.NeedsRefresh) {
            r.NeedsRefresh = false;
            UpdateKnob(c);
        }
    }
    if ((flags & ppShow) && r.IsActive()) {
        std::u16string hint = CtrlTypeName(r.CtrlType);
        // Types after ctNonRegistered are named without a number. The number needs no masking,
        // because an active controller does not carry the deactivated bit.
        if (r.CtrlType <= ctNonRegistered) hint += u" #" + FormatInt16(r.Number);
        hint += u" set to " + FormatInt16(value);
        FHost.SendHintToHost(hint);
    }
    return value;
}

bool TMidiEngine::GetItemName(int32_t section, int32_t index, int32_t value, char* buffer,
                              size_t capacity) const {
    if (!buffer || capacity == 0) return false;
    std::u16string text;
    bool found = false;
    switch (section) {
    case inParamName:
        if (index <= 0) {
            text = u"^b^aGeneral MIDI patch", found = true;
        } else if (index < NumParams) {
            const TMIDICtrl& r = Ctrls[index - 1];
            text = !r.ShortName.empty() ? r.ShortName : u"Unnamed parameter " + FormatInt16(index);
            found = true;
        }
        break;
    case inValueText:
        if (index == 0 && FInstrumentNames && value >= 0 && value <= 128 &&
            static_cast<size_t>(value) < FInstrumentNames->size())
            text = (*FInstrumentNames)[value], found = true;
        break;
    case inNoteName:
        if (FDrumNames && FSettings.MidiChannel == 9 && index >= 27 && index <= 87 &&
            static_cast<size_t>(index - 27) < FDrumNames->size())
            text = (*FDrumNames)[index - 27], found = true;
        break;
    default:
        break;
    }
    if (!found) return false;
    const std::string bytes = platform::Utf16ToCp1252(text);
    // Cuts a long text so that the terminating zero fits; the code page has one byte per
    // character, so no character is split.
    const size_t n = std::min(bytes.size(), capacity - 1);
    std::memcpy(buffer, bytes.data(), n);
    buffer[n] = '\0';
    return true;
}

void TMidiEngine::UpdateKnob(int c) {
    // A knob on a hidden page has no slot to draw in; it gets its look from UpdatePage when its
    // page is shown.
    if (c < 0 || c >= NumCtrls || !FView || !OnShownPage(c)) return;
    const int slot = c % KnobsPerPage + 1;
    const TMIDICtrl& r = Ctrls[c];
    editor::TKnobLook look;

    look.LabelText = !r.ShortName.empty() ? r.ShortName : r.Name;
    if (r.IsUnassigned()) {
        look.LabelText = std::u16string(1, UnassignedGlyph);
        look.LabelFont = editor::TLabelFont::KVGlyphs;
        look.LabelFontHeight = 16;
        look.LabelColor = CtrlLabelColors[0];
        look.FillColor = CtrlLabelColors[1];
        look.LabelHint = u"^d^^(right click to configure)^Unassigned";
        look.KnobHint = u"^b^a^d^^(right click to configure) ^Unassigned";
    } else {
        look.LabelFont = editor::TLabelFont::NormalBold;
        look.LabelFontHeight = 11;
        look.LabelColor = r.IsActive() ? CtrlLabelColors[3] : CtrlLabelColors[2];
        look.FillColor = look.LabelColor;
        look.LabelHint = std::u16string(u"|^d^^(click to ") + (r.IsActive() ? u"de" : u"") + u"activate)^";
        std::u16string t = r.Name + u" - " + CtrlTypeName(r.CtrlType);
        if (r.CtrlType != ctChanAftertouch) t += u" #" + FormatInt16(r.PlainNumber());
        if (r.Channel >= 0) t += u" - Chan #" + FormatInt16(int64_t{r.Channel} + 1);
        look.KnobHint = u"^b^a" + t;
    }
    look.ValueLabelVisible = !r.IsUnassigned();

    look.Min = r.Min;
    look.Max = r.Max;
    // The middle of the range, rounded up: 0-127 gives 64 and 0-16383 gives 8192.
    look.DefaultValue = static_cast<int32_t>((int64_t{r.Min} + r.Max + 1) / 2);
    const int64_t d = int64_t{r.Max} - r.Min;
    // Speed grows with the range: 0-127 gives 127 / 16 = 7 and the smallest slow divisor 4, while
    // 0-16383 gives 1023 and 511.
    look.MoveSpeed = static_cast<int32_t>(std::max<int64_t>(1, d / 16));
    look.SlowMotionDiv = static_cast<int32_t>(std::max<int64_t>(4, d / 32));
    if (d <= 12) {
        look.RulerBigSteps = static_cast<int32_t>(std::max<int64_t>(d, 0));
        look.RulerSmallSteps = 0;
    } else {
        look.RulerBigSteps = 4;
        look.RulerSmallSteps = 2;
        // Takes the largest step count from 12 down to 2 that divides the range evenly, so the
        // marks fall on whole values: a range of 100 gets 10. A range of 127 has no such divisor
        // and keeps 4 big and 2 small steps.
        for (int i = 12; i >= 2; --i) {
            if (d % i == 0) {
                look.RulerBigSteps = i;
                look.RulerSmallSteps = 0;
                break;
            }
        }
    }
    look.FillPressedColor = look.FillColor;
    look.ShowDisabled = r.IsUnassigned();
    FView->SetKnobLook(slot, look);
}

void TMidiEngine::UpdatePage() {
    for (int i = FPageOffset; i < FPageOffset + KnobsPerPage && i < NumCtrls; ++i) {
        // The look comes first because it sets the knob's range, to which the view limits the
        // value written next. Without ppSet nothing is sent.
        UpdateKnob(i);
        ProcessParameter(i + 1, 0, ppGet | ppUpdate | ppNoReactivate);
    }
}

// ---------------------------------------------------------------------------------------
// [editor] The handlers of the editor's controls.

void TMidiEngine::ChannelChanged(int32_t selectorValue) {
    const int32_t old = FSettings.MidiChannel;
    const int32_t channel = selectorValue - 1;
    // Note names are offered on channel 9 alone, so the host needs to hear only of a move onto or
    // off it: selector 9 to 10 reports, 10 to 10 or 3 to 4 does not.
    if ((old == 9) != (channel == 9)) FHost.HostRequest(hmParamsChanged, 0, hmParamsChangedNames);
    AssignChannel(channel);
}

// ChannelChanged sends no MIDI; the full resend waits for the release, so passing over several
// channels sends the state once.
void TMidiEngine::ChannelReleased() { ResendAll(); }

void TMidiEngine::PortChanged(int32_t selectorValue) { SetPortNumber(selectorValue); }

void TMidiEngine::BankOrPortReleased(int32_t bankMSB, int32_t bankLSB) {
    SetBank(bankMSB, bankLSB);
    // The bank precedes the program change that makes it take effect.
    SendBank();
    SendProgram();
}

void TMidiEngine::OptionBoxClicked(editor::TOptionBox source, bool sendPanVolPitch,
                                   bool mapColorToChannel) {
    SetOptions(sendPanVolPitch, mapColorToChannel);
    // Switching the option on sends what was stored while it was off; switching it off, or
    // clicking the other box, sends nothing.
    if (source == editor::TOptionBox::SendPanVolPitch && sendPanVolPitch) ResendAll();
}

void TMidiEngine::ResetClicked() {
    // The reset must come first, or it would undo the controller values that ResendAll sends.
    SendResetControllers();
    ResendAll();
}

void TMidiEngine::DeactivateAllClicked() { DeactivateAll(); }

void TMidiEngine::PatchChanged(int32_t value) {
    FHost.NotifyParamEdited(0, value);
    // No ppUpdate here: the selector that made the call already shows the value.
    ProcessParameter(0, value, ppSet | ppShow | ppSelector);
}

void TMidiEngine::KnobChanged(int slot, int32_t value) {
    if (slot < 1 || slot > KnobsPerPage) return;
    const int32_t p = KnobParamIndex(slot);
    // Moving a deactivated knob activates its controller and redraws it. SetCtrlActive sends the
    // old stored value, and the new one follows below.
    if (Ctrls[p - 1].IsDeactivated()) SetCtrlActive(p - 1, true);
    FHost.NotifyParamEdited(p, value);
    // ppUpdate is needed although the knob has already moved, because it writes the text of the
    // value label.
    ProcessParameter(p, value, ppSet | ppShow | ppUpdate | ppNoReactivate);
}

void TMidiEngine::LabelMouseDown(int slot, editor::TMouseButton button) {
    if (slot < 1 || slot > KnobsPerPage) return;
    const int c = FPageOffset + slot - 1;
    if (button == editor::TMouseButton::Right ||
        (button == editor::TMouseButton::Left && Ctrls[c].IsUnassigned())) {
        ConfigureCtrl(c);
    } else if (button == editor::TMouseButton::Left && FView) {
        // A left click toggles according to the colour shown: the active colour deactivates, the
        // other one activates. A middle click does nothing.
        SetCtrlActive(c, FView->LabelColor(slot) != CtrlLabelColors[3]);
    }
}

void TMidiEngine::PageChanged(int32_t index) {
    // The page must be set first, since UpdatePage and OnShownPage work from the current page.
    SetPageIndex(index);
    UpdatePage();
}

std::u16string TMidiEngine::PageRenameAccepted(int32_t index, const std::u16string& text) {
    std::u16string name = model::AcceptedPageName(index, text);
    // The accepted form is stored, not the typed text, so the engine and the selector hold the
    // same name. An index outside the pages still gets an answer, but nothing is stored.
    if (index >= 0 && index < NumPages) FPageNames[index] = name;
    return name;
}

} // namespace quillon::engine
