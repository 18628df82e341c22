// The engine's side of the state chunk: what it hands to the codec and the load sequence
// around it (reset, patch, page, resend, editor).
#include "engine/MidiEngine.h"

#include <algorithm>

namespace quillon::engine {

using editor::TNotify;
using model::TStateLoadResult;
using model::TStateLoadStatus;
using model::TStateRecord;

TStateRecord TMidiEngine::StateRecord() const {
    TStateRecord s;
    s.Settings = FSettings;
    s.ParamValues = ParamValues;
    s.Ctrls = Ctrls;
    s.PageNames = FPageNames;
    return s;
}

bool TMidiEngine::SaveState(model::TByteSink& sink) const { return SaveStateChunk(StateRecord(), sink); }

TStateLoadResult TMidiEngine::LoadState(model::TByteSource& source) {
    // What a chunk leaves out keeps what the load prepares: the controllers reset (their
    // refresh marks stay), pan, volume and pitch sending on, the colour channel off, the
    // rest as it was.
    ResetAllCtrls();
    TStateRecord s = StateRecord();
    s.Settings.SendPanVolPitch = true;
    s.Settings.MapColorToChannel = false;
    const TStateLoadResult result = LoadStateChunk(s, source);
    if (result.Status == TStateLoadStatus::VersionTooNew) {
        // A newer chunk changes nothing but the controllers, which are reset; the knobs of
        // the shown page show them so. Nothing is sent.
        UpdatePage();
        return result;
    }

    AssignSettings(s.Settings);
    ParamValues = s.ParamValues;
    Ctrls = s.Ctrls;
    FPageNames = s.PageNames;
    ShowPageNames();

    // The loaded channel and port take effect before the program change goes out, so it
    // reaches the loaded channel, not the one the instance had before.
    ProcessParameter(0, ParamValues[0], ppSet | ppUpdate);
    // The page selector shows the loaded page, and the page is refreshed (what its change
    // handler would do, also when the selector already showed that page).
    if (FView) FView->SetPageIndex(FSettings.PageIndex, TNotify::No);
    UpdatePage();
    FHost.HostRequest(hmParamsChanged, 0, hmParamsChangedAll);
    ResendAll();
    if (FView) {
        FView->SetChannelSelector(ChannelSelectorValue(FSettings.MidiChannel), TNotify::No);
        FView->SetBankSelectors(FSettings.BankMSB, FSettings.BankLSB);
        FView->SetPortSelector(PortSelectorValue(FSettings.PortNumber), TNotify::No);
        FView->SetOptionBoxes(FSettings.SendPanVolPitch, FSettings.MapColorToChannel);
    }
    return result;
}

} // namespace quillon::engine
