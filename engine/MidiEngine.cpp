#include "engine/MidiEngine.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "plugin/HostInterface.h"
#include "platform/NumberFormat.h"
#include "platform/TextCodec.h"

namespace quillon::engine {

using editor::TNotify;
using platform::FormatInt16;

const std::array<int32_t, 4> CtrlLabelColors = {clUnassignedGlyph, clUnassignedFill,
                                                clDeactivated, clActive};

namespace {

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
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{channel} + 1, 1, 16));
}

namespace {

// Rounds to the nearest integer, halves to even (the current rounding mode is the default).
int64_t RoundEven(double x) {
    const double r = std::nearbyint(x);
    if (!(r > -9.2e18)) return std::isnan(r) ? 0 : INT64_MIN;
    if (r > 9.2e18) return INT64_MAX;
    return static_cast<int64_t>(r);
}

// A 0..1 host value (an IEEE single in the low 32 bits) times 128, rounded, limited 0..127.
int32_t VelocityFromHost(intptr_t answer) {
    const float q = std::bit_cast<float>(static_cast<uint32_t>(answer));
    const float r = std::nearbyint(q * 128.0f);
    if (!(r > 0)) return 0;
    return r > 127 ? 127 : static_cast<int32_t>(r);
}

} // namespace

TMIDICtrl& CtrlClipboard() {
    static TMIDICtrl clipboard = [] {
        TMIDICtrl zero;
        zero.Number = zero.CtrlType = zero.Min = zero.Max = zero.Channel = 0;
        return zero;
    }();
    return clipboard;
}

void ResetCtrlClipboard() {
    TMIDICtrl& c = CtrlClipboard();
    c = TMIDICtrl{};
    c.Number = c.CtrlType = c.Min = c.Max = c.Channel = 0;
}

// ---------------------------------------------------------------------------------------
// The settings dialog's loading and storing rules.

editor::TCtrlDialogFields LoadCtrlIntoDialog(const TMIDICtrl& ctrl,
                                             const editor::TCtrlDialogFields& current) {
    editor::TCtrlDialogFields f = current;
    f.FullName = ctrl.Name;
    f.ShortName = ctrl.ShortName;
    if (ctrl.Number != -1) f.NumberText = FormatInt16(ctrl.PlainNumber());
    f.ChannelSelector = static_cast<int32_t>(std::clamp<int64_t>(int64_t{ctrl.Channel} + 1, 0, 16));
    f.MinText = FormatInt16(ctrl.Min);
    f.MaxText = FormatInt16(ctrl.Max);
    f.TypeIndex = std::clamp(ctrl.CtrlType, 0, NumCtrlTypes - 1);
    return f;
}

void StoreDialogIntoCtrl(const editor::TCtrlDialogFields& fields, TMIDICtrl& ctrl) {
    ctrl.Name = fields.FullName;
    ctrl.ShortName = fields.ShortName;
    ctrl.CtrlType = std::clamp(fields.TypeIndex, 0, NumCtrlTypes - 1);

    const bool sevenBitNumber = ctrl.CtrlType == ctContinuous || ctrl.CtrlType == ctNote;
    const int32_t numberLimit = sevenBitNumber ? 127 : 16383;
    int32_t n = platform::ParseDecimalInt(fields.NumberText).value_or(-1);
    n = std::clamp(n, -1, numberLimit);
    ctrl.Number = n | CtrlDeactivatedBit; // -1 stays -1; a number starts deactivated

    ctrl.Channel = std::clamp(fields.ChannelSelector, 0, 16) - 1;

    const bool sevenBitValue = ctrl.CtrlType == ctNote || (ctrl.CtrlType == ctContinuous && n >= 32);
    const int32_t maxLimit = sevenBitValue ? 127 : 16383;
    ctrl.Max = std::clamp(platform::ParseDecimalInt(fields.MaxText).value_or(127), 1, maxLimit);
    ctrl.Min = std::clamp(platform::ParseDecimalInt(fields.MinText).value_or(0), 0, ctrl.Max - 1);
}

// ---------------------------------------------------------------------------------------
// Construction.

TMidiEngine::TMidiEngine(TEngineHost& host) : FHost(host) {
    LastNotes.fill(-1);
}

void TMidiEngine::InitSettings(int32_t midiChannel) {
    LastNotes.fill(-1);
    HoldCtrlNotes = 0;
    SendPanVolPitch = false;
    MapColorToChannel = false;
    Voices.clear();
    MidiChannel = midiChannel;
    SpareSetting = BankMSB = BankLSB = PanValue = VolumeValue = PitchBend = -1;
    UpdateMidiBase();
    ResetAllCtrls();
}

