#include "app/CommandLine.h"

#include <array>
#include <optional>

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include "app/Version.h"
#include "core/Calendar.h"
#include "core/DateText.h"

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
constexpr std::array<ModeFlag, 2> kModes = {{{RunMode::Check, "check"}, {RunMode::Export, "export"}}};

// Options with a value; `forCheck` says whether --check takes it too.
struct ValueOption {
    const char* name;
    const char* alias;  // or nullptr
    const char* valueName;
    bool forCheck;
};
enum Value { kOutput, kStaff, kYear, kNorm, kOrganization, kOkpo, kNumber, kDate, kUnionDate, kUnionNumber,
             kHeadPosition, kHeadName, kHrPosition, kHrName, kDepartment, kValueCount };
constexpr std::array<ValueOption, kValueCount> kValues = {{
    {"output", "o", "ДОКУМЕНТ", false},
    {"staff", nullptr, "СПИСОК", true},
    {"year", nullptr, "ГОД", true},
    {"norm", nullptr, "ДНЕЙ", true},
    {"organization", nullptr, "ТЕКСТ", false},
    {"okpo", nullptr, "КОД", false},
    {"number", nullptr, "ТЕКСТ", false},
    {"date", nullptr, "ДД.ММ.ГГГГ", false},
    {"union-date", nullptr, "ДД.ММ.ГГГГ", false},
    {"union-number", nullptr, "ТЕКСТ", false},
    {"head-position", nullptr, "ТЕКСТ", false},
    {"head-name", nullptr, "ТЕКСТ", false},
    {"hr-position", nullptr, "ТЕКСТ", false},
    {"hr-name", nullptr, "ТЕКСТ", false},
    {"department", nullptr, "ТЕКСТ", false},
}};

QString Quoted(const QString& text) { return QStringLiteral("«%1»").arg(text); }
QString Dashed(const char* name) { return QStringLiteral("--") + QString::fromLatin1(name); }

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{QStringLiteral("help")};
    QCommandLineOption version{QStringLiteral("version")};
    std::vector<QCommandLineOption> modes;
    std::vector<QCommandLineOption> values;

    Parser() {
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
        parser.addOption(help);
        parser.addOption(version);
        for (const ModeFlag& mode : kModes) {
            modes.emplace_back(QString::fromLatin1(mode.name));
            parser.addOption(modes.back());
        }
        for (const ValueOption& value : kValues) {
            QStringList names{QString::fromLatin1(value.name)};
            if (value.alias != nullptr) names << QString::fromLatin1(value.alias);
            values.emplace_back(names, QString(), QString::fromUtf8(value.valueName));
            parser.addOption(values.back());
        }
    }
};

// The word that brought in an unknown option, as the user wrote it (up to any "=").
QString UnknownWord(const QStringList& arguments, const QString& name) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--")) break;
        const QString word = arguments[i].section(QLatin1Char('='), 0, 0);
        if (word == QStringLiteral("--") + name || word == QStringLiteral("-") + name) return word;
    }
    return QStringLiteral("--") + name;
}

// Qt's own parse errors, said in Russian.
QString ParseError(const QCommandLineParser& parser, const QStringList& arguments) {
    if (!parser.unknownOptionNames().isEmpty()) {
        return QStringLiteral("неизвестный параметр %1").arg(Quoted(UnknownWord(arguments, parser.unknownOptionNames().first())));
    }
    static const QRegularExpression missing(QStringLiteral("^Missing value after '(.*)'"));
    static const QRegularExpression unexpected(QStringLiteral("^Unexpected value after '(.*)'"));
    if (const auto match = missing.match(parser.errorText()); match.hasMatch()) {
        return QStringLiteral("после %1 нужно значение").arg(Quoted(match.captured(1)));
    }
    if (const auto match = unexpected.match(parser.errorText()); match.hasMatch()) {
        return QStringLiteral("параметр %1 пишется без значения").arg(Quoted(match.captured(1)));
    }
    return parser.errorText();
}

std::optional<int> NumberIn(const QString& text, int low, int high) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high) return std::nullopt;
    return value;
}

