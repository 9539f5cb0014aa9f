// Start-up of the operator window. Building the whole window (every
// control, the pictures decoded from the embedded resources, the menu and
// the timer) is measured against its baseline in the same run: decoding the
// window's pictures alone. The resident memory the window adds is reported
// as a counter.

#include "PictureCache.h"
#include "Unit1.h"

#include "CameraCatalogue.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <set>
#include <vector>

namespace {

// Resident memory of the process, in bytes.
double ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0;
}

std::vector<QString> WindowPictures()
{
    std::set<QString> paths { QStringLiteral(":/assets/plan.jpg"), QStringLiteral(":/assets/preview.jpg") };
    for (const TCameraMarker& row : CameraCatalogue())
        paths.insert(
            QStringLiteral(":/assets/") + QString::fromLatin1(row.Icon.data(), qsizetype(row.Icon.size())));
    return { paths.begin(), paths.end() };
}

void BM_WindowResidentMemory(benchmark::State& state)
{
    double added = 0;
    for (auto _ : state) {
        const double before = ResidentBytes();
        auto form = std::make_unique<TForm1>();
        form->resize(1100, 800);
        form->show();
        QApplication::processEvents();
        added = ResidentBytes() - before;
        form.reset();
        QApplication::processEvents();
    }
    state.counters["resident_kib"] = added / 1024.0;
}
// Registered first, so that it sees the first window of the process.
BENCHMARK(BM_WindowResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

void BM_DecodeWindowPictures(benchmark::State& state)
{
    const auto paths = WindowPictures();
    for (auto _ : state) {
        std::vector<std::shared_ptr<const TGraphic>> held;
        for (const QString& path : paths)
            held.push_back(LoadPicture(path));
        benchmark::DoNotOptimize(held.data());
    }
    state.counters["pictures"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_DecodeWindowPictures)->Unit(benchmark::kMillisecond);

void BM_BuildWindow(benchmark::State& state)
{
    for (auto _ : state) {
        TForm1 form;
        benchmark::DoNotOptimize(&form);
    }
}
BENCHMARK(BM_BuildWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
