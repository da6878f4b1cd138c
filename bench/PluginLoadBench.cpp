// Loading the plug-in as the host does (load step, shared instances, unload), and loading a module
// that holds only the freight-platform contracts, whose load step registers every freight type and
// the four port types; and the cold load, a fresh host process loading the plug-in against one that
// only starts. The last lines give the registration's own time, the warm load and the cold load.
#include "MedianReporter.h"
#include "host/loader/PluginLibrary.h"
#include <cstdio>
#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A fresh process running the probe, with the plug-in's path or without (the baseline).
void RunProbe(benchmark::State& state, bool load) {
    char probe[] = PLUGIN_LOAD_PROBE_PATH, plugin[] = KARVO_PLUGIN_PATH;
    char* argv[] = {probe, load ? plugin : nullptr, nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, probe, nullptr, nullptr, argv, environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the probe failed");
            return;
        }
    }
}
void BM_ColdPluginLoad(benchmark::State& state) {
    RunProbe(state, true);
}
void BM_ColdProcessBaseline(benchmark::State& state) {
    RunProbe(state, false);
}

BENCHMARK(BM_PluginLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FreightRegistration)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ColdPluginLoad)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ColdProcessBaseline)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double load = reporter.medians["BM_PluginLoad"], reg = reporter.medians["BM_FreightRegistration"];
    // The plug-in defers this to the registries' first read; it is no longer part of its load.
    std::printf("freight-platform registration (at the first read): %.3f ms\n", reg);
    const double cold = reporter.medians["BM_ColdPluginLoad"],
                 bare = reporter.medians["BM_ColdProcessBaseline"];
    std::printf("plug-in load, warm: %.3f ms\n", load);
    std::printf("plug-in load in a fresh process: %.3f ms (%.3f ms with the process, %.3f ms without)\n",
                cold - bare, cold, bare);
    return 0;
}
