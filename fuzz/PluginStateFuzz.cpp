// Any bytes handed to an instance as its state chunk, through the operation table: the
// load must end cleanly, and the instance must then save a chunk that loads back to the
// same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "host/HostObject.h"
#include "host/MemoryStream.h"
#include "plugin/PlugHelper.h"
#include "plugin/TestPlug.h"

namespace {

using namespace quillon;

struct TWorld {
    host::THost Host{QUILLON_FUZZ_DATA_ROOT};
    QPlugInstance* Plug = nullptr;
    TWorld() {
        plugin::ModuleLoad();
        Host.SetRecording(false);
        plugin::TTavrinPlug* plug = plugin::NewPlugInstance(Host.Object(), 1);
        if (!plug) std::abort();
        Plug = plug->Head();
    }
};

std::vector<uint8_t> Save(QPlugInstance* p) {
    host::TMemoryStream out;
    p->Vtbl->SaveRestoreState(p, out.Object(), 1);
    return out.Data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TWorld world;
    host::TMemoryStream in(std::vector<uint8_t>(data, data + size));
    world.Plug->Vtbl->SaveRestoreState(world.Plug, in.Object(), 0);
    const std::vector<uint8_t> saved = Save(world.Plug);
    host::TMemoryStream again(saved);
    world.Plug->Vtbl->SaveRestoreState(world.Plug, again.Object(), 0);
    if (Save(world.Plug) != saved) std::abort();
    return 0;
}
