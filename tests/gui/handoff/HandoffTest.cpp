// The print list, the viewer request file and the start of the viewer, on real files.
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "tests/gui/employees/FileSizeLimit.h"
#include "tests/gui/GuiTestSupport.h"
#include "fileio/StartDirectory.h"
#include "handoff/Handoff.h"
#include "core/ScheduleFile.h"
#include "core/ScheduleTable.h"
#include "platform/Seams.h"
#include "fileio/TextCodec.h"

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

// A start directory that is also the current one, a viewer found through PATH, and a recorded start.
class Handoff : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        start_ = root_.path() + "/start";
        ASSERT_TRUE(QDir().mkpath(start_));
        previousDirectory_ = QDir::currentPath();
        QDir::setCurrent(start_);
        previousPath_ = qgetenv("PATH");
        viewer_ = PlantViewer(root_.path() + "/bin");
        qputenv("PATH", (root_.path() + "/bin").toLocal8Bit());
        platform::CurrentSeams().startDetached = [this](const QString& program, const QString& directory) {
            starts_.emplace_back(program, directory);
            // What the viewer would find on disk the moment it starts.
            listAtStart_ = FileBytes(directory + "/temp.fl");
            scheduleAtStart_ = FileBytes(directory + "/temp.gf");
            requestAtStart_ = FileBytes(directory + "/hlp");
            return startSucceeds_;
        };
    }
    void TearDown() override {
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
    std::vector<std::pair<QString, QString>> starts_;
    std::string listAtStart_;
    std::string scheduleAtStart_;
    std::string requestAtStart_;
    core::ScheduleTable table_;
};

TEST_F(Handoff, PrintingAnEmptyTableListsTwentyOneEmptyLinesAndAsksForPrint) {
    handoff::PrintSchedule(table_, fileio::StartDirectory(start_));
    EXPECT_EQ(FileBytes(start_ + "/temp.fl"), Lines(std::vector<std::string>(21, ";;")));
    EXPECT_EQ(FileBytes(start_ + "/hlp"), kPrintRequestBytes + "\r\n1\r\n");
    ASSERT_EQ(starts_.size(), 1u);
    EXPECT_EQ(starts_[0].first, viewer_);
    EXPECT_EQ(starts_[0].second, start_);
    EXPECT_EQ(listAtStart_, Lines(std::vector<std::string>(21, ";;"))) << "the list is complete before the start";
    EXPECT_EQ(requestAtStart_, kPrintRequestBytes + "\r\n1\r\n") << "the request is complete before the start";
}

TEST_F(Handoff, PrintingAFilledTableWritesNumbersNamesAndTheDatesThatAreThere) {
    table_.SetCell(core::kNumberColumn, 1, "1");
    table_.SetCell(core::kNameColumn, 1, Cp("Иванов И.И."));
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

    // The whole schedule goes beside the list, complete before the viewer starts: the file text
    // of the table, deputies and the start without its end included.
    const std::string schedule = core::SaveSchedule(table_);
    EXPECT_EQ(FileBytes(start_ + "/temp.gf"), schedule);
    EXPECT_EQ(scheduleAtStart_, schedule);
    core::ScheduleTable readBack;
    core::LoadSchedule(readBack, core::SplitScheduleLines(scheduleAtStart_));
    EXPECT_EQ(readBack.Cell(core::StartColumn(2), 2), "05052008");
    EXPECT_EQ(readBack.Cell(core::EndColumn(2), 2), "");
    EXPECT_EQ(readBack.Cell(core::EndColumn(3), 2), "07072008");
    EXPECT_EQ(readBack.Cell(core::kDeputiesColumn, 1), "2 3");

    std::vector<std::string> expected(21, ";;");
    expected[0] = "1;" + Cp("Иванов И.И.") + ";01/02/2008;14/02/2008;01/09/2008;10/09/2008;";
    expected[1] = "2;;05/05/2008;07/07/2008;";
    expected[2] = "3;N;;01/03/2008;";
    expected[3] = ";a;b;31/12/2008;";
    expected[20] = "21;;";
    EXPECT_EQ(FileBytes(start_ + "/temp.fl"), Lines(expected));
}

TEST_F(Handoff, ALineOfThreeSemicolonsIsLeftOut) {
    table_.SetCell(core::StartColumn(1), 1, "123");     // empty number and name, one date of no eight digits
    table_.SetCell(core::kNumberColumn, 2, ";");        // a lone ";" as the number
    table_.SetCell(core::kNameColumn, 3, ";");          // a lone ";" as the name
    table_.SetCell(core::StartColumn(1), 4, "01012008");
    table_.SetCell(core::StartColumn(1), 5, "1");       // two empty items: kept
    table_.SetCell(core::EndColumn(1), 5, "2");
    handoff::PrintSchedule(table_, fileio::StartDirectory(start_));

    std::vector<std::string> expected{";;01/01/2008;", ";;;;"};
    expected.insert(expected.end(), 16, ";;");
    EXPECT_EQ(FileBytes(start_ + "/temp.fl"), Lines(expected));
}