void TMidiEngine::AttachView(editor::TEditorView& view) { FView = &view; }

void TMidiEngine::InitParamValuesFromKnobs() {
    // The page selector sits at index 0 of the control table and starts on its first entry.
    ParamValues[0] = 0;
    for (int slot = 1; slot <= KnobsPerPage; ++slot) ParamValues[slot] = FView->KnobValue(slot);
    for (int i = KnobsPerPage + 1; i < NumParams; ++i) ParamValues[i] = ParamValues[i - KnobsPerPage];
}

void TMidiEngine::SetDefaultPageNames() {
    std::vector<std::u16string> pages;
    for (int i = 1; i <= NumPages; ++i) pages.push_back(u"Page " + FormatInt16(i));
    FView->SetPageNames(pages);
}

// ---------------------------------------------------------------------------------------
// [controllers]

void TMidiEngine::ResetAllCtrls() {
    for (TMIDICtrl& r : Ctrls) {
        const bool refresh = r.NeedsRefresh;
        r = TMIDICtrl{};
        r.NeedsRefresh = refresh;
    }
}

void TMidiEngine::SetCtrlActive(int c, bool active) {
    if (c < 0 || c >= NumCtrls) return;
    TMIDICtrl& r = Ctrls[c];
    if (r.Number == -1) active = false;
    const bool wasActive = r.IsActive();
    if (active)
        r.Number &= ~CtrlDeactivatedBit;
    else if (r.Number != -1)
        r.Number |= CtrlDeactivatedBit;
    UpdateKnob(c);
    if (active && !wasActive) {
        const int32_t v = ProcessParameter(c + 1, 0, QPP_Get);
        ProcessParameter(c + 1, v, QPP_Set);
    }
}

void TMidiEngine::DeactivateAll() {
    for (int c = 0; c < NumCtrls; ++c) {
        if (Ctrls[c].Number != -1) Ctrls[c].Number |= CtrlDeactivatedBit;
        UpdateKnob(c);
    }
}

void TMidiEngine::ConfigureCtrl(int c) {
    if (c < 0 || c >= NumCtrls || !FView) return;
    editor::TCtrlDialogFields fields = LoadCtrlIntoDialog(Ctrls[c], {});
    if (FView->RunCtrlDialog(c, fields)) ApplyCtrlSettings(c, fields);
}

void TMidiEngine::ApplyCtrlSettings(int c, const editor::TCtrlDialogFields& fields) {
    if (c < 0 || c >= NumCtrls) return;
    TMIDICtrl scratch = Ctrls[c];
    StoreDialogIntoCtrl(fields, scratch);
    if (scratch.Min != Ctrls[c].Min || scratch.Max != Ctrls[c].Max)
        FHost.HostRequest(QHM_RangeChanged, c + 1, c + 1);
    FHost.LockHost();
    StoreDialogIntoCtrl(fields, Ctrls[c]);
    UpdateKnob(c);
    FHost.HostRequest(QHM_ParamsChanged, 0, 0);
    ReapplyAllParams();
    FHost.UnlockHost();
}

void TMidiEngine::ReapplyAllParams() {
    for (int32_t i = 0; i < NumParams; ++i) {
        const int32_t v = ProcessParameter(i, 0, QPP_Get);
        ProcessParameter(i, v, QPP_Set | QPP_NoReactivate);
    }
}

// ---------------------------------------------------------------------------------------
// [midi]

void TMidiEngine::UpdateMidiBase() {
    // A damaged chunk can hold any channel or port; the word takes them within their bits.
    const uint32_t port = static_cast<uint32_t>(std::clamp(PortNumber, 0, 255));
    const uint32_t channel = static_cast<uint32_t>(std::clamp(MidiChannel, 0, 15));
    MidiBase = static_cast<int32_t>((port << 24) + channel);
}

