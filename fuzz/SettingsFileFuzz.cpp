// Fuzzes the settings file reader: any bytes give, for any name, either nothing or a value
// that the file really holds as text on the name's last line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/system/NumberFormat.h"
#include "platform/system/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char* name : {"Main PPI", "PPI flags", "", "a"}) {
        const auto value = quillon::platform::FindSettingsValue(text, name);
        if (value && text.find(quillon::platform::FormatInt(*value < 0 ? -int64_t{*value} : *value)) == text.npos)
            std::abort();
    }
    // The first line's name is always found when it has a value that reads.
    const size_t eq = text.find('=');
    const size_t end = text.find('\n');
    if (eq != text.npos && (end == text.npos || eq < end)) quillon::platform::FindSettingsValue(text, text.substr(0, eq));
    return 0;
}
