/*
 * Writes schedule files as code page 1251 bytes, moves bars and types dates in a document through
 * its own calls, and runs the work of two child processes. Periods are numbered from 1 here, while
 * a row's selection counts from 0, so the helpers convert between them. The child processes report
 * by a line on standard output that begins with ready, skip, error or opened. A skip or an error
 * still returns 0, so a caller has to read that line.
 */
#include "tests/document/DocumentTestSupport.h"

#include <cstdio>
#include <iostream>
#include <optional>

#include <sys/mount.h>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>

#include "core/TypedDate.h"
#include "document/ScheduleDocument.h"
#include "fileio/TextCodec.h"
#include "tests/fileio/FileTestSupport.h"

namespace documenttest {

std::string ScheduleBytes(const std::vector<std::string>& utf8Lines) {
    std::string bytes;
    for (const std::string& line : utf8Lines) {
        // The last line gets its line end too, and an empty list gives an empty file.
        bytes += Cp1251(line) + "\r\n";
    }
    return bytes;
}

void MoveBar(document::ScheduleDocument& document, int row, int left) {
    // A period must be selected already, as PressBar does for DragBar: with a selection of -1 this
    // would ask for period 0.
    const int index = document.Row(row).selected;
    document.DragBar(row, left, document.Plan().PeriodOf(row, index + 1).ShownStart());
}

void DragBar(document::ScheduleDocument& document, int row, int period, int left) {
    document.PressBar(row, period);
    MoveBar(document, row, left);
    document.ReleaseBar();
}

void TypeStart(document::ScheduleDocument& document, int row, int period, const std::string& typed) {
    document.SelectPeriod(row, period - 1);
    // The end is passed just as the plan shows it, so the typed start is the only new date.
    document.TypeDate(row, core::DateField::Start, typed, document.Plan().PeriodOf(row, period).ShownEnd());
}

int Total(const document::ScheduleDocument& document, int row) {
    int total = 0;
    for (int period = 1; period <= core::kPeriods; ++period) {
        // A period whose start lies after its end holds 0 days and adds nothing.
        total += document.Plan().PeriodOf(row, period).HeldDays();
    }
    return total;
}

int HoldSchedule(const QString& path) {
    document::ScheduleDocument document;
    document.Open(path, document::OpenMode::Edit);
    // std::endl flushes, so a parent reading through a pipe gets the line before this process
    // blocks on its input.
    std::cout << "ready " << (document.HoldsLock() ? "locked" : "unlocked") << std::endl;
    // Held until told to go (the end of its input), or killed.
    while (std::getchar() != EOF) {
    }
    return 0;
}

int OpenInReadOnlyFolder(const QString& folder) {
    // Still one thread: a mount namespace of its own can be entered.
    if (const std::string why = fileiotest::EnterPrivateMounts(); !why.empty()) {
        std::cout << "skip " << why << std::endl;
        return 0;
    }
    if (const std::string why = fileiotest::MountTmpfs(folder, "size=64k"); !why.empty()) {
        std::cout << "skip " << why << std::endl;
        return 0;
    }
    const QString path = folder + "/plan.grf";
    // Written before the remount, since the folder takes no file afterwards.
    WriteBytes(path, ScheduleBytes({ScheduleLine("1", "", "Иванов", {{"01032008", "10032008"}})}));
    // A remount sets the flags anew, so those that should hold are named along with MS_RDONLY.
    if (mount(nullptr, QFile::encodeName(folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
              nullptr) != 0) {
        std::cout << "skip remount read-only failed" << std::endl;
        return 0;
    }
    // QCoreApplication keeps references to argc and argv, so both are locals that outlive it.
    int argc = 1;
    char name[] = "document_tests";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    document::ScheduleDocument document;
    try {
        document.Open(path, document::OpenMode::Edit);
    } catch (const std::exception& error) {
        std::cout << "error " << error.what() << std::endl;
        return 0;
    }
    document::ScheduleDocument other;
    // Asked while the first document is still open, so a holder can be found.
    const bool otherSeesHolder = other.OtherHolder(path).has_value();
    // The flags print as 0 or 1, and the name goes out as the table's own bytes, not as UTF-8.
    std::cout << "opened lock=" << document.HoldsLock() << " read-only=" << document.IsReadOnly()
              << " modified=" << document.IsModified() << " other-sees-holder=" << otherSeesHolder
              << " name=" << document.Table().Cell(3, 1) << std::endl;
    return 0;
}

}  // namespace documenttest