TEST_F(Handoff, HelpWritesOnlyTheRequestFile) {
    handoff::ShowHelp(fileio::StartDirectory(start_));
    EXPECT_EQ(FileBytes(start_ + "/hlp"), kHelpRequestBytes + "\r\n0\r\n");
    EXPECT_FALSE(QFile::exists(start_ + "/temp.fl"));
    EXPECT_FALSE(QFile::exists(start_ + "/temp.gf"));
    ASSERT_EQ(starts_.size(), 1u);
    EXPECT_EQ(starts_[0], std::make_pair(viewer_, start_));
}

TEST_F(Handoff, TheRequestFileGoesToTheCurrentDirectoryAndTheViewerStartsInTheStartDirectory) {
    const QString elsewhere = root_.path() + "/elsewhere";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    QDir::setCurrent(elsewhere);
    handoff::PrintSchedule(table_, fileio::StartDirectory(start_));
    EXPECT_TRUE(QFile::exists(start_ + "/temp.fl"));
    EXPECT_TRUE(QFile::exists(start_ + "/temp.gf"));
    EXPECT_FALSE(QFile::exists(start_ + "/hlp"));
    EXPECT_EQ(FileBytes(elsewhere + "/hlp"), kPrintRequestBytes + "\r\n1\r\n");
    EXPECT_FALSE(QFile::exists(elsewhere + "/temp.fl"));
    ASSERT_EQ(starts_.size(), 1u);
    EXPECT_EQ(starts_[0].second, start_);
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
    EXPECT_EQ(starts_[0].second, deep);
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

TEST_F(Handoff, AScheduleThatCannotBeSavedStopsBeforeTheRequest) {
    ASSERT_TRUE(QDir(start_).mkdir("temp.gf"));
    try {
        handoff::PrintSchedule(table_, fileio::StartDirectory(start_));
        FAIL() << "no error";
    } catch (const core::FileError& error) {
        EXPECT_NE(std::string(error.what()).find("temp.gf"), std::string::npos) << error.what();
    }
    // The list goes first: a schedule older than the list is a leftover to the viewer.
    EXPECT_EQ(FileBytes(start_ + "/temp.fl"), Lines(std::vector<std::string>(21, ";;")));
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
    const std::string previousSchedule = FileBytes(start_ + "/temp.gf");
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
    EXPECT_EQ(FileBytes(start_ + "/temp.gf"), previousSchedule) << "the previous schedule changed";
    EXPECT_EQ(QDir(start_).entryList(QDir::Files | QDir::Hidden), (QStringList{"hlp", "temp.fl", "temp.gf"}))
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
    const char* path;        // PATH with {root} for the temporary root
    const char* expected;    // directory of the viewer found, under {root}; "" for none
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
    const QByteArray previousPath = qgetenv("PATH");
    qputenv("PATH", pathVariable.toLocal8Bit());
    const QString found = handoff::FindViewer(root.path() + "/program", pathVariable);
    qputenv("PATH", previousPath);
    QDir::setCurrent(previous);
    const QString expected = *c.expected == '\0'
                                 ? QString()
                                 : QString::fromUtf8(c.expected).replace("{root}", root.path()) + "/help.exe";
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lookup, ViewerLookup,
    ::testing::Values(LookupCase{"BesideTheProgramFirst", true, "{root}/a", "{root}/program"},
                      LookupCase{"ThenPathInOrder", false, "{root}/none:{root}/b:{root}/a", "{root}/b"},
                      LookupCase{"NotExecutableIsSkipped", false, "{root}/noexec:{root}/a", "{root}/a"},
                      LookupCase{"RelativeEntriesAreNeverSearched", false, ".:rel::{root}/none", ""},
                      LookupCase{"EmptyPath", false, "", ""},
                      LookupCase{"OnlyRelativeEntries", false, "rel:.", ""}),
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
    ASSERT_TRUE(QFile::link(privateFile, start_ + "/temp.gf"));
    handoff::PrintSchedule(table_, fileio::StartDirectory(start_));
    EXPECT_EQ(FileBytes(privateFile), "mine");
    EXPECT_FALSE(QFileInfo(start_ + "/temp.fl").isSymLink());
    EXPECT_FALSE(QFileInfo(start_ + "/temp.gf").isSymLink());
    EXPECT_EQ(FileBytes(start_ + "/temp.gf"), core::SaveSchedule(table_));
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
            EXPECT_NE(std::string(error.what()).find("Не удалось определить папку запуска программы"), std::string::npos)
                << error.what();
        }
    }
    EXPECT_TRUE(QDir(start_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_TRUE(starts_.empty());
}

}  // namespace
