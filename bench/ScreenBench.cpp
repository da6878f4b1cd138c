// The freight list over 100,000 bills on the web screen, as a person uses it: an input (a click on
// a row, a page down, a click on a title) applied on the forms' thread until the state the page
// fetches is published, and the bytes of that update. Opening the list is set against its query
// alone, reading every row, in the same run.
#include "MedianReporter.h"
#include "db/Database.h"
#include "db/Query.h"
#include "host/app/DemoBills.h"
#include "host/app/FreightScreen.h"
#include "host/app/HostDatabase.h"
#include "host/app/HostFreightForm.h"
#include "host/app/PluginPath.h"
#include "host/database/DemoDatabase.h"
#include "host/loader/PluginLibrary.h"
#include "vcl/ModuleApplication.h"
#include "web/InputDispatch.h"
#include "web/StateBoard.h"
#include "web/WebScreenDriver.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

namespace {
constexpr int kBills = 100000;
std::string databasePath;
std::unique_ptr<TApplication> app;
std::unique_ptr<TDatabase> db;
std::unique_ptr<TStateBoard> board;
std::unique_ptr<TWebScreenDriver> driver;
std::unique_ptr<PluginLibrary> plugin;
TF_Fretes_CTRC* form = nullptr;
uint64_t seen = 0;
size_t lastUpdateBytes = 0, clickUpdateBytes = 0;

// One input through the page's path, then the update the page would fetch.
void InputToState(const nlohmann::json& input) {
    const std::string refused = ApplyPageInput(input);
    if (!refused.empty()) throw std::runtime_error(refused);
    driver->Publish();
    const std::string state = board->WaitForState(seen, std::chrono::milliseconds(0));
    seen = nlohmann::json::parse(state)["version"];
    lastUpdateBytes = state.size();
}

nlohmann::json Input(const char* action) {
    return {{"action", action}, {"form", form->Name()}, {"control", "DBGrid1"}};
}

void BM_ClickRow(benchmark::State& state) {
    int row = 0;
    for (auto _ : state) {
        nlohmann::json input = Input("row");
        input["row"] = (row += 7919) % kBills; // rows far apart, mostly out of view
        input["column"] = -1;
        InputToState(input);
    }
    state.counters["update_bytes"] = static_cast<double>(clickUpdateBytes = lastUpdateBytes);
}

void BM_PageDown(benchmark::State& state) {
    InputToState(Input("focus"));
    for (auto _ : state) {
        if (form->Q_Fretes->RecNo() > kBills - 100) form->Q_Fretes->First();
        InputToState({{"action", "key"}, {"form", form->Name()}, {"key", "PageDown"}});
    }
    state.counters["update_bytes"] = static_cast<double>(lastUpdateBytes);
}

void BM_TitleClick(benchmark::State& state) {
    for (auto _ : state) {
        nlohmann::json input = Input("title");
        input["column"] = 1;
        InputToState(input);
    }
}

void BM_OpenList(benchmark::State& state) {
    for (auto _ : state) {
        form->RefreshFreightList();
        InputToState(Input("focus"));
    }
}

// The list's query alone, every field of every row read.
void BM_ListQuery(benchmark::State& state) {
    TQuery& q = *form->Q_Fretes;
    for (auto _ : state) {
        q.Close();
        q.Open();
        size_t chars = 0;
        for (; !q.Eof(); q.Next())
            for (TField* f : q.Fields())
                chars += f->AsString().size();
        benchmark::DoNotOptimize(chars);
    }
    q.First();
}

BENCHMARK(BM_ClickRow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PageDown)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TitleClick)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenList)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ListQuery)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    char folder[] = "/tmp/bench_screen-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    databasePath = std::string(folder) + "/bills.db";
    hostdb::CreateDemoDatabase(databasePath, hostdb::HostDbSettings{}, false);
    GrowDemoBills(databasePath, kBills);
    app = std::make_unique<TApplication>();
    Application = app.get();
    board = std::make_unique<TStateBoard>();
    driver = std::make_unique<TWebScreenDriver>(*board);
    db = OpenHostDatabase(databasePath);
    // The screen as karvo-host serve lays it out: its columns, labels and print buttons.
    plugin = std::make_unique<PluginLibrary>(PluginPath());
    form = CreateFreightScreen(app.get(), *plugin, db->DatabaseName());
    form->Show();
    driver->Publish();

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double click = reporter.medians["BM_ClickRow"], page = reporter.medians["BM_PageDown"];
    const double title = reporter.medians["BM_TitleClick"];
    const double open = reporter.medians["BM_OpenList"], query = reporter.medians["BM_ListQuery"];
    std::printf(
        "screen input→state (100k rows): %.2f ms (click a row), %.2f ms (page down), %.2f ms (title)\n",
        click, page, title);
    std::printf("screen update bytes: %zu (click a row)\n", clickUpdateBytes);
    if (open > 0 && query > 0)
        std::printf(
            "opening the list: %.1f ms, its query alone %.1f ms (+%.1f ms); ratio screen/query: %.2f\n", open,
            query, open - query, open / query);

    form = nullptr;
    app.reset();
    plugin.reset();
    driver.reset();
    db.reset();
    Application = nullptr;
    std::filesystem::remove_all(folder);
    return 0;
}
