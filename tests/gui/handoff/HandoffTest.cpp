// The print list, the viewer request file and the start of the viewer, on real files.
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include "core/Errors.h"
#include "core/PrintList.h"
#include "core/ScheduleFile.h"
#include "core/ScheduleTable.h"
#include "core/ShownText.h"
#include "core/ViewerRequestFile.h"
#include "fileio/HandedFile.h"
#include "fileio/StartDirectory.h"
#include "fileio/TextCodec.h"
#include "handoff/Handoff.h"
#include "platform/Seams.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/gui/employees/FileSizeLimit.h"
#include "tests/support/ScopedState.h"

namespace {

// Windows-1251 bytes of the request texts, spelled out.
const std::string kPrintRequestBytes = "temp.fl+\xC3\xF0\xE0\xF4\xE8\xEA \xEE\xF2\xEF\xF3\xF1\xEA\xEE\xE2";
const std::string kHelpRequestBytes = "help.txt+\xCF\xEE\xEC\xEE\xF9\xFC";

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// Puts an executable help.exe into `directory` and gives its full path.
QString PlantViewer(const QString& directory, bool executable = true) {
    QDir().mkpath(directory);
    const QString path = directory + "/help.exe";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n");
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable) {
        permissions |= QFile::ExeOwner;
    }
    file.setPermissions(permissions);
    return path;
}

// The number of the file handed to the viewer, from its command line; -1 when there is none.
int HandedNumber(const QStringList& arguments) {
    if (arguments.size() != 2 || arguments.at(0) != QLatin1String(core::kHandoverOption)) {
        return -1;
    }
    bool ok = false;
    const int fd = arguments.at(1).toInt(&ok);
    return ok ? fd : -1;
}

// A start directory that is also the current one, a viewer found through PATH, and a recorded start.
class Handoff : public ::testing::Test {
protected:
    struct Start {
        QString program;
        QStringList arguments;
        QString directory;
    };

    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        start_ = root_.path() + "/start";
        ASSERT_TRUE(QDir().mkpath(start_));
        previousDirectory_ = QDir::currentPath();
        QDir::setCurrent(start_);
        previousPath_ = qgetenv("PATH");
        viewer_ = PlantViewer(root_.path() + "/bin");
        qputenv("PATH", (root_.path() + "/bin").toLocal8Bit());
        platform::CurrentSeams().startDetached = [this](const QString& program, const QStringList& arguments,
                                                        const QString& directory) {
            starts_.push_back({program, arguments, directory});
            // What the viewer would find on disk the moment it starts, and what it was handed:
            // the viewer inherits the handed file, as this copy of its number stands for.
            listAtStart_ = FileBytes(directory + "/temp.fl");
            requestAtStart_ = FileBytes(directory + "/hlp");
            const int handed = HandedNumber(arguments);
            viewers_.push_back(handed < 0 ? -1 : dup(handed));
            return startSucceeds_;
        };
    }
    // What the viewer of start `index` reads from what it was handed, whenever it gets to it.
    std::string HandedTo(std::size_t index) {
        if (index >= viewers_.size() || viewers_[index] < 0) {
            return "<nothing handed>";
        }
        return fileio::HandedFile::Read(std::exchange(viewers_[index], -1), std::size_t{1} << 30, "handed");
    }
    void TearDown() override {
        for (const int fd : viewers_) {
            if (fd >= 0) {
                close(fd);
            }
        }
        platform::ResetSeams();
        qputenv("PATH", previousPath_);
        QDir::setCurrent(previousDirectory_);
    }

    QTemporaryDir root_;
    QString start_;
    QString viewer_;
    QString previousDirectory_;
    QByteArray previousPath_;
    bool startSucceeds_ = true;
    std::vector<Start> starts_;
    std::vector<int> viewers_;  // each started viewer's handed file, as it inherited it
    std::string listAtStart_;
    std::string requestAtStart_;
    core::ScheduleTable table_;
};

