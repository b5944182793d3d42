// Any bytes as a real file on disk, through the program's own file access: written as a work
// file, read back, loaded, saved with the safe save, read and loaded again. The file holds
// exactly the bytes written, the file reader cuts the same lines as the reader in memory (or
// refuses them for a NUL they hold), and the second table holds the first one's cells as a saved
// file carries them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "core/Errors.h"
#include "core/ScheduleFile.h"
#include "core/ScheduleTable.h"
#include "fileio/FileStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

[[noreturn]] void Fail(const char* what) { fuzzing::Fail("fuzz_schedule_file", what); }

// A folder of this run's own under the temporary folder (TMPDIR), removed at exit.
class Folder {
public:
    Folder() {
        QByteArray pattern = QFile::encodeName(QDir::tempPath() + "/vp-fuzz-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) {
            Fail("no temporary folder");
        }
        path_ = QFile::decodeName(pattern);
    }
    ~Folder() { QDir(path_).removeRecursively(); }
    QString File(const char* name) const { return path_ + "/" + name; }

private:
    QString path_;
};

std::string Bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail("a saved file does not open");
    }
    return file.readAll().toStdString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    static const QString input = folder.File("temp.st");
    static const QString output = folder.File("plan.grf");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    fileio::SaveWorkFile(input, bytes);
    if (Bytes(input) != bytes) {
        Fail("the work file does not hold the bytes written");
    }
    const core::ScheduleLines split = core::SplitScheduleLines(bytes);
    // A NUL in the lines read makes the file no schedule: both readers refuse it, and say so.
    bool holdsNul = false;
    for (const std::string& line : split) {
        holdsNul = holdsNul || line.find('\0') != std::string::npos;
    }
    if (holdsNul) {
        for (const auto read : {&fileio::ReadScheduleFile, &fileio::ReadWorkScheduleFile}) {
            try {
                (void)read(input);
                Fail("a file with a NUL in its lines was read");
            } catch (const core::FileError& error) {
                if (std::string_view(error.what()).find("нулевой байт") == std::string_view::npos) {
                    Fail("a file with a NUL in its lines was refused for another reason");
                }
            }
        }
        return 0;
    }
    const core::ScheduleLines lines = fileio::ReadScheduleFile(input);
    if (lines != split) {
        Fail("the file reader and the reader in memory differ");
    }
    if (fileio::ReadWorkScheduleFile(input) != lines) {
        Fail("the work file reader differs");
    }

    core::ScheduleTable first;
    core::LoadSchedule(first, lines);
    const std::string saved = core::SaveSchedule(first);
    fileio::SaveFileSafely(output, saved);
    if (Bytes(output) != saved) {
        Fail("the saved file does not hold the saved text");
    }

    core::ScheduleTable second;
    core::LoadSchedule(second, fileio::ReadScheduleFile(output));
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        for (int column = 1; column <= 24; ++column) {
            if (second.Cell(column, row) != fuzzing::AfterSaving(column, first.Cell(column, row))) {
                fuzzing::FailAt("fuzz_schedule_file", "a cell changed on its way through the files", column, row);
            }
        }
    }
    return 0;
}