// A date as the form shows it, dd.mm.yyyy; typed as the date edits take it (1.6.2027 too).
std::optional<QString> FormDate(const QString& text) {
    const std::string slashed = core::ReadTypedDate(text.toStdString());
    if (slashed.empty() || !core::RealDateOf(slashed)) return std::nullopt;
    return QString::fromLatin1(slashed.c_str()).replace(QLatin1Char('/'), QLatin1Char('.'));
}

bool IsDocumentName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("pdf") || suffix == QLatin1String("xlsx");
}

// Fills `line` from the parsed options; returns the usage error or an empty text.
QString ReadRequest(const Parser& p, const QStringList& positional, CommandLine& line) {
    const QCommandLineParser& parser = p.parser;
    auto value = [&](Value v) { return parser.value(p.values[v]); };
    auto isSet = [&](Value v) { return parser.isSet(p.values[v]); };
    report::ReportRequest& request = line.request;

    if (line.mode == RunMode::Window) {
        for (int v = 0; v < kValueCount; ++v) {
            if (isSet(static_cast<Value>(v))) {
                return QStringLiteral("параметр %1 нужен только с --check или --export").arg(Quoted(Dashed(kValues[v].name)));
            }
        }
        line.files = positional;
        return {};
    }
    if (line.mode == RunMode::Check) {
        for (int v = 0; v < kValueCount; ++v) {
            if (!kValues[v].forCheck && isSet(static_cast<Value>(v))) {
                return QStringLiteral("параметр %1 нужен только для --export").arg(Quoted(Dashed(kValues[v].name)));
            }
        }
    }
    request.files = positional;
    if (line.mode == RunMode::Export) {
        if (isSet(kOutput)) {
            request.output = value(kOutput);
        } else if (!request.files.isEmpty() && IsDocumentName(request.files.last())) {
            request.output = request.files.takeLast();  // the older form: FILE.grf OUT.pdf
        }
        if (request.output.isEmpty()) return QStringLiteral("не указан файл документа: --output ДОКУМЕНТ.pdf или ДОКУМЕНТ.xlsx");
        if (!IsDocumentName(request.output)) {
            return QStringLiteral("документ %1 не годится: нужно имя с окончанием .pdf или .xlsx").arg(Quoted(request.output));
        }
        for (const QString& file : request.files) {
            if (IsDocumentName(file)) return QStringLiteral("документ указан дважды: %1 и %2").arg(Quoted(request.output), Quoted(file));
        }
    }
    if (request.files.isEmpty()) return QStringLiteral("не указан файл графика");
    if (isSet(kYear)) {
        const std::optional<int> year = NumberIn(value(kYear), kFirstYear, kLastYear);
        if (!year) return QStringLiteral("год %1 не годится: нужно число от %2 до %3").arg(Quoted(value(kYear))).arg(kFirstYear).arg(kLastYear);
        request.year = *year;
    }
    if (isSet(kNorm)) {
        const std::optional<int> norm = NumberIn(value(kNorm), 1, kMaxNorm);
        if (!norm) return QStringLiteral("норма %1 не годится: нужно число дней от 1 до %2").arg(Quoted(value(kNorm))).arg(kMaxNorm);
        request.norm = *norm;
    }
    request.staffList = value(kStaff);
    if (isSet(kStaff) && request.staffList.isEmpty()) return QStringLiteral("после «--staff» нужно имя файла");
    request.department = value(kDepartment);
    if (!request.department.isEmpty() && request.files.size() > 1) {
        return QStringLiteral("--department годится только для одного файла графика: подразделения нескольких файлов даёт список сотрудников или имена файлов");
    }
    report::DocumentHeader& header = request.header;
    header.organization = value(kOrganization);
    header.okpo = value(kOkpo).trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    if (!digits.match(header.okpo).hasMatch()) return QStringLiteral("код ОКПО %1 не годится: нужны цифры").arg(Quoted(header.okpo));
    header.documentNumber = value(kNumber);
    header.unionOpinionNumber = value(kUnionNumber);
    header.headPosition = value(kHeadPosition);
    header.headName = value(kHeadName);
    header.hrPosition = value(kHrPosition);
    header.hrName = value(kHrName);
    for (const auto& [option, field] : {std::pair{kDate, &report::DocumentHeader::documentDate},
                                        std::pair{kUnionDate, &report::DocumentHeader::unionOpinionDate}}) {
        if (!isSet(option)) continue;
        const std::optional<QString> date = FormDate(value(option));
        if (!date) {
            return QStringLiteral("дата %1 после %2 не годится: нужна дата в виде 01.12.2026")
                .arg(Quoted(value(option)), Quoted(Dashed(kValues[option].name)));
        }
        header.*field = *date;
    }
    return {};
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine line;
    Parser p;
    if (!p.parser.parse(arguments)) {
        line.error = ParseError(p.parser, arguments);
        return line;
    }
    line.help = p.parser.isSet(p.help);
    line.version = p.parser.isSet(p.version);
    int modes = 0;
    for (std::size_t i = 0; i < kModes.size(); ++i) {
        if (p.parser.isSet(p.modes[i])) {
            line.mode = kModes[i].mode;
            ++modes;
        }
    }
    if (modes > 1) {
        line.error = QStringLiteral("нужен один из параметров --check и --export, а не оба");
        return line;
    }
    if (line.help || line.version) return line;
    line.error = ReadRequest(p, p.parser.positionalArguments(), line);
    return line;
}

