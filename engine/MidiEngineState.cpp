// The engine's side of the state chunk: what it hands to the codec and the load sequence
// around it (reset, patch, page, resend, editor).
#include "engine/MidiEngine.h"

#include <algorithm>

#include "plugin/HostInterface.h"

namespace quillon::engine {

using editor::TNotify;

TStateRecord TMidiEngine::StateRecord() const {
    TStateRecord s;
    s.MidiChannel = MidiChannel;
    s.SpareSetting = SpareSetting;
    s.BankMSB = BankMSB;
    s.BankLSB = BankLSB;
    s.PageIndex = PageIndex;
    s.PortNumber = PortNumber;
    s.SendPanVolPitch = SendPanVolPitch;
    s.MapColorToChannel = MapColorToChannel;
    s.ParamValues = ParamValues;
    s.Ctrls = Ctrls;
    if (FView) {
        const std::vector<std::u16string> names = FView->PageNames();
        for (size_t i = 0; i < s.PageNames.size() && i < names.size(); ++i) s.PageNames[i] = names[i];
    }
    return s;
}

bool TMidiEngine::SaveState(TByteSink& sink) const { return SaveStateChunk(StateRecord(), sink); }

TStateLoadResult TMidiEngine::LoadState(TByteSource& source) {
    ResetAllCtrls();
    SendPanVolPitch = true;
    MapColorToChannel = false;

    TStateRecord s = StateRecord();
    const TStateLoadResult result = LoadStateChunk(s, source);
    if (result.Status == TStateLoadStatus::VersionTooNew) return result;

    MidiChannel = s.MidiChannel;
    SpareSetting = s.SpareSetting;
    BankMSB = s.BankMSB;
    BankLSB = s.BankLSB;
    PortNumber = s.PortNumber;
    SendPanVolPitch = s.SendPanVolPitch;
    MapColorToChannel = s.MapColorToChannel;
    ParamValues = s.ParamValues;
    for (int c = 0; c < NumCtrls; ++c) {
        const bool refresh = Ctrls[c].NeedsRefresh;
        Ctrls[c] = s.Ctrls[c];
        Ctrls[c].NeedsRefresh = refresh;
    }
    // The page selector has eight entries; a stored index outside them shows the nearest.
    PageIndex = std::clamp(s.PageIndex, 0, NumPages - 1);
    if (FView) FView->SetPageNames({s.PageNames.begin(), s.PageNames.end()});

    // The loaded channel and port take effect before the program change goes out, so it
    // reaches the loaded channel, not the one the instance had before.
    UpdateMidiBase();
    ProcessParameter(0, ParamValues[0], QPP_Set | QPP_Update);
    if (FView) FView->SetPageIndex(PageIndex, TNotify::Yes);
    PageOffset = PageIndex * KnobsPerPage; // also when the selector already showed the page
    UpdatePage();
    FHost.HostRequest(QHM_ParamsChanged, 0, 0);
    ResendAll();
    if (FView) {
        FView->SetChannelSelector(ChannelSelectorValue(MidiChannel), TNotify::No);
        FView->SetBankSelectors(BankMSB, BankLSB);
        FView->SetPortSelector(PortNumber, TNotify::No);
        FView->SetOptionBoxes(SendPanVolPitch, MapColorToChannel);
    }
    return result;
}

} // namespace quillon::engine
