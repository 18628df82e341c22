// Fuzzes the CSV reader and the device import built on it: any bytes give rows or an error
// naming a line, and an imported state is one the setup format can express exactly.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/Csv.h"
#include "host/DeviceImport.h"
#include "host/SetupFile.h"

using namespace quillon::host;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TCsvResult csv = ParseCsv(text);
    if (!csv.Error.empty() && (!csv.Rows.empty() || csv.Error.rfind("line ", 0) != 0)) std::abort();
    size_t line = 0;
    for (const TCsvRow& row : csv.Rows) {
        if (row.Line <= line || row.Fields.empty()) std::abort(); // rows start on later and later lines
        line = row.Line;
    }

    const TDeviceImportResult imported = ImportDevice(text);
    if (!imported.Error.empty()) return 0;
    int assigned = 0;
    for (const auto& ctrl : imported.State.Ctrls) {
        assigned += !ctrl.IsUnassigned();
        if (ctrl.ShortName.size() > ShortNameLimit) std::abort();
    }
    if (assigned != imported.Imported) std::abort();
    const TSetupResult again = ParseSetup(FormatState(imported.State));
    if (!again.State || *again.State != imported.State) std::abort();
    return 0;
}
