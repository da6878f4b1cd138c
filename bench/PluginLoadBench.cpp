// Loading the plug-in as the host does (load step, shared instances, unload), and loading a module
// that holds only the freight-platform contracts, whose load step registers every freight type and
// the four port types. The last lines give the registration's own time and its share of the load.
#include "MedianReporter.h"
#include "host/loader/PluginLibrary.h"
#include <cstdio>
#include <dlfcn.h>

namespace {
void BM_PluginLoad(benchmark::State& state) {
    for (auto _ : state) {
        PluginLibrary plugin(KARVO_PLUGIN_PATH);
        plugin.Unload();
    }
}

void BM_FreightRegistration(benchmark::State& state) {
    for (auto _ : state) {
        void* module = dlopen(FREIGHT_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            state.SkipWithError(dlerror());
            return;
        }
        dlclose(module);
        // A module that stays loaded would register only in the first round.
        if (void* still = dlopen(FREIGHT_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD)) {
            dlclose(still);
            state.SkipWithError("the module stays loaded after dlclose");
            return;
        }
    }
}

BENCHMARK(BM_PluginLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FreightRegistration)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double load = reporter.medians["BM_PluginLoad"], reg = reporter.medians["BM_FreightRegistration"];
    std::printf("freight-platform registration: %.3f ms\n", reg);
    if (load > 0) std::printf("ratio registration/plug-in load: %.2f\n", reg / load);
    return 0;
}
