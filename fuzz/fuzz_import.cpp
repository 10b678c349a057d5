// Arbitrary bytes as a settings file: import into a default record, then generate and export.
// Whatever the import accepted must also survive its own export being imported again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "motoquill/settings_file.hpp"
#include "motoquill/sketch.hpp"
#include "motoquill/store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace motoquill;
    const std::string text = decodeUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    SettingsStore store;
    const ImportOutcome outcome = store.importText(text);
    const std::string sketch = generateSketch(store.settings());
    const std::string exported = exportSettings(store.settings());
    if (sketch.empty() || exported.empty()) std::abort();
    if (outcome.status == ImportStatus::Imported) {
        SettingsStore again;
        if (again.importText(exported).status != ImportStatus::Imported) std::abort();
        if (exportSettings(again.settings()) != exported) std::abort();
        if (generateSketch(again.settings()) != sketch) std::abort();
    }
    return 0;
}
