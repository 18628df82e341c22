#include "plugin/TestPlug.h"

#include "engine/NameList.h"
#include "platform/TextCodec.h"
#include "plugin/PlugHelper.h"
#include "plugin/PlugInfo.h"
#include "plugin/StreamAdapters.h"

namespace quillon::plugin {
namespace {

// Runs one operation of the table; an exception ends it with the fallback answer.
template <typename TFn, typename TResult>
TResult Guarded(TFn&& fn, TResult fallback) noexcept {
    try {
        return fn();
    } catch (...) {
        return fallback;
    }
}

template <typename TFn>
void Guarded(TFn&& fn) noexcept {
    try {
        fn();
    } catch (...) {
    }
}

} // namespace

TTestPlug::TTestPlug(int64_t tag, QHost* host)
    : TTavrinPlugBase(tag, host), FEngine(FHostServices) {
    Info = &PlugInfo;
    FEngine.InitSettings(Module().NextChannel);

    TPlugModule& m = Module();
    if (!m.ResModule) {
        m.ResModule = std::make_unique<editor::TSynthResModule>();
        m.ResModule->DrumNames = LoadDataList(u"GM Drums.txt");
    }
    FEngine.AttachDrumNames(m.ResModule->DrumNames);

    EditorForm = std::make_unique<editor::TPlainEditorView>();
    EditorForm->SetInstrumentNames(LoadDataList(u"GM Instruments.txt"));
    EditorForm->SetActions(&FEngine);
    FEngine.AttachView(*EditorForm);
    FEngine.InitParamValuesFromKnobs();

    FEngine.SetMidiChannel(FEngine.MidiChannel);
    AdvanceNextChannel();
    FEngine.UpdatePage();
    FEngine.ResendAll();
    FEngine.SetDefaultPageNames();
    HostRequest(QHM_EndCreate, 0, QHM_EndCreateValue);
}

TTestPlug::~TTestPlug() { FEngine.Voices.clear(); }

std::vector<std::u16string> TTestPlug::LoadDataList(const char16_t* fileName) {
    const std::u16string relative =
        PluginFolderName() + u"Data\\" + fileName;
    const std::u16string path = ResolvePath(QPathCategoryPluginData, relative);
    // A list that cannot be read leaves the instance without those names.
    engine::TNameList list;
    if (!path.empty()) list.LoadFromFile(path);
    return list.Lines();
}

void TTestPlug::DestroyInstance() { delete this; }

intptr_t TTestPlug::HandleMessage(int32_t id, int32_t index, intptr_t value) {
    return Guarded([&]() -> intptr_t {
        const intptr_t baseAnswer = TTavrinPlugBase::HandleMessage(id, index, value);
        if (baseAnswer != 0) return baseAnswer;
        switch (id) {
        case QPM_ShowEditor:
            // The main panel leaves its form for the host window, or goes back to its form.
            EditorForm->ParentPanel(value);
            EditorHandle = EditorForm->PanelHandle();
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
            if (index == 0) EditorForm->SetChannelSelector(v + 1, editor::TNotify::Yes);
            else if (index == 1) EditorForm->SetPortSelector(v, editor::TNotify::Yes);
            return 0;
        }
        case QPM_PanelColor:
            return index == 0 ? editor::TPlainEditorView::PanelColor : 0;
        default:
            return 0;
        }
    }, intptr_t{0});
}

void TTestPlug::SaveRestoreState(QStream* stream, uint8_t save) {
    if (!IsUsableStream(stream)) return;
    Guarded([&] {
        if (save) {
            TStreamSink sink(stream);
            FEngine.SaveState(sink);
        } else {
            TStreamSource source(stream);
            FEngine.LoadState(source);
        }
    });
}

void TTestPlug::GetItemName(int32_t section, int32_t index, int32_t value, char* buffer) {
    Guarded([&] { FEngine.GetItemName(section, index, value, buffer, QItemNameCapacity); });
}

int32_t TTestPlug::HandleEvent(int32_t eventId, int32_t value, int32_t flags) {
    return Guarded([&] { return FEngine.HandleEvent(eventId, value, flags); }, 0);
}

int32_t TTestPlug::ProcessParameter(int32_t index, int32_t value, int32_t flags) {
    return Guarded([&] { return FEngine.ProcessParameter(index, value, flags); }, value);
}

void* TTestPlug::StartVoice(const QVoiceParams* params, int64_t hostVoiceTag) {
    if (!params) return nullptr;
    return Guarded([&]() -> void* { return FEngine.StartVoice(params->PitchCents, hostVoiceTag); },
                   static_cast<void*>(nullptr));
}

void TTestPlug::ReleaseVoice(void* handle) {
    Guarded([&] { FEngine.ReleaseVoice(static_cast<engine::TVoiceRec*>(handle)); });
}

void TTestPlug::FreeVoice(void* handle) {
    Guarded([&] { FEngine.FreeVoice(static_cast<engine::TVoiceRec*>(handle)); });
}

TTavrinPlug* NewPlugInstance(QHost* host, int64_t tag) {
    if (!IsUsableHost(host) || !Module().Helper) return nullptr;
    try {
        return new TTestPlug(tag, host);
    } catch (...) {
        return nullptr;
    }
}

} // namespace quillon::plugin