TEST_F(Handoff, PrintingAnEmptyTableListsTwentyOneEmptyLinesAndAsksForPrint) {
    handoff::PrintSchedule(table_, fileio::StartDirectory(start_));
    EXPECT_EQ(FileBytes(start_ + "/temp.fl"), Lines(std::vector<std::string>(21, ";;")));
    EXPECT_EQ(FileBytes(start_ + "/hlp"), kPrintRequestBytes + "\r\n1\r\n");
    ASSERT_EQ(starts_.size(), 1u);
    EXPECT_EQ(starts_[0].program, viewer_);
    EXPECT_EQ(starts_[0].directory, start_);
    EXPECT_EQ(listAtStart_, Lines(std::vector<std::string>(21, ";;"))) << "the list is complete before the start";
    EXPECT_EQ(requestAtStart_, kPrintRequestBytes + "\r\n1\r\n") << "the request is complete before the start";
    // The viewer's own copy: the same request, then the schedule of this print.
    EXPECT_EQ(HandedTo(0), kPrintRequestBytes + "\r\n1\r\n" + core::SaveSchedule(table_));
    EXPECT_FALSE(QFile::exists(start_ + "/temp.gf")) << "the whole schedule is no longer left in the folder";
}

TEST_F(Handoff, PrintingAFilledTableWritesNumbersNamesAndTheDatesThatAreThere) {
    table_.SetCell(core::kNumberColumn, 1, "1");
    table_.SetCell(core::kNameColumn, 1, Cp1251("Иванов И.И."));
    table_.SetCell(core::kDeputiesColumn, 1, "2 3");  // never printed
    table_.SetCell(core::kCarriedColumn, 1, "carried");
    table_.SetCell(core::StartColumn(1), 1, "01022008");
    table_.SetCell(core::EndColumn(1), 1, "14022008");
    table_.SetCell(core::StartColumn(4), 1, "01092008");
    table_.SetCell(core::EndColumn(4), 1, "10092008");
    // A start without an end; the later dates move up.
    table_.SetCell(core::kNumberColumn, 2, "2");
    table_.SetCell(core::StartColumn(2), 2, "05052008");
    table_.SetCell(core::EndColumn(3), 2, "07072008");
    // Dates that are not exactly eight digits print as empty items.
    table_.SetCell(core::kNumberColumn, 3, "3");
    table_.SetCell(core::kNameColumn, 3, "N");
    table_.SetCell(core::StartColumn(1), 3, "1.3.2008");
    table_.SetCell(core::EndColumn(1), 3, "01.03.2008");
    // Names pass unchanged, a ";" included; column 25 is read too.
    table_.SetCell(core::kNameColumn, 4, "a;b");
    table_.SetCell(core::kLastColumn, 4, "31122008");
    table_.SetCell(core::kNumberColumn, 21, "21");
    handoff::PrintSchedule(table_, fileio::StartDirectory(start_));

    // The viewer is handed the whole schedule: the file text of the table, deputies and the
    // start without its end included.
    const std::string handed = HandedTo(0);
    const core::Handover handover = core::SplitHandover(handed);
    EXPECT_EQ(handover.request, kPrintRequestBytes + "\r\n1\r\n");
    EXPECT_EQ(handover.schedule, core::SaveSchedule(table_));
    core::ScheduleTable readBack;
    core::LoadSchedule(readBack, core::SplitScheduleLines(handover.schedule));
    EXPECT_EQ(readBack.Cell(core::StartColumn(2), 2), "05052008");
    EXPECT_EQ(readBack.Cell(core::EndColumn(2), 2), "");
    EXPECT_EQ(readBack.Cell(core::EndColumn(3), 2), "07072008");
    EXPECT_EQ(readBack.Cell(core::kDeputiesColumn, 1), "2 3");

    std::vector<std::string> expected(21, ";;");
    expected[0] = "1;" + Cp1251("Иванов И.И.") + ";01/02/2008;14/02/2008;01/09/2008;10/09/2008;";
    expected[1] = "2;;05/05/2008;07/07/2008;";
    expected[2] = "3;N;;01/03/2008;";
    expected[3] = ";a;b;31/12/2008;";
    expected[20] = "21;;";
    EXPECT_EQ(FileBytes(start_ + "/temp.fl"), Lines(expected));
}

