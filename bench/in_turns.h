#pragma once
// Timing a window beside its floor: both run in turns on this thread, so that a machine busy with
// other programs stretches both alike, and the counters give both in thread CPU time and their
// ratio (x_floor), the median of the turns beside the first (or beside the first of a program,
// timed in fresh processes). A floor commonly reads the window's rows bare (bareRows). Also the
// peak memory of the process while a window works.
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QObject>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <time.h>
#include <vector>

namespace in_turns {
// The windows answer every message with OK, and the offscreen platform's notes on window raising,
// which say nothing about the figures, are not printed.
inline void quietWindows() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    setMsgBoxHandler([](const MsgBoxCall&) { return int(vbOK); });
}

// Every window unloaded, and what they left to be deleted deleted: the next turn starts from none.
inline void unloadAll() {
    forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The rows of a query read bare through the SQLite C API, as a reader that knows its columns reads
// them: a text column's text and length taken (sqlite3_column_text, sqlite3_column_bytes), a number
// column's number, nothing copied or kept. A column is read as the kind of value its first row
// holds, so that no row pays for asking. The texts of `bound` are bound to ?1, ?2, ... in turn.
inline void bareRows(sqlite3* connection, const char* sql, const QList<QByteArray>& bound = {}) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(connection, sql, -1, &st, nullptr);
    for (int i = 0; i < int(bound.size()); ++i)
        sqlite3_bind_text(st, i + 1, bound[i].constData(), int(bound[i].size()), SQLITE_STATIC);
    const int columns = sqlite3_column_count(st);
    std::vector<bool> isNumber;
    size_t bytes = 0;
    double numbers = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (isNumber.empty())
            for (int i = 0; i < columns; ++i) {
                const int type = sqlite3_column_type(st, i);
                isNumber.push_back(type == SQLITE_INTEGER || type == SQLITE_FLOAT);
            }
        for (int i = 0; i < columns; ++i) {
            if (isNumber[size_t(i)]) {
                numbers += sqlite3_column_double(st, i);
            } else {
                benchmark::DoNotOptimize(sqlite3_column_text(st, i));
                bytes += size_t(sqlite3_column_bytes(st, i));
            }
        }
    }
    benchmark::DoNotOptimize(bytes);
    benchmark::DoNotOptimize(numbers);
    sqlite3_finalize(st);
}

// CPU time of this thread, in milliseconds. The windows and their floors run on it alone, so a
// machine busy with other programs stretches the wall clock of both but this far less.
inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// What a floor filled, kept until its time is taken, as a window keeps what it shows: removing it
// is no part of either figure.
inline std::vector<std::unique_ptr<QObject>>& floorLeftovers() {
    static std::vector<std::unique_ptr<QObject>> kept;
    return kept;
}

// Memory freed by one side is gathered up before the other runs, so that neither pays for the
// other's many small frees.
inline void settle() {
    floorLeftovers().clear();
    malloc_trim(0);
}

// The middle of some figures (of an even count, the mean of the two in the middle).
inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The thread CPU times of a window's turns and of its floor's, in milliseconds, in the order run.
struct Turns {
    std::vector<double> windowMs, floorMs;
};

// Runs a window's work and its floor in turns, so that both meet the same load: each iteration
// first prepares (`between`, not timed) and runs the floor (not timed by the benchmark), then runs
// the window's work (timed).
template <class Between, class Floor, class Window>
Turns takeTurns(benchmark::State& state, Between between, Floor floor, Window window) {
    Turns t;
    for (auto _ : state) {
        state.PauseTiming();
        between();
        settle();
        const double f0 = threadCpuMs();
        floor();
        t.floorMs.push_back(threadCpuMs() - f0);
        settle();
        state.ResumeTiming();
        const double w0 = threadCpuMs();
        window();
        t.windowMs.push_back(threadCpuMs() - w0);
    }
    return t;
}

