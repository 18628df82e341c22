/*
 * Answers a plugin's host calls through a table of static functions, and records all of them
 * except voice queries and the unused slots. Each function that needs the host turns the QHost
 * pointer back into its THost. Record stamps an event with the host clock, hands it to OnEvent and
 * then, if recording is on, stores it. What the driver set beforehand, such as menu entries and
 * voice answers, decides the replies.
 */
#include "host/HostObject.h"

#include <bit>

namespace quillon::host {

THost::THost(std::filesystem::path dataRoot) : FPathManager(std::move(dataRoot)) {
    // Entries are bound by position, so their order must match the slots of QHostVTable. The table
    // is static because all host objects point to the same one.
    static const QHostVTable table = {HostRequest, NotifyParamEdited, HostShowHint, Unused,
                                      Unused,      EndVoice,          QueryVoice,   LockHost,
                                      UnlockHost,  SendMidiMessage};
    FObject.Head.Vtbl = &table;
    FObject.Head.Reserved = 0;
    FObject.Head.AppWindow = 0;
    FObject.Owner = this;
}

void THost::SetMenuEntries(int32_t param, std::vector<THostMenuEntry> entries) {
    FMenuNames[param] = std::move(entries);
    std::vector<QMenuEntry>& raw = FMenuEntries[param];
    raw.clear();
    // The raw entries point into the strings held in FMenuNames, so they are rebuilt after the
    // names have moved in. Pointers handed out earlier for this parameter do not survive the call.
    for (const THostMenuEntry& e : FMenuNames[param]) raw.push_back({e.Name.c_str(), e.Flags});
}

void THost::Record(THostEvent event) {
    event.TimeMs = FTime;
    if (OnEvent) OnEvent(event);
    if (FRecording) FEvents.push_back(std::move(event));
}

intptr_t THost::HostRequest(QHost* self, int64_t tag, int32_t id, int32_t index, intptr_t value) {
    THost& h = Of(self);
    THostEvent e{THostEventKind::Request, 0, tag, id, index, value, {}};
    if (id == QHM_ProgressHint && value) e.Text = reinterpret_cast<const char*>(value);
    h.Record(std::move(e));
    switch (id) {
    case QHM_MainWindow:
        return h.FMainWindow;
    case QHM_PathManager:
        return h.FOfferPathManager ? reinterpret_cast<intptr_t>(h.FPathManager.Object()) : 0;
    // index is the parameter and value the entry's position: with two entries, 0 and 1 give a
    // pointer and 2 gives 0.
    case QHM_MenuEntry: {
        const auto it = h.FMenuEntries.find(index);
        if (it == h.FMenuEntries.end() || value < 0 || static_cast<size_t>(value) >= it->second.size())
            return 0;
        return reinterpret_cast<intptr_t>(&it->second[static_cast<size_t>(value)]);
    }
    default:
        return 0;
    }
}

void THost::NotifyParamEdited(QHost* self, int64_t tag, int32_t paramIndex, int32_t value) {
    Of(self).Record({THostEventKind::ParamEdited, 0, tag, paramIndex, 0, value, {}});
}

void THost::HostShowHint(QHost* self, int64_t tag, const char* text) {
    Of(self).Record({THostEventKind::Hint, 0, tag, 0, 0, 0, text ? text : ""});
}

intptr_t THost::Unused(QHost*) { return 0; }

void THost::EndVoice(QHost* self, int64_t hostVoiceTag, int32_t minusOne) {
    Of(self).Record({THostEventKind::EndVoice, 0, hostVoiceTag, minusOne, 0, 0, {}});
}

intptr_t THost::QueryVoice(QHost* self, int64_t hostVoiceTag, int32_t what, intptr_t, intptr_t) {
    const THost& h = Of(self);
    const auto it = h.FVoices.find(hostVoiceTag);
    const TVoiceAnswer answer = it != h.FVoices.end() ? it->second : TVoiceAnswer{};
    switch (what) {
    case QVQ_Velocity:
        // The float's bits travel in the integer, not a rounded value: 0.5 is returned as
        // 0x3F000000.
        return static_cast<intptr_t>(std::bit_cast<uint32_t>(answer.Velocity));
    case QVQ_ReleaseVelocity:
        return static_cast<intptr_t>(std::bit_cast<uint32_t>(answer.ReleaseVelocity));
    case QVQ_Color:
        return answer.Color;
    default:
        return 0;
    }
}

void THost::LockHost(QHost* self) {
    THost& h = Of(self);
    // Counted before the event goes out, so that OnEvent already sees the new depth.
    ++h.FLockDepth;
    h.Record({THostEventKind::Lock, 0, 0, 0, 0, 0, {}});
}

void THost::UnlockHost(QHost* self) {
    THost& h = Of(self);
    --h.FLockDepth;
    h.Record({THostEventKind::Unlock, 0, 0, 0, 0, 0, {}});
}

void THost::SendMidiMessage(QHost* self, int64_t tag, intptr_t message) {
    Of(self).Record({THostEventKind::Midi, 0, tag, 0, 0, message, {}});
}

std::vector<int32_t> THost::MidiWords() const {
    std::vector<int32_t> words;
    for (const THostEvent& e : FEvents)
        if (e.Kind == THostEventKind::Midi) words.push_back(static_cast<int32_t>(e.Value));
    return words;
}

std::vector<THostEvent> THost::EventsOf(THostEventKind kind) const {
    std::vector<THostEvent> out;
    for (const THostEvent& e : FEvents)
        if (e.Kind == kind) out.push_back(e);
    return out;
}

} // namespace quillon::host
