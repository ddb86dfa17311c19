// How long a window of 40 buttons takes to open: the buttons created with the program's standard
// look, the window shown and every face painted.
#include "controls/chameleonButton.h"

#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

static void FortyButtonsOpen(benchmark::State& state) {
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(440, 340);
        for (int i = 0; i < 40; ++i)
            NewButton(window.get(), QStringLiteral("Command%1").arg(i), QStringLiteral("Button %1").arg(i),
                      (i % 4) * 1650, (i / 4) * 330 + 15, 1575, 300);
        window->show();
        window->repaint();
        benchmark::DoNotOptimize(window->grab());
    }
}
BENCHMARK(FortyButtonsOpen)->Unit(benchmark::kMillisecond);
