// The benchmarks of the window framework and the toolkit run on the headless backend, which
// the program installs before any benchmark runs, as every program installs its own.
#include "platform/headless/HeadlessBackend.h"
#include "platform/window/Backend.h"

namespace {

[[maybe_unused]] const bool Installed = [] {
    quillon::platform::SetBackend(&quillon::platform::Headless());
    return true;
}();

} // namespace
