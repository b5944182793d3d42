// The one command-line parser: modes, options in both forms, the older export form, and the
// usage errors it names.
#include <chrono>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/CommandLine.h"

namespace {

using app::RunMode;

// One row of the table below. Rows fill it by position, so a field added anywhere but at the end
// shifts every value after it. In a row that expects an error, mode, files and output are
// placeholders, because the test returns before it compares them.
struct ParseCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold nothing
    // but letters, digits or underscores, as GoogleTest requires.
    const char* name;
    QStringList arguments;  // after the program's name
    RunMode mode;
    // Compared with the files of the command line itself for a Window row, and with those of its
    // request for the other modes.
    QStringList files;  // the window's or the report's
    QString output;
    // A part is enough, so the words around it may change without touching the row. It must still
    // be telling: a short one such as «--from» would match other messages too.
    QString error;  // a part of the usage error; empty: none
};

// GoogleTest finds this by the type of its argument, so it has to stay in the same namespace as
// ParseCase. Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

// The fixture has the same name as the function under test, which is why the calls in the tests
// are written with app:: in front. Its own tests run as Table/ParseCommandLine, the plain ones
// further down as ParseCommandLine.
class ParseCommandLine : public ::testing::TestWithParam<ParseCase> {};

// Runs once for each row and takes one of two paths: a row with an error checks nothing but the
// message, a row without one checks that there is no message and then mode, files and output.
TEST_P(ParseCommandLine, ModesFilesAndErrors) {
    const ParseCase& c = GetParam();
    // The parser expects the whole argument list with the program's name first, so it is put back
    // here and the rows can leave it out.
    const app::CommandLine line = app::ParseCommandLine(QStringList{QStringLiteral("vacation-planner")} + c.arguments);
    if (!c.error.isEmpty()) {
        EXPECT_TRUE(line.error.contains(c.error)) << line.error.toStdString();
        // Nothing is promised here about the other fields of a refused command line, so they are
        // not compared.
        return;
    }
    // Also printed as plain text, so that a row refused by mistake shows its reason beside the
    // mismatches that follow from it.
    EXPECT_EQ(line.error, QString()) << line.error.toStdString();
    EXPECT_EQ(line.mode, c.mode);
    // The two lists are separate fields: files to open in the window do not go into the request,
    // and files for a report are read from the request.
    EXPECT_EQ(c.mode == RunMode::Window ? line.files : line.request.files, c.files);
    // Compared in each accepted row: where a row leaves it empty, as those for Window and Check
    // do, it proves that no document name was made up from the files.
    EXPECT_EQ(line.request.output, c.output);
}

const QString kGrf = QStringLiteral("a.grf");

