/*
 * Turns the program's argument list into a CommandLine value: either a filled request or one
 * Russian usage error. ParseCommandLine first refuses dash words that are really file names, then
 * lets QCommandLineParser split the words, picks the run mode, and has ReadRequest check and copy
 * the values. Two tables, kModes and kValues, drive the registration with Qt, the rule for which
 * option suits which run, and the wording of errors. Helpers report a failure as a non-empty
 * QString or an empty optional, and the first failure ends the reading. The request's file list
 * must be settled before units are matched to it.
 */
#include "app/CommandLine.h"

#include <array>
#include <chrono>
#include <optional>

#include <sys/stat.h>

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "app/Version.h"
#include "core/Calendar.h"
#include "core/DateText.h"
#include "fileio/VisibleText.h"

namespace app {

namespace {

constexpr char kProgramName[] = "vacation-planner";
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;
constexpr int kMaxNorm = 366;

struct ModeFlag {
    RunMode mode;
    const char* name;
};
// ParseCommandLine pairs this table with Parser::modes by position, since the constructor walks it
// in order. The names also go into error texts in this order, so moving a row changes messages but
// not parsing.
constexpr std::array<ModeFlag, 4> kModes = {
    {{RunMode::Check, "check"}, {RunMode::Export, "export"}, {RunMode::Notices, "notices"}, {RunMode::Order, "order"}}};

// Shifts by the enum's own value, so Window is 1, Check 2, Export 4, Notices 8 and Order 16, and
// kReports comes to 30. An option taken by Check and Export holds 2 | 4 = 6.
constexpr unsigned ModeBit(RunMode mode) { return 1U << static_cast<unsigned>(mode); }
constexpr unsigned kCheck = ModeBit(RunMode::Check);
constexpr unsigned kExport = ModeBit(RunMode::Export);
constexpr unsigned kNotices = ModeBit(RunMode::Notices);
constexpr unsigned kOrder = ModeBit(RunMode::Order);
constexpr unsigned kReports = kCheck | kExport | kNotices | kOrder;
constexpr int kLargestNumber = 999999;

// Options with a value; `modes` are the runs that take it.
struct ValueOption {
    const char* name;
    const char* alias;  // or nullptr
    const char* valueName;
    unsigned modes;
};
// Indexes kValues and Parser::values alike, so the enumerators must keep the order of the table's
// rows. kValueCount has to stay last: it gives the table its size and bounds the loops over the
// options.
enum Value {
    kOutput,
    kStaff,
    kYear,
    kNorm,
    kOrganization,
    kOkpo,
    kNumber,
    kDate,
    kApprovalDate,
    kUnionDate,
    kUnionNumber,
    kHeadPosition,
    kHeadName,
    kHrPosition,
    kHrName,
    kDepartment,
    kUnit,
    kFrom,
    kTo,
    kFirstNumber,
    kValueCount
};
// A row missing here still compiles: std::array fills the end with a null name, and the rows after
// the gap slide under the wrong enumerators. A surplus row does not compile. The modes mask is
// what ReadRequest tests, so opening an option to another run starts with its mask.
constexpr std::array<ValueOption, kValueCount> kValues = {{
    {"output", "o", "ДОКУМЕНТ", kExport | kNotices | kOrder},
    {"staff", nullptr, "СПИСОК", kReports},
    {"year", nullptr, "ГОД", kCheck | kExport},
    {"norm", nullptr, "ДНЕЙ", kReports},
    {"organization", nullptr, "ТЕКСТ", kExport | kNotices | kOrder},
    {"okpo", nullptr, "КОД", kExport | kOrder},
    {"number", nullptr, "ТЕКСТ", kExport | kOrder},
    {"date", nullptr, "ДД.ММ.ГГГГ", kExport | kNotices | kOrder},
    {"approval-date", nullptr, "ДД.ММ.ГГГГ", kExport},
    {"union-date", nullptr, "ДД.ММ.ГГГГ", kExport},
    {"union-number", nullptr, "ТЕКСТ", kExport},
    {"head-position", nullptr, "ТЕКСТ", kExport | kOrder},
    {"head-name", nullptr, "ТЕКСТ", kExport | kOrder},
    {"hr-position", nullptr, "ТЕКСТ", kExport | kNotices},
    {"hr-name", nullptr, "ТЕКСТ", kExport | kNotices},
    {"department", nullptr, "ТЕКСТ", kReports},
    {"unit", nullptr, "ФАЙЛ=ПОДРАЗДЕЛЕНИЕ", kReports},
    {"from", nullptr, "ДД.ММ.ГГГГ", kNotices | kOrder},
    {"to", nullptr, "ДД.ММ.ГГГГ", kNotices | kOrder},
    {"first-number", nullptr, "N", kNotices},
}};

// Every text of the command line is the user's or a shell's (a name * brought in): escaped.
QString Quoted(const QString& text) { return QStringLiteral("«%1»").arg(fileio::WithVisibleEscapes(text)); }
QString Dashed(const char* name) { return QStringLiteral("--") + QString::fromLatin1(name); }

// "--check, --export или --notices": the runs of `modes`.
QString ModesText(unsigned modes) {
    // Names gather in table order. One bit gives just its name, no bits an empty text, and kCheck
    // | kExport gives «--check или --export»; the last name is taken off the list first so that
    // only it follows «или».
    QStringList names;
    for (const ModeFlag& mode : kModes) {
        if ((modes & ModeBit(mode.mode)) != 0) {
            names << Dashed(mode.name);
        }
    }
    if (names.size() < 2) {
        return names.join(QString());
    }
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" или ") + last;
}

// Keeps the QCommandLineOption objects beside the parser because later isSet and value calls look
// options up through them; modes[i] belongs to kModes[i] and values[v] to kValues[v].
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{QStringLiteral("help")};
    QCommandLineOption version{QStringLiteral("version")};
    std::vector<QCommandLineOption> modes;
    std::vector<QCommandLineOption> values;

