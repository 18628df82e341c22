#include "plugin/TavrinPlug.h"

#include <cstddef>
#include <type_traits>

namespace quillon::plugin {

TTavrinPlug::TTavrinPlug(int64_t tag, const QPlugVTable& table) {
    FObject.Head.Vtbl = &table;
    FObject.Head.Tag = tag;
    FObject.Head.Info = nullptr;
    FObject.Head.EditorHandle = 0;
    FObject.Owner = this;
    // The head is the object's first part, so a pointer to it is a pointer to the object.
    static_assert(std::is_standard_layout_v<TObject> && offsetof(TObject, Head) == 0);
}

TTavrinPlug& TTavrinPlug::Of(QPlugInstance* head) {
    return *reinterpret_cast<TObject*>(head)->Owner;
}

void TTavrinPlug::DestroyInstance() {
    delete this;
}

} // namespace quillon::plugin
