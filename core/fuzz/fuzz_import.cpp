// Arbitrary bytes as a settings file, imported over a record that holds a few values; then
// generate and export. Whatever the import accepted must survive its own export being imported
// again, and undo must give back the record before it exactly, redo the one after it. A refused
// import leaves the record as it was.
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
    store.apply(Rule::selectMotorType, "stepper");
    store.writeText(Field::polePairs, "50");
    const std::string before = exportSettings(store.settings());

    const ImportOutcome outcome = store.importText(text);
    const std::string sketch = generateSketch(store.settings());
    const std::string exported = exportSettings(store.settings());
    if (sketch.empty() || exported.empty()) std::abort();
    if (outcome.status != ImportStatus::Imported) {
        if (exported != before) std::abort();
        return 0;
    }
    SettingsStore again;
    if (again.importText(exported).status != ImportStatus::Imported) std::abort();
    if (exportSettings(again.settings()) != exported) std::abort();
    if (generateSketch(again.settings()) != sketch) std::abort();

    if (outcome.changes.empty()) return 0;  // no step: undo would take the one before
    store.undo();
    if (exportSettings(store.settings()) != before) std::abort();
    store.redo();
    if (exportSettings(store.settings()) != exported) std::abort();
    return 0;
}