    Parser() {
        // Makes a single dash introduce a whole word: -output is read as --output and not as a run
        // of one-letter options. TakesNextWord and UnknownWord have to accept both spellings
        // accordingly.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        // Options stay options after a file name, which --export FILE.grf --output OUT.pdf depends
        // on.
        parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
        parser.addOption(help);
        parser.addOption(version);
        for (const ModeFlag& mode : kModes) {
            modes.emplace_back(QString::fromLatin1(mode.name));
            parser.addOption(modes.back());
        }
        for (const ValueOption& value : kValues) {
            QStringList names{QString::fromLatin1(value.name)};
            if (value.alias != nullptr) {
                names << QString::fromLatin1(value.alias);
            }
            // The description stays empty since HelpText writes its own page. The non-empty value
            // name is what makes Qt expect a value; the mode flags have none, so --check=1 is a
            // parse error.
            values.emplace_back(names, QString(), QString::fromUtf8(value.valueName));
            parser.addOption(values.back());
        }
    }
};

// The word that brought in an unknown option, as the user wrote it (up to any "=").
QString UnknownWord(const QStringList& arguments, const QString& name) {
    // Qt reports the name without its dashes, so the words are searched again to learn whether one
    // or two were typed: for the name «foo», the word -foo=3 is cut to -foo and returned. If no
    // word matches, two dashes are assumed.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--")) {
            break;
        }
        const QString word = arguments[i].section(QLatin1Char('='), 0, 0);
        if (word == QStringLiteral("--") + name || word == QStringLiteral("-") + name) {
            return word;
        }
    }
    return QStringLiteral("--") + name;
}

// Qt's own parse errors, said in Russian.
QString ParseError(const QCommandLineParser& parser, const QStringList& arguments) {
    if (!parser.unknownOptionNames().isEmpty()) {
        return QStringLiteral("неизвестный параметр %1")
            .arg(Quoted(UnknownWord(arguments, parser.unknownOptionNames().first())));
    }
    // Qt gives no error code for these cases, only a text, so the patterns must match its English
    // wording. The greedy group runs to the last quote, which keeps a name with a quote in it
    // whole. Text that fits neither pattern, such as a translated one, falls through and is shown
    // as Qt gave it, escaped.
    static const QRegularExpression missing(QStringLiteral("^Missing value after '(.*)'"));
    static const QRegularExpression unexpected(QStringLiteral("^Unexpected value after '(.*)'"));
    if (const auto match = missing.match(parser.errorText()); match.hasMatch()) {
        return QStringLiteral("после %1 нужно значение").arg(Quoted(match.captured(1)));
    }
    if (const auto match = unexpected.match(parser.errorText()); match.hasMatch()) {
        return QStringLiteral("параметр %1 пишется без значения").arg(Quoted(match.captured(1)));
    }
    return fileio::WithVisibleEscapes(parser.errorText());
}