// The counters of the turns: the medians of the window's and the floor's and their ratio.
inline void reportMedians(benchmark::State& state, const Turns& t) {
    if (t.windowMs.empty()) return;
    const double w = median(t.windowMs), f = median(t.floorMs);
    state.counters["window_cpu_ms"] = w;
    state.counters["floor_cpu_ms"] = f;
    state.counters["x_floor"] = w / f;
}

// Takes the turns (takeTurns) and gives their medians beside the first turn's (first_*): the first
// of a session when the caller opened the stores afresh before it, so that the floor and the window
// start cold.
template <class Between, class Floor, class Window>
void inTurns(benchmark::State& state, Between between, Floor floor, Window window) {
    const Turns t = takeTurns(state, between, floor, window);
    if (t.windowMs.empty()) return;
    reportMedians(state, t);
    state.counters["first_cpu_ms"] = t.windowMs.front();
    state.counters["first_floor_cpu_ms"] = t.floorMs.front();
    state.counters["first_x_floor"] = t.windowMs.front() / t.floorMs.front();
}

// --- The first run of a program -----------------------------------------------------------------
// The benchmark library runs a benchmark more than once to find how many turns fill its time and
// reports the last run, in a process long warm: no turn of it is the first of a program. A window's
// first run and its floor's are therefore each timed in a fresh process: this program started again
// with kFreshRunFlag and the run's name, which does that run once and prints its thread CPU time.
inline constexpr char kFreshRunFlag[] = "--fresh-run=";

// The name of the run this process was started for; empty in a process that runs benchmarks.
inline QString freshRunName(int argc, char** argv) {
    const QByteArray flag(kFreshRunFlag);
    for (int i = 1; i < argc; ++i)
        if (const QByteArray arg(argv[i]); arg.startsWith(flag))
            return QString::fromUtf8(arg.mid(flag.size()));
    return {};
}

// In a process started for a run: does `run` once and prints its thread CPU time.
template <class Run> int printFreshRun(Run run) {
    const double t0 = threadCpuMs();
    run();
    std::printf("fresh_cpu_ms=%.3f\n", threadCpuMs() - t0);
    return 0;
}

// The thread CPU time of the run `name` in a fresh process of this program, in milliseconds; NaN
// when the process failed.
inline double freshProcessMs(const QString& name) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral("/proc/self/exe"), {QString::fromLatin1(kFreshRunFlag) + name});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nan("");
    const QByteArray key("fresh_cpu_ms=");
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).toDouble();
    return std::nan("");
}

// The first run of a window (the run `window`) and of its floor (the run `floor`), each in
// `processes` fresh processes started in turns; the counters give the medians (first_cpu_ms,
// first_floor_cpu_ms) and their ratio (first_x_floor). The processes are started for a window once:
// the library's later runs of the benchmark report the same figures.
inline void firstInFreshProcesses(benchmark::State& state, const QString& window, const QString& floor,
                                  int processes = 5) {
    static std::map<QString, std::pair<double, double>> known;
    auto found = known.find(window);
    if (found == known.end()) {
        std::vector<double> windowMs, floorMs;
        for (int i = 0; i < processes; ++i) {
            windowMs.push_back(freshProcessMs(window));
            floorMs.push_back(freshProcessMs(floor));
        }
        const auto failed = [](double ms) { return std::isnan(ms); };
        if (std::any_of(windowMs.begin(), windowMs.end(), failed) ||
            std::any_of(floorMs.begin(), floorMs.end(), failed)) {
            state.SkipWithError("a fresh process did not give its time");
            return;
        }
        found = known.emplace(window, std::pair(median(windowMs), median(floorMs))).first;
    }
    const auto [w, f] = found->second;
    state.counters["first_cpu_ms"] = w;
    state.counters["first_floor_cpu_ms"] = f;
    state.counters["first_x_floor"] = w / f;
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in MB of 1,000,000 bytes; 0 where there is none.
// The file gives KiB (its "kB").
inline double statusMB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() * 1024 / 1e6;
    return 0;
}

// Makes the process's peak resident memory (VmHWM) start again from what is resident now.
inline void resetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}
} // namespace in_turns
