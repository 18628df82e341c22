#include "plugin/TestPlug.h"

#include <algorithm>

#include "engine/NameList.h"
#include "platform/system/MainLoop.h"
#include "platform/system/TextCodec.h"
#include "plugin/PlugHelper.h"
#include "plugin/PlugInfo.h"
#include "plugin/StreamAdapters.h"

namespace quillon::plugin {

namespace {

// The engine's numbers against the binary interface's (two unrelated enumerations).
constexpr bool Same(int64_t engineValue, int64_t interfaceValue) { return engineValue == interfaceValue; }

// The engine gets the host's flags, event ids and sections unconverted, so a number changed on one
// side only must stop the build.
static_assert(Same(engine::ppSet, QPP_Set) && Same(engine::ppGet, QPP_Get) && Same(engine::ppShow, QPP_Show) &&
                  Same(engine::ppUpdate, QPP_Update) && Same(engine::ppFixedScale, QPP_FixedScale) &&
                  Same(engine::ppNoReactivate, QPP_NoReactivate),
              "ProcessParameter flags");
static_assert(Same(engine::hmParamsChanged, QHM_ParamsChanged) && Same(engine::hmRangeChanged, QHM_RangeChanged),
              "host messages");
static_assert(Same(engine::vqColor, QVQ_Color) && Same(engine::vqVelocity, QVQ_Velocity) &&
                  Same(engine::vqReleaseVelocity, QVQ_ReleaseVelocity),
              "voice queries");
static_assert(Same(engine::evPan, QEV_Pan) && Same(engine::evVolume, QEV_Volume) &&
                  Same(engine::evPitchCents, QEV_PitchCents),
              "host events");
static_assert(Same(engine::inParamName, QIN_ParamName) && Same(engine::inValueText, QIN_ValueText) &&
                  Same(engine::inNoteName, QIN_NoteName) && Same(engine::ItemNameCapacity, QItemNameCapacity),
              "item name sections and capacity");
static_assert(Same(model::NumParams, QPlugNumParams), "parameter count");

// The wake message of an instance's message window (a private number of the plugin).
constexpr uint32_t WakeDeliverView = 0x0400 + 0x251;

} // namespace

TTestPlug::TTestPlug(int64_t tag, QHost* host)
    : TTavrinPlugBase(tag, host), FEngine(FHostServices) {
    SetInfo(&PlugInfo);
    TPlugModule& m = Module();
    // The channel is taken now, in one step, so that instances made at once on several
    // threads each take their own.
    FEngine.InitSettings(AdvanceNextChannel());

    {
        // The first instance makes the shared module and loads the drum names through its own
        // host; instances made meanwhile on other threads wait for it.
        std::lock_guard<std::mutex> lock(m.StartLock);
        if (!m.ResModule) {
            m.ResModule = std::make_unique<editor::TSynthResModule>();
            m.ResModule->DrumNames = LoadDataList(u"GM Drums.txt");
        }
    }

    // The toolkit editor belongs to the library's user-interface thread; an instance made on
    // another thread keeps the record-keeping view instead.
    editor::TEditorView* view = nullptr;
    const std::vector<std::u16string>* instruments = nullptr;
    if (IsUiInstance()) {
        EditorForm = std::make_unique<editor::TSynthEditorForm>(FEngine, *m.ResModule, LoadDataList(u"GM Instruments.txt"));
        EditorForm->SetParamMenuHost(this);
        view = EditorForm.get();
        instruments = &EditorForm->InstrumentNames();
    } else {
        FPlainView = std::make_unique<editor::TPlainEditorView>();
        FPlainView->SetInstrumentNames(LoadDataList(u"GM Instruments.txt"));
        FPlainView->SetActions(&FEngine);
        view = FPlainView.get();
        instruments = &FPlainView->InstrumentNames();
    }
    FViewHandOff = std::make_unique<TViewHandOff>(*view);
    FEngine.AttachView(*FViewHandOff);
    FEngine.AttachNameLists(*instruments, m.ResModule->DrumNames);
    FEngine.InitParamValuesFromKnobs();

    FEngine.SetMidiChannel(FEngine.MidiChannel());
    FEngine.UpdatePage();
    FEngine.ResendAll();
    FEngine.SetDefaultPageNames();
    HostRequest(QHM_EndCreate, 0, QHM_EndCreateValue);
    // Writes other threads queue wake this thread's loop, which delivers them. Set last: no
    // other thread reaches the instance before its construction is over, and a construction
    // that fails earlier leaves no window behind. The loop is the library's user-interface
    // thread's: an instance of another thread has no editor to wake for, and its queue
    // waits for its own entry points.
    if (!IsUiInstance()) return;
    FWakeLoop = &platform::MainLoop();
    FWakeWindow = FWakeLoop->CreateMessageWindow([this](platform::TMessage&) {
        FWakePosted.store(false, std::memory_order_release);
        FViewHandOff->Deliver();
    });
    FViewHandOff->OnQueued = [this] {
        if (FWakePosted.exchange(true, std::memory_order_acq_rel)) return;
        platform::TMessage wake;
        wake.Window = FWakeWindow;
        wake.Msg = WakeDeliverView;
        FWakeLoop->PostMessage(wake);
    };
}

TTestPlug::~TTestPlug() {
    FEngine.Voices.Clear();
    // The editor acts on the engine: it goes while the engine is still there.
    EditorForm.reset();
    if (FWakeLoop) {
        FWakeLoop->RemoveMessages(FWakeWindow);
        FWakeLoop->DestroyMessageWindow(FWakeWindow);
    }
}

editor::TSynthEditorForm& TTestPlug::Editor() {
    FViewHandOff->Deliver();
    return *EditorForm;
}

std::optional<editor::THostMenuEntry> TTestPlug::ParamMenuEntry(int32_t param, int32_t id) {
    const auto* entry = reinterpret_cast<const QMenuEntry*>(HostRequest(QHM_MenuEntry, param, id));
    if (!entry) return std::nullopt;
    editor::THostMenuEntry e;
    e.Caption = platform::Utf8ToUtf16(entry->Name ? entry->Name : "");
    e.Checked = (entry->Flags & 2) != 0;
    e.Enabled = (entry->Flags & 1) == 0;
    return e;
}

void TTestPlug::ParamMenuEntryChosen(int32_t param, int32_t tag) { HostRequest(QHM_MenuEntryChosen, param, tag); }

std::vector<std::u16string> TTestPlug::LoadDataList(const char16_t* fileName) {
    const std::u16string relative = PluginFolderName() + u"Data\\" + fileName;
    const std::u16string path = ResolvePath(QPathCategoryPluginData, relative);
    // A list that cannot be read leaves the instance without those names.
    engine::TNameList list;
    if (!path.empty()) list.LoadFromFile(path);
    return list.Lines();
}

void TTestPlug::DestroyInstance() { delete this; }

intptr_t TTestPlug::HandleMessage(int32_t id, int32_t index, intptr_t value) {
    const bool editorMessage = id == QPM_ShowEditor || id == QPM_MenuKey || id == QPM_Snapshot;
    if (editorMessage) {
        if (!OnUiThread()) return 0;
        FViewHandOff->Deliver();
    }
    const intptr_t baseAnswer = TTavrinPlugBase::HandleMessage(id, index, value);
    if (baseAnswer != 0) return baseAnswer;
    switch (id) {
    case QPM_ShowEditor:
        // The main panel leaves its form for the host window, or goes back to its form; the
        // editor handle is the panel's window both times.
        if (value) EditorForm->ShowInWindow(value);
        else EditorForm->HideFromWindow();
        SetEditorHandle(EditorForm->PanelHandle());
        return 0;
    case QPM_ResendAll:
        FEngine.ResendAll();
        return 0;
    case QPM_HoldCtrlNotes:
        FEngine.SetHoldCtrlNotes(static_cast<int32_t>(value));
        return 0;
    case QPM_SetChannelPort: {
        // The selectors take the value within their range, as a user's drag would.
        const auto v = static_cast<int32_t>(std::clamp<intptr_t>(value, -1, 1 << 16));
        if (index == 0) FEngine.SelectChannel(v + 1);
        else if (index == 1) FEngine.SelectPort(v);
        return 0;
    }
    case QPM_PanelColor:
        return index == 0 ? (EditorForm ? EditorForm->PanelColor() : editor::SynthPanelColor) : 0;
    default:
        return 0;
    }
}

void TTestPlug::SaveRestoreState(QStream* stream, uint8_t save) {
    // The adapters call through Vtbl unchecked, so a stream lacking Read or Write stops here, for
    // saving and loading alike.
    if (!IsUsableStream(stream)) return;
    if (save) {
        TStreamSink sink(stream);
        FEngine.SaveState(sink);
    } else {
        TStreamSource source(stream);
        FEngine.LoadState(source);
    }
}

void TTestPlug::GetItemName(int32_t section, int32_t index, int32_t value, char* buffer) {
    FEngine.GetItemName(section, index, value, buffer, QItemNameCapacity);
}

int32_t TTestPlug::HandleEvent(int32_t eventId, int32_t value, int32_t flags) {
    return FEngine.HandleEvent(eventId, value, flags);
}

int32_t TTestPlug::ProcessParameter(int32_t index, int32_t value, int32_t flags) {
    return FEngine.ProcessParameter(index, value, flags);
}

void* TTestPlug::StartVoice(const QVoiceParams* params, int64_t hostVoiceTag) {
    if (!params) return nullptr;
    return FEngine.StartVoice(params->PitchCents, hostVoiceTag);
}

void TTestPlug::ReleaseVoice(void* handle) { FEngine.ReleaseVoice(static_cast<engine::TVoiceRec*>(handle)); }

void TTestPlug::FreeVoice(void* handle) { FEngine.FreeVoice(static_cast<engine::TVoiceRec*>(handle)); }

TTavrinPlug* NewPlugInstance(QHost* host, int64_t tag) noexcept {
    if (!IsUsableHost(host) || !Module().Helper) return nullptr;
    // If the constructor throws after its base is complete, the base's destructor takes the
    // instance out of the registry before the exception arrives here.
    try {
        return new TTestPlug(tag, host);
    } catch (...) {
        return nullptr;
    }
}

} // namespace quillon::plugin
