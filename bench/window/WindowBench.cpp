// The main window on the heaviest schedule (20 rows, 10 periods each with both dates, every row
// naming all 20 rows as deputies), offscreen. Budgets (median): one whole mouse move of a drag
// through the window 200 us, loading the file into the window (without the pause) 5 ms.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include "bench/common/WorstSchedule.h"
#include "core/ScheduleFile.h"
#include "core/ScheduleTable.h"
#include "platform/Seams.h"
#include "window/ScheduleWindow.h"

namespace {

constexpr int kRepetitions = 15;
constexpr double kMinSeconds = 0.2;
constexpr int kDraggedRow = 10;
constexpr int kDraggedPeriod = 5;
constexpr int kPointerY = 10;

std::string WorstScheduleFile(int shift) { return core::SaveSchedule(bench::WorstSchedule(shift)); }

// A shown, active main window and the worst schedule on disk.
class Bench {
public:
    Bench() {
        platform::CurrentSeams().pause = [](int) {};
        for (int shift = 0; shift < 2; ++shift) {
            paths_[shift] = dir_.filePath(QStringLiteral("worst%1.grf").arg(shift));
            QFile file(paths_[shift]);
            const std::string bytes = WorstScheduleFile(shift);
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
                std::fputs("cannot write the schedule\n", stderr);
            }
        }
        form_.show();
        form_.activateWindow();
        if (!QTest::qWaitForWindowActive(&form_)) {
            std::fputs("the window did not become active\n", stderr);
        }
    }
    ScheduleWindow& Form() { return form_; }
    // Two schedules of the same weight whose every period differs.
    const QString& Path(int which) const { return paths_[which]; }

private:
    QTemporaryDir dir_;
    std::array<QString, 2> paths_;
    ScheduleWindow form_;
};

// Made on first use, inside main's application; gone before the application is.
std::unique_ptr<Bench>& BenchWindow() {
    static std::unique_ptr<Bench> bench;
    return bench;
}

Bench& Window() {
    if (!BenchWindow()) {
        BenchWindow() = std::make_unique<Bench>();
    }
    return *BenchWindow();
}

// Opens a schedule as the window does once a file is chosen: the rows and the overlap check.
void Open(ScheduleWindow& form, const QString& path) { form.Document().Open(path, document::OpenMode::Edit); }

QWidget* DraggedBar(ScheduleWindow& form) {
    return form.findChild<QWidget*>(QStringLiteral("Panel%1").arg(11 * kDraggedRow - 10 + kDraggedPeriod));
}

// Sweeps the pointer across the timeline and back, one move event per iteration, the left
// button held: every event moves the bar and runs the whole chain.
void DragAcrossTheTimeline(benchmark::State& state, bool repaint) {
    ScheduleWindow& form = Window().Form();
    Open(form, Window().Path(0));
    QWidget* bar = DraggedBar(form);
    int moves = 0;
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(0, kPointerY));
    int pointer = bar->x();
    int step = 3;
    for (auto _ : state) {
        pointer += step;
        if (pointer > 720 || pointer < 6) {
            step = -step;
            pointer += 2 * step;
        }
        const QPointF local(pointer - bar->x(), kPointerY);
        QMouseEvent move(QEvent::MouseMove, local, bar->mapToGlobal(local), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        const int before = bar->x();
        QCoreApplication::sendEvent(bar, &move);
        moves += bar->x() != before ? 1 : 0;
        if (repaint) {
            QCoreApplication::processEvents();
        }
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(pointer - bar->x(), kPointerY));
    if (moves < state.iterations() / 2) {
        state.SkipWithError("the bar did not follow the pointer");
    }
}

void BM_WindowMoveEvent(benchmark::State& state) { DragAcrossTheTimeline(state, false); }
void BM_WindowMoveEventAndRepaint(benchmark::State& state) { DragAcrossTheTimeline(state, true); }

void BM_WindowLoadSchedule(benchmark::State& state) {
    ScheduleWindow& form = Window().Form();
    int which = 0;
    for (auto _ : state) {
        which = 1 - which;  // every load changes every entry, bar and date edit
        Open(form, Window().Path(which));
    }
}

BENCHMARK(BM_WindowMoveEvent)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(kMinSeconds)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WindowMoveEventAndRepaint)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(kMinSeconds)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WindowLoadSchedule)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(kMinSeconds)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace

// The application lives on main's stack: a Qt application destroyed among the static objects
// at exit crashes.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    BenchWindow().reset();
    benchmark::Shutdown();
    return 0;
}