// The last word is taken for the document when its ending fits: «--export a.grf t7.pdf» leaves
// a.grf as the one schedule, while «--export a.grf» alone has no document and is refused. With -o
// given as well, that last t.pdf counts as a second document. Endings are matched in either case,
// as t7.PDF shows. Notices go to .pdf, an export or an order to .pdf or .xlsx. «--unit a=Касса»
// means a.grf, so it clashes with an earlier unit for that file. A new rule needs a refused row
// and, where the rule has a limit, an accepted one beside it.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseCommandLine,
    ::testing::Values(
        ParseCase{"WindowWithAFile", {"a.grf"}, RunMode::Window, {"a.grf"}, {}, {}},
        ParseCase{"WindowEmpty", {}, RunMode::Window, {}, {}, {}},
        ParseCase{"DashDashEndsTheOptions", {"--", "--check"}, RunMode::Window, {"--check"}, {}, {}},
        ParseCase{"CheckSeveralFiles", {"--check", "a.grf", "b.grf"}, RunMode::Check, {"a.grf", "b.grf"}, {}, {}},
        ParseCase{"CheckAfterTheFiles", {"a.grf", "--check"}, RunMode::Check, {"a.grf"}, {}, {}},
        ParseCase{"ExportWithOutput",
                  {"--export", "a.grf", "b.grf", "--output", "t7.xlsx"},
                  RunMode::Export,
                  {"a.grf", "b.grf"},
                  "t7.xlsx",
                  {}},
        ParseCase{"ExportWithOutputAndEquals",
                  {"--export", "--output=t7.pdf", "a.grf"},
                  RunMode::Export,
                  {"a.grf"},
                  "t7.pdf",
                  {}},
        ParseCase{
            "ExportWithShortOutput", {"--export", "a.grf", "-o", "t7.PDF"}, RunMode::Export, {"a.grf"}, "t7.PDF", {}},
        ParseCase{"ExportTheOlderForm", {"--export", "a.grf", "t7.pdf"}, RunMode::Export, {"a.grf"}, "t7.pdf", {}},
        ParseCase{"UnknownOption", {"--colour", "a.grf"}, RunMode::Window, {}, {}, "неизвестный параметр «--colour»"},
        ParseCase{"UnknownOptionWithValue",
                  {"--check", "--colour=red", "a.grf"},
                  RunMode::Window,
                  {},
                  {},
                  "неизвестный параметр «--colour»"},
        ParseCase{
            "MissingValue", {"--check", "a.grf", "--year"}, RunMode::Window, {}, {}, "после «--year» нужно значение"},
        ParseCase{"ValueToAFlag", {"--check=yes", "a.grf"}, RunMode::Window, {}, {}, "«--check» пишется без значения"},
        ParseCase{"BothModes", {"--check", "--export", "a.grf", "t.pdf"}, RunMode::Window, {}, {}, "а не оба"},
        ParseCase{"CheckWithoutFile", {"--check"}, RunMode::Window, {}, {}, "не указан файл графика"},
        ParseCase{"ExportWithoutDocument", {"--export", "a.grf"}, RunMode::Window, {}, {}, "не указан файл документа"},
        ParseCase{"ExportToAnotherKind",
                  {"--export", "a.grf", "-o", "t7.doc"},
                  RunMode::Window,
                  {},
                  {},
                  "нужно имя с окончанием .pdf или .xlsx"},
        ParseCase{"TwoDocuments",
                  {"--export", "a.grf", "t.pdf", "-o", "t.xlsx"},
                  RunMode::Window,
                  {},
                  {},
                  "документ указан дважды"},
        ParseCase{"BadYear",
                  {"--check", "a.grf", "--year", "двадцать"},
                  RunMode::Window,
                  {},
                  {},
                  "год «двадцать» не годится"},
        ParseCase{"BadNorm", {"--check", "a.grf", "--norm=0"}, RunMode::Window, {}, {}, "норма «0» не годится"},
        ParseCase{"BadDate",
                  {"--export", "a.grf", "t.pdf", "--date", "31.02.2027"},
                  RunMode::Window,
                  {},
                  {},
                  "дата «31.02.2027» после «--date» не годится"},
        ParseCase{
            "BadOkpo", {"--export", "a.grf", "t.pdf", "--okpo", "12a"}, RunMode::Window, {}, {}, "код ОКПО «12a»"},
        ParseCase{"ExportOptionForCheck",
                  {"--check", "a.grf", "--organization", "X"},
                  RunMode::Window,
                  {},
                  {},
                  "«--organization» нужен только для --export"},
        ParseCase{"ReportOptionForTheWindow",
                  {"a.grf", "--staff", "s.csv"},
                  RunMode::Window,
                  {},
                  {},
                  "«--staff» нужен только с --check, --export, --notices или --order"},
        ParseCase{"Notices",
                  {"--notices", "a.grf", "b.grf", "--from", "01.06.2027", "--to=14.06.2027", "-o", "n.pdf"},
                  RunMode::Notices,
                  {"a.grf", "b.grf"},
                  "n.pdf",
                  {}},
        ParseCase{"NoticesToALastWord",
                  {"--notices", "a.grf", "n.PDF", "--from", "1.6.2027", "--to", "1.6.2027"},
                  RunMode::Notices,
                  {"a.grf"},
                  "n.PDF",
                  {}},
        ParseCase{"NoticesWithoutDocument",
                  {"--notices", "a.grf", "--from", "01.06.2027", "--to", "14.06.2027"},
                  RunMode::Window,
                  {},
                  {},
                  "не указан файл уведомлений: --output УВЕДОМЛЕНИЯ.pdf"},
        ParseCase{"NoticesToAWorkbook",
                  {"--notices", "a.grf", "-o", "n.xlsx", "--from", "01.06.2027", "--to", "14.06.2027"},
                  RunMode::Window,
                  {},
                  {},
                  "уведомления записываются в PDF"},
        ParseCase{"NoticesWithoutFrom",
                  {"--notices", "a.grf", "-o", "n.pdf", "--to", "14.06.2027"},
                  RunMode::Window,
                  {},
                  {},
                  "не указано начало диапазона"},
        ParseCase{"NoticesWithoutTo",
                  {"--notices", "a.grf", "-o", "n.pdf", "--from", "14.06.2027"},
                  RunMode::Window,
                  {},
                  {},
                  "не указан конец диапазона"},
        ParseCase{"NoticesFromNoDay",
                  {"--notices", "a.grf", "-o", "n.pdf", "--from", "31.02.2027", "--to", "14.06.2027"},
                  RunMode::Window,
                  {},
                  {},
                  "дата «31.02.2027» после «--from» не годится"},
        ParseCase{"NoticesToNoDate",
                  {"--notices", "a.grf", "-o", "n.pdf", "--from", "01.06.2027", "--to", "июнь"},
                  RunMode::Window,
                  {},
                  {},
                  "дата «июнь» после «--to» не годится"},
        ParseCase{"NoticesRangeBackwards",
                  {"--notices", "a.grf", "-o", "n.pdf", "--from", "14.06.2027", "--to", "01.06.2027"},
                  RunMode::Window,
                  {},
                  {},
                  "конец диапазона «01.06.2027» раньше его начала «14.06.2027»"},
        ParseCase{"NoticesWithoutFile",
                  {"--notices", "-o", "n.pdf", "--from", "01.06.2027", "--to", "14.06.2027"},
                  RunMode::Window,
                  {},
                  {},
                  "не указан файл графика"},
        ParseCase{"ExportOptionForNotices",
                  {"--notices", "a.grf", "-o", "n.pdf", "--from", "01.06.2027", "--to", "14.06.2027", "--okpo", "1"},
                  RunMode::Window,
                  {},
                  {},
                  "параметр «--okpo» нужен только для --export"},
        ParseCase{"YearForNotices",
                  {"--notices", "a.grf", "-o", "n.pdf", "--from", "01.06.2027", "--to", "14.06.2027", "--year", "2027"},
                  RunMode::Window,
                  {},
                  {},
                  "параметр «--year» нужен только для --check или --export"},
        ParseCase{"RangeForExport",
                  {"--export", "a.grf", "t.pdf", "--from", "01.06.2027"},
                  RunMode::Window,
                  {},
                  {},
                  "параметр «--from» нужен только для --notices"},
        ParseCase{"OutputForCheck",
                  {"--check", "a.grf", "-o", "t.pdf"},
                  RunMode::Window,
                  {},
                  {},
                  "параметр «--output» нужен только для --export, --notices или --order"},
        ParseCase{
            "ThreeModes", {"--check", "--export", "--notices", "a.grf"}, RunMode::Window, {}, {}, "а не несколько"},
        ParseCase{"DepartmentForSeveralFiles",
                  {"--export", "a.grf", "b.grf", "-o", "t.pdf", "--department", "Склад"},
                  RunMode::Window,
                  {},
                  {},
                  "--department годится только для одного файла графика; подразделение каждого из нескольких файлов "
                  "указывается так: --unit ФАЙЛ=ПОДРАЗДЕЛЕНИЕ"},
        ParseCase{"OrderToAWorkbook",
                  {"--order", "a.grf", "b.grf", "--from", "1.6.2027", "--to", "30.06.2027", "-o", "t6a.xlsx"},
                  RunMode::Order,
                  {"a.grf", "b.grf"},
                  "t6a.xlsx",
                  {}},
        ParseCase{"OrderWithoutRange", {"--order", "a.grf", "-o", "t6a.pdf"}, RunMode::Window, {}, {}, "--from"},
        ParseCase{"UnitOfAFileNotGiven",
                  {"--check", "a.grf", "--unit", "c.grf=Склад"},
                  RunMode::Window,
                  {},
                  {},
                  "--unit «c.grf=Склад»: файла «c.grf» нет среди графиков"},
        ParseCase{"UnitWithoutEquals",
                  {"--check", "a.grf", "--unit", "Склад"},
                  RunMode::Window,
                  {},
                  {},
                  "после «--unit» нужно ФАЙЛ=ПОДРАЗДЕЛЕНИЕ"},
        ParseCase{
            "UnitEmpty", {"--check", "a.grf", "--unit", "a.grf="}, RunMode::Window, {}, {}, "не указано подразделение"},
        ParseCase{"TwoUnitsForOneFile",
                  {"--check", "a.grf", "--unit", "a.grf=Склад", "--unit", "a=Касса"},
                  RunMode::Window,
                  {},
                  {},
                  "указаны два подразделения"},
        ParseCase{
            "FirstNumberNotANumber",
            {"--notices", "a.grf", "--from", "1.6.2027", "--to", "2.6.2027", "-o", "n.pdf", "--first-number", "0"},
            RunMode::Window,
            {},
            {},
            "номер «0» не годится"},
        ParseCase{"FirstNumberOnlyForNotices",
                  {"--export", "a.grf", "-o", "t.pdf", "--first-number", "5"},
                  RunMode::Window,
                  {},
                  {},
                  "параметр «--first-number» нужен только для --notices"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// The values differ from one another, so two options stored in each other's fields would be
// noticed. A new option that belongs in the export's request should get its own value here and in
// the expected header.
TEST(ParseCommandLine, EveryReportOptionReachesTheRequest) {
    // One option is joined to its value by an equals sign and the others stand apart, to show that
    // both forms end in the same kind of field. The document's date is given without a leading
    // zero on purpose.
    const app::CommandLine line = app::ParseCommandLine({"vacation-planner",
                                                         "--export",
                                                         "Склад.grf",
                                                         "--output",
                                                         "t7.pdf",
                                                         "--staff",
                                                         "штат.xlsx",
                                                         "--year",
                                                         "2027",
                                                         "--norm",
                                                         "31",
                                                         "--organization",
                                                         "ООО «Ромашка»",
                                                         "--okpo",
                                                         "12345678",
                                                         "--number",
                                                         "17-О",
                                                         "--date",
                                                         "1.12.2026",
                                                         "--union-date=05.12.2026",
                                                         "--union-number",
                                                         "4",
                                                         "--head-position",
                                                         "Директор",
                                                         "--head-name",
                                                         "Главный И. И.",
                                                         "--hr-position",
                                                         "Начальник отдела кадров",
                                                         "--hr-name",
                                                         "Кадрова К. К.",
                                                         "--department",
                                                         "Склад №1"});
    // Stops the test here, since after a refused line each comparison below would fail as well and
    // hide the reason.
    ASSERT_EQ(line.error, QString()) << line.error.toStdString();
    const report::ReportRequest& r = line.request;
    EXPECT_EQ(r.staffList, QStringLiteral("штат.xlsx"));
    EXPECT_EQ(r.year, 2027);
    EXPECT_EQ(r.norm, 31);
    // --department has no field of its own: it becomes the unit of the single schedule, under the
    // file's name as it was given. With two schedules there would be no telling whose unit it is,
    // which is why the table has that case refused.
    EXPECT_EQ(r.units, (QHash<QString, QString>{{QStringLiteral("Склад.grf"), QStringLiteral("Склад №1")}}));
    // The names must stay in the order in which DocumentHeader declares them, or this does not
    // compile. Fields left out keep their defaults. Dates are held as text in one form: 1.12.2026
    // from the command line is expected as 01.12.2026.
    const report::DocumentHeader expected{
        .organization = QStringLiteral("ООО «Ромашка»"),
        .okpo = QStringLiteral("12345678"),
        .documentNumber = QStringLiteral("17-О"),
        .documentDate = QStringLiteral("01.12.2026"),
        .unionOpinionDate = QStringLiteral("05.12.2026"),
        .unionOpinionNumber = QStringLiteral("4"),
        .headPosition = QStringLiteral("Директор"),
        .headName = QStringLiteral("Главный И. И."),
        .hrPosition = QStringLiteral("Начальник отдела кадров"),
        .hrName = QStringLiteral("Кадрова К. К."),
    };
    EXPECT_EQ(r.header, expected);
}

TEST(ParseCommandLine, TheNoticesRangeAndFieldsReachTheRequest) {
    const app::CommandLine line =
        app::ParseCommandLine({"vacation-planner", "--notices", "Склад.grf", "--from", "28.12.2027", "--to=9.1.2028",
                               "--output", "n.pdf", "--staff", "штат.csv", "--organization", "ООО «Ромашка»",
                               "--hr-position", "Начальник отдела кадров", "--hr-name", "Кадрова К. К."});
    ASSERT_EQ(line.error, QString()) << line.error.toStdString();
    EXPECT_EQ(line.mode, RunMode::Notices);
    // With the year first, the numbers after it are read as month and then day, so this is 28
    // December 2027.
    EXPECT_EQ(line.range.from, std::chrono::year(2027) / 12 / 28);
    EXPECT_EQ(line.range.to, std::chrono::year(2028) / 1 / 9);
    const report::ReportRequest& r = line.request;
    // The staff list and these header fields are shared with the export; others, such as --okpo,
    // are refused for notices in the table.
    EXPECT_EQ(r.staffList, QStringLiteral("штат.csv"));
    EXPECT_EQ(r.header.organization, QStringLiteral("ООО «Ромашка»"));
    EXPECT_EQ(r.header.hrPosition, QStringLiteral("Начальник отдела кадров"));
    EXPECT_EQ(r.header.hrName, QStringLiteral("Кадрова К. К."));
    // One day is a range too.
    EXPECT_EQ(
        app::ParseCommandLine({"vp", "--notices", "a.grf", "-o", "n.pdf", "--from", "29.02.2028", "--to", "29.02.2028"})
            .error,
        QString());
}

// --unit names a file as it was given, by its path or by its name alone (with or without
// «.grf»); the file's name may hold «=» too.
TEST(ParseCommandLine, UnitsNameTheFilesTheyBelongTo) {
    // Each --unit is spelled differently from its file. «buh» finds dir/buh.grf without folder or
    // ending. «ceh=2.grf=Цех № 2» cannot be cut at its first equals sign, which would give a file
    // «ceh» and a unit «2.grf=Цех № 2»; the cut has to leave a file that was given. «./it.grf»
    // finds it.grf though the two texts differ.
    const app::CommandLine line = app::ParseCommandLine(
        {"vp", "--order", "dir/buh.grf", "ceh=2.grf", "it.grf", "--from", "01.06.2027", "--to", "30.06.2027", "-o",
         "o.pdf", "--unit", "buh=Бухгалтерия", "--unit=ceh=2.grf=Цех № 2", "--unit", "./it.grf=ИТ-отдел"});
    ASSERT_EQ(line.error, QString()) << line.error.toStdString();
    // The keys are the schedules as they stand in the list of files, not as --unit spelled them,
    // so a unit can be looked up by the same text as its file.
    const QHash<QString, QString> expected{{QStringLiteral("dir/buh.grf"), QStringLiteral("Бухгалтерия")},
                                           {QStringLiteral("ceh=2.grf"), QStringLiteral("Цех № 2")},
                                           {QStringLiteral("it.grf"), QStringLiteral("ИТ-отдел")}};
    EXPECT_EQ(line.request.units, expected);
    // The first number arrives as an integer; the table has 0 refused.
    EXPECT_EQ(app::ParseCommandLine({"vp", "--notices", "a.grf", "--from", "1.6.2027", "--to", "2.6.2027", "-o",
                                     "n.pdf", "--first-number", "12", "--date", "18.05.2027"})
                  .request.firstNumber,
              12);
}

// Help and version are answered even where the rest would not do: «--check --version» names no
// schedule, which without --version is a usage error. An option that is not known is still
// reported, even after --help.
TEST(ParseCommandLine, HelpAndVersionWinOverEverythingButAParseError) {
    EXPECT_TRUE(app::ParseCommandLine({"vp", "a.grf", "--help"}).help);
    EXPECT_TRUE(app::ParseCommandLine({"vp", "--check", "--version"}).version);
    EXPECT_FALSE(app::ParseCommandLine({"vp", "--help", "--bogus"}).error.isEmpty());
    EXPECT_TRUE(app::HelpText().startsWith(QStringLiteral("Использование: vacation-planner ")));
    // A new option should be added to this list as well, so that the help cannot silently leave it
    // out. The failure message names the missing one.
    for (const char* option :
         {"--check", "--export", "--notices", "--order", "--from", "--to", "--output", "--staff", "--year", "--norm",
          "--okpo", "--union-date", "--hr-name", "--unit", "--first-number", "--approval-date"}) {
        EXPECT_TRUE(app::HelpText().contains(QString::fromLatin1(option))) << option;
    }
}

// Every outside text in a usage error is escaped: nothing of it reaches the terminal as a control.
TEST(ParseCommandLine, UsageErrorsShowOutsideTextEscaped) {
    // The escape character followed by [2J is the terminal's command to clear the screen.
    const QString escape = QString(QChar(0x1b)) + QStringLiteral("[2J");
    // U+202E makes the text after it run from right to left, so 7202 would be shown as 2027: the
    // reader would see a good year in a message that refuses it.
    const QString reversed = QString(QChar(0x202e)) + QStringLiteral("7202");
    struct Case {
        QStringList arguments;
        // UTF-8 text. The doubled backslash in the source is a single one in the message, so the
        // visible characters \x1B are expected there, not the control itself.
        const char* says;
    };
    const Case cases[] = {
        {{"--check", "--year", escape, "a.grf"}, "год «\\x1B[2J» не годится"},
        {{"--check", "--year", reversed, "a.grf"}, "год «\\u202E7202» не годится"},
        {{"--notices", "a.grf", "-o", "n.pdf", "--from", escape, "--to", "1.1.2027"}, "дата «\\x1B[2J» после «--from»"},
        {{"--check", "--x" + escape, "a.grf"}, "неизвестный параметр «--x\\x1B[2J»"},
        {{"--export", "a.grf", "-o", "t7" + escape + ".doc"}, "документ «t7\\x1B[2J.doc» не годится"},
    };
    for (const Case& c : cases) {
        const app::CommandLine line = app::ParseCommandLine(QStringList{QStringLiteral("vp")} + c.arguments);
        SCOPED_TRACE(line.error.toStdString());
        EXPECT_TRUE(line.error.contains(QString::fromUtf8(c.says)));
        // Checked once more on the complete text made from the error, so that the step from one to
        // the other brings no control back.
        const QString printed = app::UsageErrorText(line.error);
        EXPECT_FALSE(printed.contains(QChar(0x1b)));
        EXPECT_FALSE(printed.contains(QChar(0x202e)));
    }
}

// Makes a fresh folder the current one for a test, and puts the old one back.
class InFolder {
public:
    // The old folder is noted before the body changes it. EXPECT is used because GoogleTest's
    // ASSERT macros return from the function, which a constructor does not allow.
    InFolder() : before_(QDir::currentPath()) { EXPECT_TRUE(QDir::setCurrent(dir_.path())); }
    // The body runs before the members are destroyed, so the process has left the temporary folder
    // by the time that folder is deleted. Some systems refuse to delete a folder that is still the
    // current one.
    ~InFolder() { QDir::setCurrent(before_); }
    // A copy would put the old folder back a second time, perhaps while another test's folder is
    // the current one.
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    // Makes an empty file, which is enough where just its name matters. The file is closed when
    // the local object goes.
    void Touch(const QString& name) const {
        QFile file(dir_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }

private:
    QString before_;
    // Deletes the folder with all that was put in it when the object goes.
    QTemporaryDir dir_;
};

// A shell's * brings in every name: one that looks like an option is named, never obeyed, and
// after "--" it is a file like any other. A value given apart from its option stays a value.
TEST(ParseCommandLine, AFileNamedLikeAnOptionIsNamedNotObeyed) {
    // Needs a name: an unnamed object would be destroyed at the end of this line, and the files
    // below would no longer be in the current folder.
    const InFolder folder;
    // Looks like a long option and carries two terminal commands: one that sets the window's
    // title, ended by the character 0x07, and one that clears the screen.
    const QString planted = QStringLiteral("--") + QChar(0x1b) + QStringLiteral("]0;PWNED") + QChar(0x07) +
                            QChar(0x1b) + QStringLiteral("[2J.grf");
    folder.Touch(planted);
    // The file has to exist. In the table the same form, --output=t7.pdf, is obeyed as an option;
    // here a file of that very name lies in the current folder, so the word may have come from a
    // shell's * and is refused.
    folder.Touch(QStringLiteral("--output=evil.pdf"));

    const app::CommandLine glob = app::ParseCommandLine({"vp", "--check", planted, "a.grf"});
    EXPECT_TRUE(glob.error.contains(QStringLiteral("«--\\x1B]0;PWNED\\x07\\x1B[2J.grf» — имя файла, а не параметр")))
        << glob.error.toStdString();
    // The message also shows the way out: put -- before the pattern.
    EXPECT_TRUE(glob.error.contains(QStringLiteral("--check -- *.grf")));
    const app::CommandLine obeyed = app::ParseCommandLine({"vp", "--export", "a.grf", "--output=evil.pdf"});
    EXPECT_TRUE(obeyed.error.contains(QStringLiteral("«--output=evil.pdf» — имя файла"))) << obeyed.error.toStdString();
    // The refused word must not have set the output on the way to the error.
    EXPECT_EQ(obeyed.request.output, QString());

    // After -- the planted name is accepted and kept in its place, with its control characters as
    // they are: escaping is for messages, while the request needs the file's real name.
    const app::CommandLine afterDashes = app::ParseCommandLine({"vp", "--check", "--", planted, "a.grf"});
    EXPECT_EQ(afterDashes.error, QString());
    EXPECT_EQ(afterDashes.request.files, (QStringList{planted, "a.grf"}));
    // The word straight after --output is its value, so -o.pdf is neither read as the short option
    // -o nor refused for its dash.
    const app::CommandLine value = app::ParseCommandLine({"vp", "--export", "a.grf", "--output", "-o.pdf"});
    EXPECT_EQ(value.error, QString()) << value.error.toStdString();
    EXPECT_EQ(value.request.output, QStringLiteral("-o.pdf"));
}

// Only -platform in the first call counts. In the second, --bogus has two dashes, -o is the
// program's own short option and a lone - names no option, so the answer is no. In the third,
// -platform stands after -- and is a file.
TEST(HasSingleDashWord, QtsOwnOptionsLookSo) {
    EXPECT_TRUE(app::HasSingleDashWord({"vp", "-platform", "xcb", "a.grf"}));
    EXPECT_FALSE(app::HasSingleDashWord({"vp", "--bogus", "-o", "x.pdf", "-"}));
    EXPECT_FALSE(app::HasSingleDashWord({"vp", "--", "-platform"}));
}

}  // namespace