// Whether `word` (up to any "=") names an option that takes the next word as its value.
bool TakesNextWord(const QString& word) {
    // With --year=2027 the value is in the word itself, so the next word must be examined on its
    // own.
    if (word.contains(QLatin1Char('='))) {
        return false;
    }
    for (const ValueOption& value : kValues) {
        if (word == Dashed(value.name) || word == QStringLiteral("-") + QString::fromLatin1(value.name) ||
            (value.alias != nullptr && word == QStringLiteral("-") + QString::fromLatin1(value.alias))) {
            return true;
        }
    }
    return false;
}

// A word before "--" that looks like an option and yet names something that stands here: a file
// name that a shell's * brought in («--\x1B]0;…grf»), never to be obeyed as an option.
std::optional<QString> FileTakenForOption(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if (word == QLatin1String("--")) {
            break;
        }
        if (word.size() < 2 || !word.startsWith(QLatin1Char('-'))) {
            continue;
        }
        // The struct keyword is needed because stat is also a function. Only the return code of
        // lstat matters; unlike stat it does not follow links, so a dangling link with such a name
        // counts too. The whole word is looked up, including any "=" part, relative to the working
        // directory.
        struct stat named {};
        if (::lstat(QFile::encodeName(word).constData(), &named) == 0) {
            return word;
        }
        // Mirrors Qt, which takes the next word as the value even when it starts with a dash. In
        // --number -5, a file called -5 therefore raises no error.
        if (TakesNextWord(word)) {
            ++i;  // the value, whatever it looks like
        }
    }
    return std::nullopt;
}