TEST_F(Handoff, ALineOfThreeSemicolonsIsLeftOut) {
    table_.SetCell(core::StartColumn(1), 1, "123");  // empty number and name, one date of no eight digits
    table_.SetCell(core::kNumberColumn, 2, ";");     // a lone ";" as the number
    table_.SetCell(core::kNameColumn, 3, ";");       // a lone ";" as the name
    table_.SetCell(core::StartColumn(1), 4, "01012008");
    table_.SetCell(core::StartColumn(1), 5, "1");  // two empty items: kept
    table_.SetCell(core::EndColumn(1), 5, "2");
    handoff::PrintSchedule(table_, fileio::StartDirectory(start_));

    std::vector<std::string> expected{";;01/01/2008;", ";;;;"};
    expected.insert(expected.end(), 16, ";;");
    EXPECT_EQ(FileBytes(start_ + "/temp.fl"), Lines(expected));
}

TEST_F(Handoff, HelpWritesOnlyTheRequestFile) {
    handoff::ShowHelp(fileio::StartDirectory(start_));
    EXPECT_EQ(FileBytes(start_ + "/hlp"), kHelpRequestBytes + "\r\n0\r\n");
    EXPECT_EQ(QDir(start_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"hlp"});
    ASSERT_EQ(starts_.size(), 1u);
    EXPECT_EQ(starts_[0].program, viewer_);
    EXPECT_EQ(starts_[0].directory, start_);
    EXPECT_EQ(HandedTo(0), kHelpRequestBytes + "\r\n0\r\n");
}

TEST_F(Handoff, TheRequestFileGoesToTheCurrentDirectoryAndTheViewerStartsInTheStartDirectory) {
    const QString elsewhere = root_.path() + "/elsewhere";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    QDir::setCurrent(elsewhere);
    handoff::PrintSchedule(table_, fileio::StartDirectory(start_));
    EXPECT_TRUE(QFile::exists(start_ + "/temp.fl"));
    EXPECT_FALSE(QFile::exists(start_ + "/hlp"));
    EXPECT_EQ(FileBytes(elsewhere + "/hlp"), kPrintRequestBytes + "\r\n1\r\n");
    EXPECT_FALSE(QFile::exists(elsewhere + "/temp.fl"));
    ASSERT_EQ(starts_.size(), 1u);
    EXPECT_EQ(starts_[0].directory, start_);
}

TEST_F(Handoff, AStartDirectoryLongerThanAnyOldPathLimitStillGetsThePrintList) {
    QString deep = start_;
    while (deep.size() < 600) {
        deep += "/каталог_с_длинным_именем";
    }
    ASSERT_TRUE(QDir().mkpath(deep));
    handoff::PrintSchedule(table_, fileio::StartDirectory(deep));
    EXPECT_EQ(FileBytes(deep + "/temp.fl"), Lines(std::vector<std::string>(21, ";;")));
    ASSERT_EQ(starts_.size(), 1u);
    EXPECT_EQ(starts_[0].directory, deep);
}

TEST_F(Handoff, EveryRequestReplacesBothFiles) {
    table_.SetCell(core::kNumberColumn, 1, "1");
    handoff::PrintSchedule(table_, fileio::StartDirectory(start_));
    handoff::ShowHelp(fileio::StartDirectory(start_));
    EXPECT_EQ(FileBytes(start_ + "/hlp"), kHelpRequestBytes + "\r\n0\r\n");
    table_.SetCell(core::kNumberColumn, 1, "");
    handoff::PrintSchedule(table_, fileio::StartDirectory(start_));
    EXPECT_EQ(FileBytes(start_ + "/temp.fl"), Lines(std::vector<std::string>(21, ";;")));
    EXPECT_EQ(FileBytes(start_ + "/hlp"), kPrintRequestBytes + "\r\n1\r\n");
    EXPECT_EQ(starts_.size(), 3u);
}

