// Times the generation of the whole atlas content from the seed tables: every chart, scalp and
// point picture, the chart files, pick lists and point help, and every point sound; once with
// the threads the machine offers and once with two.
#include "content/generator.h"

#include <QTemporaryDir>
#include <QThreadPool>
#include <benchmark/benchmark.h>

namespace {
void generate(benchmark::State& state, int threads) {
    const int before = QThreadPool::globalInstance()->maxThreadCount();
    if (threads > 0) QThreadPool::globalInstance()->setMaxThreadCount(threads);
    QTemporaryDir dir;
    for (auto _ : state) content::generateAtlas(QStringLiteral(ORVANE_SOURCE_DIR "/programfolder"), dir.path());
    QThreadPool::globalInstance()->setMaxThreadCount(before);
}

void BM_GenerateAtlas(benchmark::State& state) {
    generate(state, 0);
}
void BM_GenerateAtlasTwoThreads(benchmark::State& state) {
    generate(state, 2);
}
} // namespace

BENCHMARK(BM_GenerateAtlas)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_GenerateAtlasTwoThreads)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
