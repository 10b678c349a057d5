// Generation and the settings file against the floor of copying a sketch-sized string.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>

#include "motoquill/settings_file.hpp"
#include "motoquill/sketch.hpp"
#include "motoquill/store.hpp"
#include "record_fixture.hpp"

namespace {

using namespace motoquill;
using testing::workedExample;

// Every text field set, and choices that make the sketch read as many of them as it can.
Settings fullRecord() {
    Settings s;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (kFields[i].kind == FieldKind::Text) s.set(static_cast<Field>(i), "value" + std::to_string(i));
    s.set(Field::sensorDirection, "Direction::CW");
    s.set(Field::motorType, "bldc");
    s.set(Field::pwmDriverType, "3pwm");
    s.set(Field::sensorType, "encoder");
    s.set(Field::currentSenseType, "inline");
    s.set(Field::motionController, "customcontrol");
    s.set(Field::torqueController, "foccurrent");
    s.set(Field::focModulation, "spacevectorpwm");
    s.set(Field::commander, true);
    s.set(Field::monitoring, true);
    s.set(Field::disableDebug, true);
    s.set(Field::skipAlign, true);
    return s;
}

// Registered first: later benchmarks leave the heap fragmented, which slows a fresh
// allocation of this size by an order of magnitude and would flatter the ratio.
// The floor: copying a string as long as the full record's sketch.
void BM_CopyFullSketchBytes(benchmark::State& state) {
    const std::string sketch = generateSketch(fullRecord());
    for (auto _ : state) {
        std::string copy = sketch;
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sketch.size()));
}
BENCHMARK(BM_CopyFullSketchBytes);

void BM_CopyWorkedSketchBytes(benchmark::State& state) {
    const std::string sketch = generateSketch(workedExample());
    for (auto _ : state) {
        std::string copy = sketch;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyWorkedSketchBytes);

void BM_GenerateWorkedExample(benchmark::State& state) {
    const Settings s = workedExample();
    for (auto _ : state) benchmark::DoNotOptimize(generateSketch(s));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * generateSketch(s).size()));
}
BENCHMARK(BM_GenerateWorkedExample);

void BM_GenerateFullRecord(benchmark::State& state) {
    const Settings s = fullRecord();
    for (auto _ : state) benchmark::DoNotOptimize(generateSketch(s));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * generateSketch(s).size()));
}
BENCHMARK(BM_GenerateFullRecord);

void BM_ImportExportFullFile(benchmark::State& state) {
    const std::string file = exportSettings(fullRecord());
    for (auto _ : state) {
        SettingsStore store;
        benchmark::DoNotOptimize(store.importText(file));
        benchmark::DoNotOptimize(exportSettings(store.settings()));
    }
}
BENCHMARK(BM_ImportExportFullFile);

// Import and export of a file with many extra members: time per member stays flat when both
// are linear in the number of members.
void BM_ImportExportManyMembers(benchmark::State& state) {
    std::string file = R"({"motorType":"bldc","driverBoard":"other","sensorType":null)";
    for (int64_t i = 0; i < state.range(0); ++i) file += ",\"extra" + std::to_string(i) + "\":" + std::to_string(i);
    file += "}";
    for (auto _ : state) {
        SettingsStore store;
        benchmark::DoNotOptimize(store.importText(file));
        benchmark::DoNotOptimize(exportSettings(store.settings()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportExportManyMembers)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One keystroke as the page makes it: a text write, then the sketch of the record.
void BM_KeystrokeWorkedExample(benchmark::State& state) {
    SettingsStore store;
    store.importText(exportSettings(workedExample()));
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.writeText(Field::voltageLimit, std::to_string(i++ % 10)));
        benchmark::DoNotOptimize(generateSketch(store.settings()));
    }
}
BENCHMARK(BM_KeystrokeWorkedExample);

}  // namespace

int main(int argc, char** argv) {
    // Keep freed pages in the process: otherwise a free that shrinks the heap makes the next
    // allocation fault pages in, and both the floor and the generator measure the kernel.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 1 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