bool HasSingleDashWord(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if (word == QLatin1String("--")) return false;
        if (word.size() > 1 && word.startsWith(QLatin1Char('-')) && !word.startsWith(QLatin1String("--")) &&
            word.section(QLatin1Char('='), 0, 0) != QLatin1String("-o")) {
            return true;
        }
    }
    return false;
}

QString HelpText() {
    return QString::fromUtf8(
               "Использование: %1 [ФАЙЛ.grf]\n"
               "  или:         %1 --check [--staff СПИСОК] [--year ГОД] [--norm ДНЕЙ] ФАЙЛ.grf...\n"
               "  или:         %1 --export ФАЙЛ.grf... --output ДОКУМЕНТ.pdf|ДОКУМЕНТ.xlsx [ПАРАМЕТР]...\n"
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
               "  -o, --output ДОКУМЕНТ   файл документа, .pdf или .xlsx (можно и последним словом:\n"
               "               --export ФАЙЛ.grf ДОКУМЕНТ.pdf)\n"
               "  --staff СПИСОК   список сотрудников (CSV в UTF-8 или Windows-1251 с «;» или «,», или\n"
               "               книга .xlsx) со столбцами «ФИО», «Должность», «Табельный номер»,\n"
               "               «Подразделение» и, если нужно, «Дней отпуска» и «Примечание»\n"
               "  --year ГОД   год графика; без него — год, в котором начинается больше всего отпусков\n"
               "  --norm ДНЕЙ  дней отпуска в году у сотрудника, для которого список их не даёт (28)\n"
               "  --organization ТЕКСТ, --okpo КОД, --number ТЕКСТ, --date ДД.ММ.ГГГГ,\n"
               "  --union-date ДД.ММ.ГГГГ, --union-number ТЕКСТ, --head-position ТЕКСТ,\n"
               "  --head-name ТЕКСТ, --hr-position ТЕКСТ, --hr-name ТЕКСТ\n"
               "               шапка и подписи формы: организация, код по ОКПО, номер и дата документа,\n"
               "               дата и номер мнения профсоюзного органа, руководитель, руководитель\n"
               "               кадровой службы\n"
               "  --department ТЕКСТ   подразделение для одного файла графика, если список его не даёт\n"
               "               (иначе — имя файла: «Отдел продаж.grf» → «Отдел продаж»)\n"
               "\n"
               "  --help       показать эту справку и выйти\n"
               "  --version    показать версию программы и выйти\n"
               "  --           дальше только имена файлов (для имени, которое начинается с «-»)\n"
               "\n"
               "Рабочие файлы temp.st, temp.fl и hlp программа пишет в папку, из которой её запустили.\n")
        .arg(QString::fromLatin1(kProgramName));
}

QString VersionText() { return QStringLiteral("%1 %2\n").arg(QString::fromLatin1(kProgramName), QString::fromLatin1(kVersion)); }

QString UsageErrorText(const QString& error) {
    return QStringLiteral("%1: %2\nСписок параметров: %1 --help\n").arg(QString::fromLatin1(kProgramName), error);
}

}  // namespace app
