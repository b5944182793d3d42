// The main window's schedule opened from and saved to any bytes, offscreen. The bytes are written
// as a file and opened in one window kept for every input; its table then holds rows 1..20, columns
// 1..24 exactly as the reader splits the bytes. The window saves it to a second file, and that
// file opened into a fresh table gives the window's cells back, columns 1..4 with the writer's
// stand-ins for ";", CR, LF, Ctrl+Z and NUL and date columns as their digits. Neither operation
// shows a message itself: errors are thrown to the handler that called them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "core/Errors.h"
#include "core/ScheduleFile.h"
#include "core/ScheduleTable.h"
#include "fileio/FileStore.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Seams.h"
#include "window/ScheduleWindow.h"

namespace {

constexpr int kComparedColumns = 24;  // column 25 is never loaded

[[noreturn]] void Fail(const char* what) { fuzzing::Fail("fuzz_window_file", what); }

struct Offscreen {
    QApplication* app = nullptr;
    QTemporaryDir* folder = nullptr;
    ScheduleWindow* window = nullptr;
    QString opened;
    QString saved;
    QString shown;  // a message the window showed by itself
};

// Kept until the process ends: one application and one window serve every input.
Offscreen& State() {
    static Offscreen state;
    return state;
}

void WriteInput(const QString& path, const std::uint8_t* data, std::size_t size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size)) {
        Fail("could not write the input file");
    }
}

}  // namespace

// Fontconfig keeps a cache for the life of the process, found by LeakSanitizer at the end.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The window needs a platform plugin, never a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Offscreen& state = State();
    state.app = new QApplication(*argc, *argv);
    state.folder = new QTemporaryDir;
    if (!state.folder->isValid()) {
        Fail("no temporary folder");
    }
    state.opened = state.folder->filePath(QStringLiteral("opened.grf"));
    state.saved = state.folder->filePath(QStringLiteral("saved.grf"));
    platform::Seams& seams = platform::CurrentSeams();
    seams.pause = [](int) {};
    seams.showError = [](QWidget*, const QString& message) { State().shown = message; };
    // No question may wait for an answer: the file only this run writes is never read again.
    seams.offerReload = [](QWidget*, const QString&, const QString&) { return false; };
    state.window = new ScheduleWindow;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Offscreen& state = State();
    ScheduleWindow& window = *state.window;
    WriteInput(state.opened, data, size);

    bool read = true;
    try {
        window.Document().Open(state.opened, document::OpenMode::Edit);
    } catch (const core::Error&) {
        // Unreadable, or the overlap check stopped at a bad deputy list after the rows loaded.
        try {
            (void)fileio::ReadScheduleFile(state.opened);
        } catch (const core::Error&) {
            read = false;
        }
    }
    const core::ScheduleTable& held = window.Document().Table();
    if (read) {
        core::ScheduleTable expected;
        core::LoadSchedule(expected,
                           core::SplitScheduleLines(std::string_view(reinterpret_cast<const char*>(data), size)));
        for (int row = 1; row <= core::kEmployeeRows; ++row) {
            for (int column = 1; column <= kComparedColumns; ++column) {
                if (held.Cell(column, row) != expected.Cell(column, row)) {
                    fuzzing::FailAt("fuzz_window_file", "the window does not hold the file's field", column, row);
                }
            }
        }
    }

    try {
        window.Document().SaveAs(state.saved);
    } catch (const core::Error& e) {
        Fail(e.what());
    }
    core::ScheduleTable reopened;
    try {
        core::LoadSchedule(reopened, fileio::ReadScheduleFile(state.saved));
    } catch (const core::Error& e) {
        Fail(e.what());
    }
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        for (int column = 1; column <= kComparedColumns; ++column) {
            if (reopened.Cell(column, row) != fuzzing::AfterSaving(column, held.Cell(column, row))) {
                fuzzing::FailAt("fuzz_window_file", "the saved file does not give the window's cell back", column, row);
            }
        }
    }
    if (!state.shown.isEmpty()) {
        Fail(state.shown.toLocal8Bit().constData());
    }

    QCoreApplication::processEvents();
    return 0;
}