int32_t TMidiEngine::CtrlBase(const TMIDICtrl& r) const {
    if (r.Channel < 0) return MidiBase;
    const uint32_t port = static_cast<uint32_t>(std::clamp(PortNumber, 0, 255));
    return static_cast<int32_t>((port << 24) + static_cast<uint32_t>(std::min(r.Channel, 15)));
}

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
    const int32_t v = std::min(std::max(ParamValues[c + 1], r.Min), r.Max);
    const int32_t n = r.Number;
    const bool fourteenBit = r.Max > 127;
    switch (r.CtrlType) {
    case ctContinuous:
        if (!fourteenBit) {
            SendControlChange(base, n, v);
        } else {
            SendControlChange(base, n, v / 128);
            SendControlChange(base, DataByte(int64_t{n} + 32), v % 128);
        }
        break;
    case ctRegistered:
    case ctNonRegistered: {
        const bool registered = r.CtrlType == ctRegistered;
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
    case ctNote: {
        const int32_t velocity = DataByte(n);
        int32_t& last = LastNotes[c];
        if (last != -1 && (last != v || v == r.Min)) {
            SendWord(base, stNoteOff, DataByte(last), velocity);
            last = -1;
        }
        if (last != v && v > r.Min) {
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
        // A controller made unassigned meanwhile releases with velocity 0, a valid message.
        const int32_t velocity = r.Number == -1 ? 0 : DataByte(r.PlainNumber());
        SendWord(CtrlBase(r), stNoteOff, DataByte(LastNotes[c]), velocity);
        LastNotes[c] = -1;
    }
}

// ---------------------------------------------------------------------------------------
// [voices]

TVoiceRec* TMidiEngine::StartVoice(float pitchCents, int64_t hostVoiceTag) {
    auto voice = std::make_unique<TVoiceRec>();
    voice->HostVoiceTag = hostVoiceTag;

    // Single precision throughout, as the host's voice record holds it.
    const float sum = pitchCents + 6000.0f;
    const float product = sum * 0.01f;
    const float rounded = std::nearbyint(product);
    const int32_t note = !(rounded > 0) ? 0 : rounded > 127 ? 127 : static_cast<int32_t>(rounded);
    const int32_t velocity = VelocityFromHost(FHost.QueryVoice(hostVoiceTag, QVQ_Velocity));

    uint32_t noteWord = static_cast<uint32_t>(MidiBase) + (static_cast<uint32_t>(note) << 8);
    if (MapColorToChannel) {
        const auto color = static_cast<uint32_t>(FHost.QueryVoice(hostVoiceTag, QVQ_Color)) & 0x0F;
        noteWord = (noteWord & ~0x0Fu) | color;
    }
    voice->NoteWord = static_cast<int32_t>(noteWord);
    SendWord(voice->NoteWord, stNoteOn, 0, velocity);
    Voices.push_back(std::move(voice));
    return Voices.back().get();
}

void TMidiEngine::ReleaseVoice(TVoiceRec* voice) {
    const auto it = std::find_if(Voices.begin(), Voices.end(),
                                 [voice](const auto& v) { return v.get() == voice; });
    if (it == Voices.end()) return;
    const int32_t velocity = VelocityFromHost(FHost.QueryVoice(voice->HostVoiceTag, QVQ_ReleaseVelocity));
    SendWord(voice->NoteWord, stNoteOff, 0, velocity);
    FHost.EndVoice(voice->HostVoiceTag);
}

void TMidiEngine::FreeVoice(TVoiceRec* voice) {
    std::erase_if(Voices, [voice](const auto& v) { return v.get() == voice; });
}

int32_t TMidiEngine::HandleEvent(int32_t eventId, int32_t value, int32_t) {
    switch (eventId) {
    case QEV_Pan:
        PanValue = value;
        SendPan();
        break;
    case QEV_Volume:
        VolumeValue = value;
        SendVolume();
        break;
    case QEV_PitchCents: {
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
    if (SendPanVolPitch) SendControlChange(MidiBase, 10, PanValue);
}

void TMidiEngine::SendVolume() {
    if (SendPanVolPitch) SendControlChange(MidiBase, 7, VolumeValue);
}

void TMidiEngine::SendPitch() {
    if (!SendPanVolPitch) return;
    const int32_t bend = std::clamp(PitchBend, 0, 16383);
    SendWord(MidiBase, stPitchBend, bend % 128, bend / 128);
}

void TMidiEngine::SendPanVolPitchValues() {
    if (PanValue > 0) SendPan();
    if (VolumeValue > 0) SendVolume();
    if (PitchBend > 0) SendPitch();
}

void TMidiEngine::SendBank() {
    if (BankMSB >= 0) SendControlChange(MidiBase, 0, BankMSB);
    if (BankLSB >= 0) SendControlChange(MidiBase, 32, BankLSB);
}

void TMidiEngine::SendProgram() {
    if (ParamValues[0] > 0) SendWord(MidiBase, stProgram, DataByte(int64_t{ParamValues[0]} - 1), 0);
}

void TMidiEngine::SendResetControllers() { SendControlChange(MidiBase, 121, 0); }

void TMidiEngine::ResendAll() {
    if (SendPanVolPitch) {
        // Registered parameter 0, the pitch-bend range, set to 12 semitones.
        SendControlChange(MidiBase, 101, 0);
        SendControlChange(MidiBase, 100, 0);
        SendControlChange(MidiBase, 6, 12);
    }
    SendBank();
    SendPanVolPitchValues();
    ReapplyAllParams();
    if (HoldCtrlNotes == 0) ReleaseCtrlNotes();
}

void TMidiEngine::SetMidiChannel(int32_t channel) {
    MidiChannel = channel;
    if (FView) FView->SetChannelSelector(ChannelSelectorValue(channel), TNotify::No);
}

void TMidiEngine::SetHoldCtrlNotes(int32_t hold) {
    HoldCtrlNotes = hold;
    ResendAll();
}

// ---------------------------------------------------------------------------------------
// [params]

int32_t TMidiEngine::ProcessParameter(int32_t index, int32_t value, int32_t flags) {
    if (index >= NumParams) return value;

    if (index <= 0) {
        if (flags & QPP_FixedScale) {
            const int32_t lo = FView ? FView->PatchMin() : 0;
            const int32_t hi = FView ? FView->PatchMax() : 0;
            value = static_cast<int32_t>(
                std::clamp<int64_t>(lo + RoundEven(value / 65536.0 * (double(hi) - lo)), INT32_MIN, INT32_MAX));
        }
        if (flags & QPP_Set) {
            ParamValues[0] = value;
            SendProgram();
        } else if (flags & QPP_Get) {
            value = ParamValues[0];
        }
        if ((flags & QPP_Update) && FView) FView->SetPatch(value);
        return value;
    }

    const int c = index - 1;
    TMIDICtrl& r = Ctrls[c];
    if (flags & QPP_FixedScale) {
        const __int128 span = __int128{r.Max} - r.Min + 1;
        const auto scaled = static_cast<int32_t>(static_cast<uint32_t>(
            static_cast<uint64_t>((__int128{value} * span) >> 16)));
        value = static_cast<int32_t>(std::min<int64_t>(int64_t{r.Min} + scaled, r.Max));
    }
    if (flags & QPP_Set) {
        ParamValues[index] = value;
        if (r.IsDeactivated() && !(flags & QPP_NoReactivate)) {
            r.Number &= ~CtrlDeactivatedBit;
            r.NeedsRefresh = true;
        }
        SendCtrl(c);
    } else if (flags & QPP_Get) {
        value = ParamValues[index];
    }
    if ((flags & QPP_Update) && FView && OnShownPage(c)) {
        FView->SetKnobValue(c % KnobsPerPage + 1, value, FormatInt16(value));
        if (r.NeedsRefresh) {
            r.NeedsRefresh = false;
            UpdateKnob(c);
        }
    }
    if ((flags & QPP_Show) && r.IsActive()) {
        std::u16string hint = CtrlTypeName(r.CtrlType);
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
    case QIN_ParamName:
        if (index <= 0) {
            text = u"^b^aGeneral MIDI patch", found = true;
        } else if (index < NumParams) {
            const TMIDICtrl& r = Ctrls[index - 1];
            text = !r.ShortName.empty() ? r.ShortName : u"Unnamed parameter " + FormatInt16(index);
            found = true;
        }
        break;
    case QIN_ValueText:
        if (index == 0 && FView && value >= 0 && value <= 128) {
            const auto& lines = FView->InstrumentNames();
            if (static_cast<size_t>(value) < lines.size()) text = lines[value], found = true;
        }
        break;
    case QIN_NoteName:
        if (FDrumNames && MidiChannel == 9 && index >= 27 && index <= 87 &&
            static_cast<size_t>(index - 27) < FDrumNames->size())
            text = (*FDrumNames)[index - 27], found = true;
        break;
    default:
        break;
    }
    if (!found) return false;
    const std::string bytes = platform::Utf16ToCp1252(text);
    const size_t n = std::min(bytes.size(), capacity - 1);
    std::memcpy(buffer, bytes.data(), n);
    buffer[n] = '\0';
    return true;
}

void TMidiEngine::UpdateKnob(int c) {
    if (c < 0 || c >= NumCtrls || !FView || !OnShownPage(c)) return;
    const int slot = c % KnobsPerPage + 1;
    const TMIDICtrl& r = Ctrls[c];
    editor::TKnobLook look;

    look.LabelText = !r.ShortName.empty() ? r.ShortName : r.Name;
    if (r.IsUnassigned()) {
        look.LabelText = std::u16string(1, UnassignedGlyph);
        look.LabelFont = editor::TLabelFont::KVGlyphs;
        look.LabelFontHeight = FView->ScaleInt(16);
        look.LabelColor = CtrlLabelColors[0];
        look.FillColor = CtrlLabelColors[1];
        look.LabelHint = u"^d^^(right click to configure)^Unassigned";
        look.KnobHint = u"^b^a^d^^(right click to configure) ^Unassigned";
    } else {
        look.LabelFont = editor::TLabelFont::NormalBold;
        look.LabelFontHeight = FView->ScaleInt(11);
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
    look.DefaultValue = static_cast<int32_t>((int64_t{r.Min} + r.Max + 1) / 2);
    const int64_t d = int64_t{r.Max} - r.Min;
    look.MoveSpeed = static_cast<int32_t>(std::max<int64_t>(1, d / 16));
    look.SlowMotionDiv = static_cast<int32_t>(std::max<int64_t>(4, d / 32));
    if (d <= 12) {
        look.RulerBigSteps = static_cast<int32_t>(std::max<int64_t>(d, 0));
        look.RulerSmallSteps = 0;
    } else {
        look.RulerBigSteps = 4;
        look.RulerSmallSteps = 2;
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
    for (int i = PageOffset; i < PageOffset + KnobsPerPage && i < NumCtrls; ++i) {
        UpdateKnob(i);
        ProcessParameter(i + 1, 0, QPP_Get | QPP_Update | QPP_NoReactivate);
    }
}

// ---------------------------------------------------------------------------------------
// [editor] The handlers of the editor's controls.

void TMidiEngine::ChannelChanged(int32_t selectorValue) {
    const int32_t old = MidiChannel;
    MidiChannel = selectorValue - 1;
    if ((old == 9) != (MidiChannel == 9)) FHost.HostRequest(QHM_ParamsChanged, 0, 2);
    UpdateMidiBase();
}

void TMidiEngine::ChannelReleased() { ResendAll(); }

void TMidiEngine::PortChanged(int32_t selectorValue) {
    PortNumber = selectorValue;
    UpdateMidiBase();
}

void TMidiEngine::BankOrPortReleased(int32_t bankMSB, int32_t bankLSB) {
    BankMSB = bankMSB;
    BankLSB = bankLSB;
    SendBank();
    SendProgram();
}

void TMidiEngine::OptionBoxClicked(editor::TOptionBox source, bool sendPanVolPitch,
                                   bool mapColorToChannel) {
    SendPanVolPitch = sendPanVolPitch;
    MapColorToChannel = mapColorToChannel;
    if (source == editor::TOptionBox::SendPanVolPitch && sendPanVolPitch) ResendAll();
}

void TMidiEngine::ResetClicked() {
    SendResetControllers();
    ResendAll();
}

void TMidiEngine::DeactivateAllClicked() { DeactivateAll(); }

void TMidiEngine::PatchChanged(int32_t value) {
    FHost.NotifyParamEdited(0, value);
    ProcessParameter(0, value, QPP_Set | QPP_Show | 0x400);
}

void TMidiEngine::KnobChanged(int slot, int32_t value) {
    if (slot < 1 || slot > KnobsPerPage) return;
    const int32_t p = KnobParamIndex(slot);
    if (Ctrls[p - 1].IsDeactivated()) SetCtrlActive(p - 1, true);
    FHost.NotifyParamEdited(p, value);
    ProcessParameter(p, value, QPP_Set | QPP_Show | QPP_Update | QPP_NoReactivate);
}

void TMidiEngine::LabelMouseDown(int slot, editor::TMouseButton button) {
    if (slot < 1 || slot > KnobsPerPage) return;
    const int c = PageOffset + slot - 1;
    if (button == editor::TMouseButton::Right ||
        (button == editor::TMouseButton::Left && Ctrls[c].IsUnassigned())) {
        ConfigureCtrl(c);
    } else if (button == editor::TMouseButton::Left && FView) {
        SetCtrlActive(c, FView->LabelColor(slot) != CtrlLabelColors[3]);
    }
}

void TMidiEngine::PageChanged(int32_t index) {
    PageIndex = std::clamp(index, 0, NumPages - 1);
    PageOffset = PageIndex * KnobsPerPage;
    UpdatePage();
}

std::u16string TMidiEngine::PageRenameAccepted(int32_t index, const std::u16string& text) {
    if (text.empty()) return u"Page " + FormatInt16(int64_t{index} + 1);
    return text.substr(0, 200);
}

} // namespace quillon::engine