TEST_F(Handoff, APrintListThatCannotBeSavedStopsBeforeTheRequest) {
    ASSERT_TRUE(QDir(start_).mkdir("temp.fl"));
    try {
        handoff::PrintSchedule(table_, fileio::StartDirectory(start_));
        FAIL() << "no error";
    } catch (const core::FileError& error) {
        EXPECT_NE(std::string(error.what()).find("temp.fl"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(QFile::exists(start_ + "/hlp"));
    EXPECT_TRUE(starts_.empty());
}

TEST_F(Handoff, ARequestFileThatCannotBeSavedStopsBeforeTheViewer) {
    ASSERT_TRUE(QDir(start_).mkdir("hlp"));
    try {
        handoff::PrintSchedule(table_, fileio::StartDirectory(start_));
        FAIL() << "no error";
    } catch (const core::FileError& error) {
        EXPECT_NE(std::string(error.what()).find("hlp"), std::string::npos) << error.what();
    }
    EXPECT_EQ(FileBytes(start_ + "/temp.fl"), Lines(std::vector<std::string>(21, ";;"))) << "the list stands";
    EXPECT_TRUE(starts_.empty());
}

TEST_F(Handoff, AShortWriteLeavesThePreviousPrintListAndRequestAsTheyWere) {
    handoff::PrintSchedule(table_, fileio::StartDirectory(start_));
    const std::string previousList = FileBytes(start_ + "/temp.fl");
    const std::string previousRequest = FileBytes(start_ + "/hlp");
    for (int row = 1; row <= 21; ++row) {
        table_.SetCell(core::kNameColumn, row, std::string(100, 'n'));
    }
    bool failed = false;
    {
        const FileSizeLimit limit(256);  // the longer list outgrows it half-way
        try {
            handoff::PrintSchedule(table_, fileio::StartDirectory(start_));
        } catch (const core::FileError&) {
            failed = true;
        }
    }
    EXPECT_TRUE(failed) << "a short write was taken for success";
    EXPECT_TRUE(FileBytes(start_ + "/temp.fl") == previousList) << "the previous print list changed";
    EXPECT_EQ(FileBytes(start_ + "/hlp"), previousRequest);

    failed = false;
    {
        const FileSizeLimit limit(8);  // shorter than any request
        try {
            handoff::ShowHelp(fileio::StartDirectory(start_));
        } catch (const core::FileError&) {
            failed = true;
        }
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(FileBytes(start_ + "/hlp"), previousRequest) << "the previous request changed";
    EXPECT_EQ(starts_.size(), 1u) << "only the first request started the viewer";
    EXPECT_EQ(QDir(start_).entryList(QDir::Files | QDir::Hidden), (QStringList{"hlp", "temp.fl"}))
        << "a temporary file was left behind";
}

TEST_F(Handoff, AMissingViewerIsReportedAfterTheRequestFileIsWritten) {
    // Relative and empty PATH entries, and a help.exe in the current directory they would reach.
    PlantViewer(start_);
    PlantViewer(start_ + "/bin");
    const QString emptyDirectory = root_.path() + "/empty";
    ASSERT_TRUE(QDir().mkpath(emptyDirectory));
    qputenv("PATH", QString(".:bin::%1").arg(emptyDirectory).toLocal8Bit());
    try {
        handoff::ShowHelp(fileio::StartDirectory(start_));
        FAIL() << "no error";
    } catch (const core::Error& error) {
        EXPECT_STREQ(error.what(),
                     "Не удалось запустить программу просмотра help.exe: она не найдена рядом с программой и в "
                     "каталогах PATH");
    }
    EXPECT_EQ(FileBytes(start_ + "/hlp"), kHelpRequestBytes + "\r\n0\r\n");
    EXPECT_TRUE(starts_.empty());
}

TEST_F(Handoff, AViewerThatDoesNotStartIsReported) {
    startSucceeds_ = false;
    try {
        handoff::PrintSchedule(table_, fileio::StartDirectory(start_));
        FAIL() << "no error";
    } catch (const core::Error& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  QString("Не удалось запустить программу просмотра «%1»").arg(viewer_));
    }
    EXPECT_TRUE(QFile::exists(start_ + "/temp.fl"));
    EXPECT_TRUE(QFile::exists(start_ + "/hlp"));
}

struct LookupCase {
    const char* name;
    bool besideProgram;
    const char* path;      // PATH with {root} for the temporary root
    const char* expected;  // directory of the viewer found, under {root}; "" for none
    friend void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }
};

class ViewerLookup : public ::testing::TestWithParam<LookupCase> {};

// Under root: program/ (the program's directory), a/ and b/ with help.exe, noexec/ with a help.exe
// that may not run, none/ empty; the current directory is root, which has rel/ and its own help.exe.
TEST_P(ViewerLookup, FindsTheViewerOnlyWhereItIsSafeToLook) {
    const LookupCase& c = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(root.path());
    QDir().mkpath(root.path() + "/program");
    if (c.besideProgram) {
        PlantViewer(root.path() + "/program");
    }
    PlantViewer(root.path() + "/a");
    PlantViewer(root.path() + "/b");
    PlantViewer(root.path() + "/noexec", /*executable=*/false);
    QDir().mkpath(root.path() + "/none");
    PlantViewer(root.path() + "/rel");
    PlantViewer(root.path());
    const QString pathVariable = QString::fromUtf8(c.path).replace("{root}", root.path());

    // As in the program, the process's own PATH says the same.
    QString found;
    {
        const testsupport::ScopedEnvironment path("PATH", pathVariable.toLocal8Bit());
        found = handoff::FindViewer(root.path() + "/program", pathVariable);
    }
    QDir::setCurrent(previous);
    const QString expected =
        *c.expected == '\0' ? QString() : QString::fromUtf8(c.expected).replace("{root}", root.path()) + "/help.exe";
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lookup, ViewerLookup,
    ::testing::Values(LookupCase{"BesideTheProgramFirst", true, "{root}/a", "{root}/program"},
                      LookupCase{"ThenPathInOrder", false, "{root}/none:{root}/b:{root}/a", "{root}/b"},
                      LookupCase{"NotExecutableIsSkipped", false, "{root}/noexec:{root}/a", "{root}/a"},
                      LookupCase{"RelativeEntriesAreNeverSearched", false, ".:rel::{root}/none", ""},
                      LookupCase{"EmptyPath", false, "", ""}, LookupCase{"OnlyRelativeEntries", false, "rel:.", ""}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

// Another user's links at the work files' names in a shared start folder: the program's files
// replace the links, and what they pointed at stays as it was.
TEST_F(Handoff, LinksPlantedAtTheWorkFileNamesAreReplacedNotWrittenThrough) {
    const QString privateFile = root_.path() + "/private.txt";
    {
        QFile file(privateFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }
    ASSERT_TRUE(QFile::link(privateFile, start_ + "/temp.fl"));
    ASSERT_TRUE(QFile::link(privateFile, start_ + "/hlp"));
    handoff::PrintSchedule(table_, fileio::StartDirectory(start_));
    EXPECT_EQ(FileBytes(privateFile), "mine");
    EXPECT_FALSE(QFileInfo(start_ + "/temp.fl").isSymLink());
    EXPECT_EQ(FileBytes(start_ + "/temp.fl"), Lines(std::vector<std::string>(21, ";;")));
    EXPECT_FALSE(QFileInfo(start_ + "/hlp").isSymLink());
    EXPECT_EQ(FileBytes(start_ + "/hlp"), kPrintRequestBytes + "\r\n1\r\n");
}

TEST_F(Handoff, AnUnknownStartDirectorySaysWhyAndWritesNothing) {
    for (const bool print : {true, false}) {
        try {
            if (print) {
                handoff::PrintSchedule(table_, fileio::StartDirectory(QString()));
            } else {
                handoff::ShowHelp(fileio::StartDirectory(QString()));
            }
            ADD_FAILURE() << "no error";
        } catch (const core::FileError& error) {
            EXPECT_NE(std::string(error.what()).find("Не удалось определить папку запуска программы"),
                      std::string::npos)
                << error.what();
        }
    }
    EXPECT_TRUE(QDir(start_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_TRUE(starts_.empty());
}

// Two copies of the program started in one folder print one after the other, and the first
// copy's viewer is slow to start: it still shows its own print. A help request between them
// changes nothing either.
TEST_F(Handoff, TwoCopiesInOneFolderEachShowTheirOwnPrintWithALateViewer) {
    core::ScheduleTable first;
    first.SetCell(core::kNumberColumn, 1, "1");
    first.SetCell(core::kNameColumn, 1, Cp1251("Иванов"));
    first.SetCell(core::StartColumn(1), 1, "01062027");
    first.SetCell(core::EndColumn(1), 1, "14062027");
    core::ScheduleTable second;
    second.SetCell(core::kNumberColumn, 1, "1");
    second.SetCell(core::kNameColumn, 1, Cp1251("Петров"));
    second.SetCell(core::StartColumn(1), 1, "01082027");
    const fileio::StartDirectory copyA(start_);
    const fileio::StartDirectory copyB(start_);
    handoff::PrintSchedule(first, copyA);
    handoff::PrintSchedule(second, copyB);
    handoff::ShowHelp(copyB);
    ASSERT_EQ(starts_.size(), 3u);
    // By now the folder holds the second copy's list and the help request.
    EXPECT_EQ(FileBytes(start_ + "/temp.fl"), core::PrintListText(second));
    EXPECT_EQ(FileBytes(start_ + "/hlp"), kHelpRequestBytes + "\r\n0\r\n");

    const std::string late = HandedTo(0);
    EXPECT_EQ(late, kPrintRequestBytes + "\r\n1\r\n" + core::SaveSchedule(first));
    EXPECT_EQ(HandedTo(1), kPrintRequestBytes + "\r\n1\r\n" + core::SaveSchedule(second));
    EXPECT_EQ(HandedTo(2), kHelpRequestBytes + "\r\n0\r\n");
}

// Names of megabytes reach the print list whole, as it always held them; the viewer, which shows
// at most 1000 characters of a name, is handed no more than that.
TEST_F(Handoff, TheViewerIsHandedLongTextsAsItShowsThem) {
    const std::string longName(2 << 20, 'n');
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        table_.SetCell(core::kNumberColumn, row, std::to_string(row));
        table_.SetCell(core::kNameColumn, row, longName);
        table_.SetCell(core::kDeputiesColumn, row, "1 2 3");
        table_.SetCell(core::StartColumn(1), row, "01062027");
    }
    handoff::PrintSchedule(table_, fileio::StartDirectory(start_));
    EXPECT_EQ(FileBytes(start_ + "/temp.fl"), core::PrintListText(table_));
    const std::string handed = HandedTo(0);
    EXPECT_LT(handed.size(), std::size_t{64} << 10);
    core::ScheduleTable shown;
    core::LoadSchedule(shown, core::SplitScheduleLines(core::SplitHandover(handed).schedule));
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        EXPECT_EQ(shown.Cell(core::kNameColumn, row), core::ShownText(longName)) << row;
        EXPECT_EQ(shown.Cell(core::kDeputiesColumn, row), "1 2 3") << row;
        EXPECT_EQ(shown.Cell(core::StartColumn(1), row), "01062027") << row;
    }
}

// The start folder is deleted while the program runs and someone makes another folder at its
// path: neither a print nor a help request writes anything there or anywhere, no viewer starts,
// and the message says why.
TEST_F(Handoff, AReplacedStartFolderGetsNothing) {
    const fileio::StartDirectory startDirectory(start_);
    QDir::setCurrent(root_.path());
    ASSERT_TRUE(QDir(start_).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(start_));
    const std::string expected = "Папка запуска программы «" + start_.toStdString() +
                                 "» удалена, пока программа работала: рабочие файлы больше некуда записать. "
                                 "Запустите программу заново из существующей папки";
    for (const bool print : {true, false}) {
        try {
            if (print) {
                handoff::PrintSchedule(table_, startDirectory);
            } else {
                handoff::ShowHelp(startDirectory);
            }
            ADD_FAILURE() << "no error";
        } catch (const core::FileError& error) {
            EXPECT_EQ(error.what(), expected);
        }
    }
    EXPECT_TRUE(QDir(start_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_EQ(QDir(root_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{}) << "written elsewhere";
    EXPECT_TRUE(starts_.empty());
}

}  // namespace
