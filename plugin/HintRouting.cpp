#include "plugin/HintRouting.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/system/TextCodec.h"
#include "plugin/PlugHelper.h"
#include "plugin/TavrinPlugBase.h"
#include "toolkit/bases/Hints.h"

namespace quillon::plugin {

void RouteHint(platform::TApplication& application) {
    TTavrinPlugBase* target = nullptr;
    {
        TPlugModule& m = Module();
        std::lock_guard<std::mutex> lock(m.Lock);
        TPlugHelper* helper = m.Helper.get();
        if (!helper || helper->ShownEditors.empty()) return;
        std::vector<toolkit::gfx::THintOwner> owners;
        owners.reserve(helper->ShownEditors.size());
        for (const TTavrinPlugBase* instance : helper->ShownEditors) owners.push_back(instance->HintOwner());
        const int32_t pick = toolkit::gfx::PickHintOwner(application.HintControl(), owners);
        if (pick < 0) return;
        target = helper->ShownEditors[size_t(pick)];
    }
    // Shown editors are this thread's (the library's user-interface thread), and only it
    // destroys their instances: the target is still there.
    target->SendHintToHost(platform::GetLongHint(application.Hint()));
}

TProgressHook& ProgressHook() {
    thread_local TProgressHook hook;
    return hook;
}

void PointProgressHook(TTavrinPlugBase* instance) {
    TProgressHook& hook = ProgressHook();
    // Caption stays as it was; the reporting code sets it.
    hook.Proc = instance ? &ReportProgressHint : nullptr;
    hook.Instance = instance;
}

void ReportProgressHint(TTavrinPlugBase* instance, void*, int64_t position, int64_t total) {
    if (!instance) return;
    const char16_t* caption = ProgressHook().Caption;
    const std::string text =
        platform::Utf16ToUtf8(toolkit::gfx::ProgressHintText(caption ? caption : u"", position, total));
    // The hook of another thread may name an instance the user-interface thread destroyed
    // since: only a live one is reached, and it is not destroyed while it sends.
    TPlugModule& m = Module();
    const std::lock_guard report(m.ReportLock);
    {
        std::lock_guard<std::mutex> lock(m.Lock);
        if (!m.Helper ||
            std::find(m.Helper->Instances.begin(), m.Helper->Instances.end(), instance) == m.Helper->Instances.end())
            return;
    }
    instance->HostRequest(QHM_ProgressHint, 0, reinterpret_cast<intptr_t>(text.c_str()));
}

void ReportProgress(int64_t position, int64_t total) {
    const TProgressHook& hook = ProgressHook();
    if (hook.Proc) hook.Proc(hook.Instance, nullptr, position, total);
}

} // namespace quillon::plugin
