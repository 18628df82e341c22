// The reference host object: what a plugin instance sees as its host.
//
// Owned by the program or test that drives the plugin; it must outlive every instance made
// with it (several instances may share it; the tag tells them apart). It answers every
// host operation and numbered host message, and records every request, hint, parameter
// edit, voice end, lock and MIDI word in order, stamped with the host clock, which the
// driver sets (SetTime) as it plays. One thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/PathManager.h"
#include "plugin/HostInterface.h"

namespace quillon::host {

enum class THostEventKind { Request, ParamEdited, Hint, EndVoice, Lock, Unlock, Midi };

struct THostEvent {
    THostEventKind Kind = THostEventKind::Request;
    double TimeMs = 0;
    int64_t Tag = 0;     // the instance's tag, or the voice's tag for EndVoice
    int32_t Id = 0;      // Request: the message; ParamEdited: the parameter
    int32_t Index = 0;   // Request: the index
    intptr_t Value = 0;  // Request and ParamEdited: the value; Midi: the word
    std::string Text;    // Hint: the UTF-8 text; Request 22: the progress text
};

// What QueryVoice answers for one voice.
struct TVoiceAnswer {
    float Velocity = 0.78125f;       // note-on velocity 0..1
    float ReleaseVelocity = 0.5f;    // release velocity 0..1
    int32_t Color = 0;               // colour 0..15
};

struct THostMenuEntry {
    std::string Name;
    int32_t Flags = 0; // bit 0 disabled, bit 1 checked
};

class THost {
public:
    explicit THost(std::filesystem::path dataRoot);
    THost(const THost&) = delete;
    THost& operator=(const THost&) = delete;

    QHost* Object() { return &FObject.Head; }

    // Answers the host gives.
    void SetAppWindow(intptr_t handle) { FObject.Head.AppWindow = handle; }
    void SetMainWindow(intptr_t handle) { FMainWindow = handle; }
    void SetOfferPathManager(bool offer) { FOfferPathManager = offer; }
    void SetMenuEntries(int32_t param, std::vector<THostMenuEntry> entries);
    void SetVoiceAnswer(int64_t hostVoiceTag, TVoiceAnswer answer) { FVoices[hostVoiceTag] = answer; }
    void ForgetVoice(int64_t hostVoiceTag) { FVoices.erase(hostVoiceTag); }
    TPathManager& PathManager() { return FPathManager; }

    // The host clock that stamps every record.
    void SetTime(double ms) { FTime = ms; }
    double Time() const { return FTime; }

    // The record. Recording can be switched off for long runs; OnEvent still sees
    // everything.
    const std::vector<THostEvent>& Events() const { return FEvents; }
    void ClearEvents() { FEvents.clear(); }
    void SetRecording(bool on) { FRecording = on; }
    std::function<void(const THostEvent&)> OnEvent;

    // Conveniences over the record.
    std::vector<int32_t> MidiWords() const;
    std::vector<THostEvent> EventsOf(THostEventKind kind) const;
    int LockDepth() const { return FLockDepth; }

private:
    struct TObject {
        QHost Head;
        THost* Owner;
    };
    static THost& Of(QHost* self) { return *reinterpret_cast<TObject*>(self)->Owner; }
    static intptr_t HostRequest(QHost* self, int64_t tag, int32_t id, int32_t index, intptr_t value);
    static void NotifyParamEdited(QHost* self, int64_t tag, int32_t paramIndex, int32_t value);
    static void HostShowHint(QHost* self, int64_t tag, const char* text);
    static intptr_t Unused(QHost* self);
    static void EndVoice(QHost* self, int64_t hostVoiceTag, int32_t minusOne);
    static intptr_t QueryVoice(QHost* self, int64_t hostVoiceTag, int32_t what, intptr_t, intptr_t);
    static void LockHost(QHost* self);
    static void UnlockHost(QHost* self);
    static void SendMidiMessage(QHost* self, int64_t tag, intptr_t message);
    void Record(THostEvent event);

    TObject FObject;
    TPathManager FPathManager;
    intptr_t FMainWindow = 0;
    bool FOfferPathManager = true;
    std::map<int32_t, std::vector<THostMenuEntry>> FMenuNames;
    std::map<int32_t, std::vector<QMenuEntry>> FMenuEntries;
    std::map<int64_t, TVoiceAnswer> FVoices;
    double FTime = 0;
    bool FRecording = true;
    int FLockDepth = 0;
    std::vector<THostEvent> FEvents;
};

} // namespace quillon::host
