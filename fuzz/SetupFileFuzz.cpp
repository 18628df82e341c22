// Fuzzes the setup file reader: any text gives a state or errors naming lines, and a state
// that was read shows as text that reads back to the same state and the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/SetupFile.h"

using namespace quillon::host;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TSetupResult parsed = ParseSetup(std::string_view(reinterpret_cast<const char*>(data), size));
    if (parsed.State.has_value() == !parsed.Errors.empty()) std::abort();
    for (const std::string& error : parsed.Errors)
        if (error.rfind("line ", 0) != 0 && error != "too many errors; reading stopped") std::abort();
    if (!parsed.State) return 0;

    const std::string text = FormatState(*parsed.State);
    const TSetupResult again = ParseSetup(text);
    if (!again.State || *again.State != *parsed.State) std::abort();
    if (FormatState(*again.State) != text) std::abort();
    return 0;
}