std::optional<int> NumberIn(const QString& text, int low, int high) {
    // toInt clears ok for empty text, stray letters and numbers that overflow int, so those fail
    // like numbers outside the limits. Both limits are allowed: with 1900 and 2100, «1900» gives
    // 1900 and «2101» gives nothing.
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// A date typed as the date edits take it (01.06.2027, 1.6.2027 too), when it names a real day.
std::optional<std::chrono::year_month_day> TypedDay(const QString& text) {
    // An empty string here means the text could not be read as a date; RealDateOf can still refuse
    // what was read. Callers see both failures as an empty optional and print the same message.
    const std::string slashed = core::ReadTypedDate(text.toStdString());
    if (slashed.empty()) {
        return std::nullopt;
    }
    return core::RealDateOf(slashed);
}

// A date as the form shows it, dd.mm.yyyy.
std::optional<QString> FormDate(const QString& text) {
    const std::optional<std::chrono::year_month_day> day = TypedDay(text);
    if (!day) {
        return std::nullopt;
    }
    // Pads day and month to two digits and the year to four, so 1.6.2027 and 01.06.2027 both end
    // up as 01.06.2027.
    return QStringLiteral("%1.%2.%3")
        .arg(static_cast<unsigned>(day->day()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(day->month()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<int>(day->year()), 4, 10, QLatin1Char('0'));
}

bool IsDocumentName(const QString& path) {
    // suffix() is what follows the last dot, and lowering its case lets OUT.PDF through, while
    // out.pdf.grf is not a document.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("pdf") || suffix == QLatin1String("xlsx");
}

// Has the same signature as IsDocumentName, so that ReadRequest can pick either one as its check.
bool IsPdfName(const QString& path) { return QFileInfo(path).suffix().toLower() == QLatin1String("pdf"); }

QString BadDateText(const QString& text, Value option) {
    // Both texts go into one arg call, which substitutes in a single pass: a «%2» typed by the
    // user is not taken for a placeholder.
    return QStringLiteral("дата %1 после %2 не годится: нужна дата в виде 01.12.2026")
        .arg(Quoted(text), Quoted(Dashed(kValues[option].name)));
}

// --from and --to of the notices.
QString ReadRange(const QCommandLineParser& parser, const std::vector<QCommandLineOption>& values,
                  report::DateRange& range) {
    struct End {
        Value option;
        std::chrono::year_month_day* day;
        const char* missing;
    };
    // Each entry ties an option to the field it fills, so both ends share one set of checks, the
    // start first. A failure at --to leaves range.from already written; the caller gives up on the
    // error text.
    for (const End& end : {End{kFrom, &range.from, "не указано начало диапазона: --from ДД.ММ.ГГГГ"},
                           End{kTo, &range.to, "не указан конец диапазона: --to ДД.ММ.ГГГГ"}}) {
        if (!parser.isSet(values[end.option])) {
            return QString::fromUtf8(end.missing);
        }
        const QString text = parser.value(values[end.option]);
        const std::optional<std::chrono::year_month_day> day = TypedDay(text);
        if (!day) {
            return BadDateText(text, end.option);
        }
        *end.day = *day;
    }
    // Equal ends pass and mean a single day. The message quotes the dates as typed, not as parsed.
    if (std::chrono::sys_days(range.to) < std::chrono::sys_days(range.from)) {
        return QStringLiteral("конец диапазона %1 раньше его начала %2")
            .arg(Quoted(parser.value(values[kTo])), Quoted(parser.value(values[kFrom])));
    }
    return {};
}

// The schedule file of `files` a --unit names: the same word, the same file, or the only one of
// that name (with or without «.grf»).
std::optional<QString> FileNamed(const QString& name, const QStringList& files) {
    // An exact match of the words wins at once, even when another listed file has the same name in
    // a different folder.
    if (files.contains(name)) {
        return name;
    }
    const QString absolute = QFileInfo(name).absoluteFilePath();
    // Collected rather than returned, because an absolute path match further down the list must
    // still win. With north/Sales.grf and south/Sales.grf, «Sales» collects two and is refused as
    // ambiguous, while «north/Sales.grf» is settled by the exact match above.
    QStringList byName;
    for (const QString& file : files) {
        const QFileInfo info(file);
        if (info.absoluteFilePath() == absolute) {
            return file;
        }
        if (info.fileName() == name || info.completeBaseName() == name) {
            byName << file;
        }
    }
    if (byName.size() == 1) {
        return byName.first();
    }
    return std::nullopt;
}

// --unit FILE=UNIT (as many as there are files) and --department UNIT (for one file).
QString ReadUnits(const QStringList& units, const QString& department, report::ReportRequest& request) {
    // Blank text counts as no --department at all and raises no error, unlike a --unit whose unit
    // is blank.
    if (!department.trimmed().isEmpty()) {
        if (request.files.size() > 1) {
            return QStringLiteral(
                "--department годится только для одного файла графика; подразделение каждого из нескольких файлов "
                "указывается так: --unit ФАЙЛ=ПОДРАЗДЕЛЕНИЕ");
        }
        // The caller has already refused an empty file list, so value(0) is the one file. The
        // entry goes in before the --unit loop, so a --unit giving that file a different unit is
        // caught there as a conflict.
        request.units.insert(request.files.value(0), department.trimmed());
    }
    for (const QString& given : units) {
        // The file's name may hold «=» too: the first split that names one of the files counts.
        std::optional<QString> file;
        // For «a=b.grf=Sales» with the file a=b.grf, the split at 1 gives «a», which names
        // nothing; the split at 7 gives the file, and «Sales» is left as the unit. A first «=» at
        // 0 keeps the loop from running, because the file part would be empty.
        qsizetype at = given.indexOf(QLatin1Char('='));
        // Kept because at ends as -1 when no split fits, and the message still has to show the
        // text before the first «=». It also tells a missing or leading «=» from an unknown file.
        const qsizetype first = at;
        for (; at > 0; at = given.indexOf(QLatin1Char('='), at + 1)) {
            if ((file = FileNamed(given.left(at), request.files))) {
                break;
            }
        }
        if (first <= 0) {
            return QStringLiteral("после «--unit» нужно ФАЙЛ=ПОДРАЗДЕЛЕНИЕ, а не %1").arg(Quoted(given));
        }
        if (!file) {
            return QStringLiteral("--unit %1: файла %2 нет среди графиков (или так названо несколько)")
                .arg(Quoted(given), Quoted(given.left(first)));
        }
        const QString unit = given.mid(at + 1).trimmed();
        if (unit.isEmpty()) {
            return QStringLiteral("--unit %1: не указано подразделение").arg(Quoted(given));
        }
        // The key is the word from the file list, so two spellings of one file meet in the same
        // entry. Repeating the same unit passes; a different one is refused.
        if (request.units.contains(*file) && request.units.value(*file) != unit) {
            return QStringLiteral("для файла %1 указаны два подразделения: %2 и %3")
                .arg(Quoted(*file), Quoted(request.units.value(*file)), Quoted(unit));
        }
        request.units.insert(*file, unit);
    }
    return {};
}

// Fills `line` from the parsed options; returns the usage error or an empty text.
QString ReadRequest(const Parser& p, const QStringList& positional, CommandLine& line) {
    const QCommandLineParser& parser = p.parser;
    // For an option that is not set this yields an empty text, and for one given twice the last
    // value. Checks that must tell «not given» from «given empty» therefore ask isSet as well.
    auto value = [&](Value v) { return parser.value(p.values[v]); };
    auto isSet = [&](Value v) { return parser.isSet(p.values[v]); };
    report::ReportRequest& request = line.request;

    // A window run needs no file, so an empty list passes. Any option with a value is refused, and
    // the one named is the first in table order, not in the order typed.
    if (line.mode == RunMode::Window) {
        for (int v = 0; v < kValueCount; ++v) {
            if (isSet(static_cast<Value>(v))) {
                return QStringLiteral("параметр %1 нужен только с %2")
                    .arg(Quoted(Dashed(kValues[v].name)), ModesText(kValues[v].modes));
            }
        }
        line.files = positional;
        return {};
    }
    // Runs before any value is read, so --check --output x.pdf is refused for the option itself:
    // its mask 4 | 8 | 16 lacks the 2 of Check.
    for (int v = 0; v < kValueCount; ++v) {
        if ((kValues[v].modes & ModeBit(line.mode)) == 0 && isSet(static_cast<Value>(v))) {
            return QStringLiteral("параметр %1 нужен только для %2")
                .arg(Quoted(Dashed(kValues[v].name)), ModesText(kValues[v].modes));
        }
    }
    request.files = positional;
    if (line.mode == RunMode::Export || line.mode == RunMode::Notices || line.mode == RunMode::Order) {
        const bool notices = line.mode == RunMode::Notices;
        const auto fits = notices ? IsPdfName : IsDocumentName;
        // Once --output is given, even as an empty --output=, the last file is not taken as the
        // document. Without it, --order a.grf b.xlsx leaves a.grf as the schedule and makes b.xlsx
        // the output.
        if (isSet(kOutput)) {
            request.output = value(kOutput);
        } else if (!request.files.isEmpty() && fits(request.files.last())) {
            request.output = request.files.takeLast();  // the older form: FILE.grf OUT.pdf
        }
        if (request.output.isEmpty()) {
            return notices ? QStringLiteral("не указан файл уведомлений: --output УВЕДОМЛЕНИЯ.pdf")
                           : QStringLiteral("не указан файл документа: --output ДОКУМЕНТ.pdf или ДОКУМЕНТ.xlsx");
        }
        if (!fits(request.output)) {
            return notices ? QStringLiteral(
                                 "файл уведомлений %1 не годится: уведомления записываются в PDF, нужно имя с "
                                 "окончанием .pdf")
                                 .arg(Quoted(request.output))
                           : QStringLiteral("документ %1 не годится: нужно имя с окончанием .pdf или .xlsx")
                                 .arg(Quoted(request.output));
        }
        // By now a document given as the last word is out of the list, so a file left with a
        // document's ending is a second one: a.grf x.pdf y.pdf takes y.pdf as the output and stops
        // at x.pdf.
        for (const QString& file : request.files) {
            if (fits(file)) {
                return QStringLiteral("документ указан дважды: %1 и %2").arg(Quoted(request.output), Quoted(file));
            }
        }
        if (notices || line.mode == RunMode::Order) {
            if (const QString error = ReadRange(parser, p.values, line.range); !error.isEmpty()) {
                return error;
            }
        }
    }
    // Must follow the removal of the document: in --export out.pdf the only word became the
    // output, and no schedule is left.
    if (request.files.isEmpty()) {
        return QStringLiteral("не указан файл графика");
    }
    // Without --year the request keeps the year it was built with; --norm and --first-number work
    // the same way.
    if (isSet(kYear)) {
        const std::optional<int> year = NumberIn(value(kYear), kFirstYear, kLastYear);
        if (!year) {
            return QStringLiteral("год %1 не годится: нужно число от %2 до %3")
                .arg(Quoted(value(kYear)))
                .arg(kFirstYear)
                .arg(kLastYear);
        }
        request.year = *year;
    }
    if (isSet(kNorm)) {
        const std::optional<int> norm = NumberIn(value(kNorm), 1, kMaxNorm);
        if (!norm) {
            return QStringLiteral("норма %1 не годится: нужно число дней от 1 до %2")
                .arg(Quoted(value(kNorm)))
                .arg(kMaxNorm);
        }
        request.norm = *norm;
    }
    request.staffList = value(kStaff);
    // Only a --staff given with an empty value is an error; without the option the empty name
    // simply passes on.
    if (isSet(kStaff) && request.staffList.isEmpty()) {
        return QStringLiteral("после «--staff» нужно имя файла");
    }
    // Needs request.files in its final form, without the output document: ReadUnits counts the
    // files for --department and looks up --unit names among them. parser.values returns every
    // --unit given, where value would return only the last.
    if (const QString error = ReadUnits(parser.values(p.values[kUnit]), value(kDepartment), request);
        !error.isEmpty()) {
        return error;
    }
    if (isSet(kFirstNumber)) {
        const std::optional<int> first = NumberIn(value(kFirstNumber), 1, kLargestNumber);
        if (!first) {
            return QStringLiteral("номер %1 не годится: нужно число от 1 до %2")
                .arg(Quoted(value(kFirstNumber)))
                .arg(kLargestNumber);
        }
        request.firstNumber = *first;
    }
    report::DocumentHeader& header = request.header;
    header.organization = value(kOrganization);
    header.okpo = value(kOkpo).trimmed();
    // The star lets an absent code through as empty text; surrounding spaces are gone by now.
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    if (!digits.match(header.okpo).hasMatch()) {
        return QStringLiteral("код ОКПО %1 не годится: нужны цифры").arg(Quoted(header.okpo));
    }
    header.documentNumber = value(kNumber);
    header.unionOpinionNumber = value(kUnionNumber);
    header.headPosition = value(kHeadPosition);
    header.headName = value(kHeadName);
    header.hrPosition = value(kHrPosition);
    header.hrName = value(kHrName);
    // Pairs an option with a pointer to the header member it fills, so the three dates share one
    // check. What is stored is FormDate's padded text, not the typed one; a date not given leaves
    // its member alone.
    for (const auto& [option, field] : {std::pair{kDate, &report::DocumentHeader::documentDate},
                                        std::pair{kApprovalDate, &report::DocumentHeader::approvalDate},
                                        std::pair{kUnionDate, &report::DocumentHeader::unionOpinionDate}}) {
        if (!isSet(option)) {
            continue;
        }
        const std::optional<QString> date = FormDate(value(option));
        if (!date) {
            return BadDateText(value(option), option);
        }
        header.*field = *date;
    }
    return {};
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine line;
    // Comes before the parser sees anything: a file named --check that a shell's * brought in
    // would otherwise switch the mode.
    if (const std::optional<QString> file = FileTakenForOption(arguments)) {
        line.error = QStringLiteral(
                         "%1 — имя файла, а не параметр; имена файлов, которые начинаются с «-», пишите после «--»: "
                         "%2 --check -- *.grf")
                         .arg(Quoted(*file), QString::fromLatin1(kProgramName));
        return line;
    }
    Parser p;
    // parse() only reports failure, where process() would print its own message and exit. A parse
    // error also outranks --help.
    if (!p.parser.parse(arguments)) {
        line.error = ParseError(p.parser, arguments);
        return line;
    }
    line.help = p.parser.isSet(p.help);
    line.version = p.parser.isSet(p.version);
    // Counts the flags while remembering the mode. With one flag the mode is right, with none it
    // stays Window, and with more it means nothing, as the block below returns an error.
    int modes = 0;
    for (std::size_t i = 0; i < kModes.size(); ++i) {
        if (p.parser.isSet(p.modes[i])) {
            line.mode = kModes[i].mode;
            ++modes;
        }
    }
    if (modes > 1) {
        QStringList given;
        for (std::size_t i = 0; i < kModes.size(); ++i) {
            if (p.parser.isSet(p.modes[i])) {
                given << Dashed(kModes[i].name);
            }
        }
        const QString last = given.takeLast();
        line.error = QStringLiteral("нужен один из параметров %1 и %2, а не %3")
                         .arg(given.join(QStringLiteral(", ")), last,
                              modes == 2 ? QStringLiteral("оба") : QStringLiteral("несколько"));
        return line;
    }
    // Help and version skip ReadRequest, so --help --year abc still asks for help; two different
    // mode flags, however, have been refused already.
    if (line.help || line.version) {
        return line;
    }
    // ReadRequest fills this same line through its reference and stops at the first error, so with
    // an error set the request may be half filled and must not be used.
    line.error = ReadRequest(p, p.parser.positionalArguments(), line);
    return line;
}

bool HasSingleDashWord(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if (word == QLatin1String("--")) {
            return false;
        }
        // -style is reported, while -o and -o=a.pdf are not, since -o is this program's own alias;
        // a lone «-» is too short to count.
        if (word.size() > 1 && word.startsWith(QLatin1Char('-')) && !word.startsWith(QLatin1String("--")) &&
            word.section(QLatin1Char('='), 0, 0) != QLatin1String("-o")) {
            return true;
        }
    }
    return false;
}

// One arg call replaces every %1, so another % followed by a digit must stay out of the text.
// Nothing here is built from the tables: a new option, a changed limit or a different default has
// to be written in by hand.
QString HelpText() {
    return QString::fromUtf8(
               "Использование: %1 [ФАЙЛ.grf]\n"
               "  или:         %1 --check [--staff СПИСОК] [--year ГОД] [--norm ДНЕЙ] ФАЙЛ.grf...\n"
               "  или:         %1 --export ФАЙЛ.grf... --output ДОКУМЕНТ.pdf|ДОКУМЕНТ.xlsx [ПАРАМЕТР]...\n"
               "  или:         %1 --notices ФАЙЛ.grf... --from ДД.ММ.ГГГГ --to ДД.ММ.ГГГГ --output УВЕДОМЛЕНИЯ.pdf\n"
               "                  [--staff СПИСОК] [--organization ТЕКСТ] [--hr-position ТЕКСТ] [--hr-name ТЕКСТ]\n"
               "                  [--date ДД.ММ.ГГГГ] [--first-number N]\n"
               "  или:         %1 --order ФАЙЛ.grf... --from ДД.ММ.ГГГГ --to ДД.ММ.ГГГГ --output "
               "ПРИКАЗ.pdf|ПРИКАЗ.xlsx\n"
               "                  [--staff СПИСОК] [--organization ТЕКСТ] [--okpo КОД] [--number ТЕКСТ]\n"
               "                  [--date ДД.ММ.ГГГГ] [--head-position ТЕКСТ] [--head-name ТЕКСТ]\n"
               "Пересечение отпусков: график отпусков сотрудников на год; отпуск, который пересекается\n"
               "с отпуском заместителя, виден сразу.\n"
               "\n"
               "ФАЙЛ.grf открывается при запуске, как через «Файл» → «Открыть график».\n"
               "Без файла программа начинает с пустого графика.\n"
               "\n"
               "Без окна (графический дисплей не нужен):\n"
               "  --check      проверить графики: строка на каждую проблему (пересечение с заместителем,\n"
               "               дни не по норме, нет части от 14 дней, несуществующая дата, конец раньше\n"
               "               начала, сотрудника нет в списке и др.); код выхода 0 — проблем нет,\n"
               "               1 — есть проблемы, 2 — файл не прочитан или в нём нет графика\n"
               "  --export     записать график отпусков по форме Т-7 (PDF или книга Excel) для всех\n"
               "               файлов вместе; проблемы выводятся в поток ошибок, документ пишется всё\n"
               "               равно; код выхода 0 — записан без проблем, 1 — записан, есть проблемы,\n"
               "               2 — ничего не записано\n"
               "  --notices    записать в один PDF уведомления о начале ежегодного отпуска (ст. 123 ТК РФ)\n"
               "               для каждого отпуска, который начинается с --from по --to включительно,\n"
               "               по два на листе A4 с линией отреза; код выхода 0 — уведомления записаны,\n"
               "               1 — записаны, но некоторым отпускам в этих днях уведомление составить нельзя\n"
               "               (несуществующая дата, конец раньше начала; они названы в потоке ошибок),\n"
               "               2 — ничего не записано (в эти дни не начинается ни один отпуск, файл\n"
               "               не прочитан или документ не сохранён); уведомление, данное меньше чем за\n"
               "               две недели до начала отпуска, названо в потоке ошибок (код 1), но записано\n"
               "  --order      записать приказ о предоставлении отпуска по форме Т-6а (PDF или книга Excel)\n"
               "               для отпусков, которые начинаются с --from по --to; коды выхода как у --export\n"
               "  --from ДД.ММ.ГГГГ, --to ДД.ММ.ГГГГ   первый и последний день начала отпусков для --notices\n"
               "               и --order\n"
               "  --date ДД.ММ.ГГГГ   дата документа: графика, приказа, уведомлений (для них — сегодня, если не\n"
               "               указана)\n"
               "  --first-number N   номер первого уведомления; следующие идут по порядку (1)\n"
               "  -o, --output ДОКУМЕНТ   файл документа: .pdf или .xlsx для --export и --order, .pdf для --notices\n"
               "               (можно и последним словом: --export ФАЙЛ.grf ДОКУМЕНТ.pdf)\n"
               "  --staff СПИСОК   список сотрудников (CSV в UTF-8 или Windows-1251 с «;», «,» или табуляцией,\n"
               "               или книга .xlsx) со столбцами «ФИО», «Должность», «Табельный номер» и, если\n"
               "               нужно, «Подразделение», «Дата приёма», «Основной отпуск», «Дополнительный\n"
               "               отпуск», «Дней отпуска» и «Примечание»; не больше 64 МБ, 2 млн заполненных\n"
               "               ячеек и 64 млн знаков текста в них\n"
               "  --year ГОД   год графика; без него — год, в котором начинается больше всего отпусков\n"
               "  --norm ДНЕЙ  дней отпуска в году у сотрудника, для которого список их не даёт (28)\n"
               "  --organization ТЕКСТ, --okpo КОД, --number ТЕКСТ, --approval-date ДД.ММ.ГГГГ,\n"
               "  --union-date ДД.ММ.ГГГГ, --union-number ТЕКСТ, --head-position ТЕКСТ,\n"
               "  --head-name ТЕКСТ, --hr-position ТЕКСТ, --hr-name ТЕКСТ\n"
               "               шапка и подписи формы: организация, код по ОКПО, номер и дата документа,\n"
               "               дата утверждения, дата и номер мнения профсоюзного органа, руководитель,\n"
               "               руководитель кадровой службы; уведомления берут организацию и руководителя\n"
               "               кадровой службы, приказ — организацию, ОКПО, номер, дату и руководителя\n"
               "  --unit ФАЙЛ=ПОДРАЗДЕЛЕНИЕ   подразделение графика ФАЙЛ для сотрудников, которым список его\n"
               "               не даёт (и для различения однофамильцев); можно повторять для каждого файла\n"
               "  --department ТЕКСТ   то же для единственного файла графика; без них — имя файла\n"
               "               («Отдел продаж.grf» → «Отдел продаж»), и проверка об этом говорит\n"
               "\n"
               "  --help       показать эту справку и выйти\n"
               "  --version    показать версию программы и выйти\n"
               "  --           дальше только имена файлов (для имени, которое начинается с «-»)\n"
               "\n"
               "Рабочие файлы temp.st, temp.fl и hlp программа пишет в папку, из которой её запустили.\n")
        .arg(QString::fromLatin1(kProgramName));
}

QString VersionText() {
    return QStringLiteral("%1 %2\n").arg(QString::fromLatin1(kProgramName), QString::fromLatin1(kVersion));
}

// The error goes in through the same arg call as the program's name, so a «%1» quoted from the
// user is not replaced.
QString UsageErrorText(const QString& error) {
    // The values quoted in it are escaped already; escaping the whole again changes nothing else.
    return QStringLiteral("%1: %2\nСписок параметров: %1 --help\n")
        .arg(QString::fromLatin1(kProgramName), fileio::WithVisibleEscapes(error));
}

}  // namespace app
