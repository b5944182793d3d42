// The first sheet of an XLSX workbook, row by row: the zip through minizip's unzip (the library the XLSX
// writer already brings; QuaZip bundles its own copy of the same functions under the same names,
// and the two in one process call into each other and crash), the XML through QXmlStreamReader.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include <QFile>
#include <QXmlStreamReader>

#include <unzip.h>

#include "core/Errors.h"
#include "fileio/ErrnoReason.h"
#include "report/TableRows.h"

namespace report {

namespace {

// The parts of the package that are asked for by name. The two defaults below serve when the
// relations are missing or name no such part.
constexpr char kWorkbookEntry[] = "xl/workbook.xml";
constexpr char kWorkbookRelsEntry[] = "xl/_rels/workbook.xml.rels";
constexpr char kDefaultSheetEntry[] = "xl/worksheets/sheet1.xml";
constexpr char kDefaultStringsEntry[] = "xl/sharedStrings.xml";
constexpr char kPackageFolder[] = "xl/";
constexpr int kReadChunk = 1 << 16;
// Under this bound a double still holds each whole number exactly and the cast to qint64 in
// NumberText cannot overflow.
constexpr double kLargestWholeNumber = 1e15;  // beyond it a number keeps its exponent form

// Does not return, and the code after each check counts on that: past the test in the constructor,
// for one, zip_ is taken to be non-null.
[[noreturn]] void Fail(const QString& path, const std::string& reason) { FailTableFile(path, reason); }

// The workbook's zip, read through the descriptor already checked to be a regular file.
class Workbook {
public:
    Workbook(const QString& path, int fd) : path_(path), fd_(fd) {
        // The stdio callbacks are filled in first and only the opening one is replaced, so
        // reading, seeking and closing work on the FILE* that the replacement returns.
        zlib_filefunc64_def functions;
        fill_fopen64_filefunc(&functions);
        // The name passed in is ignored and the descriptor opened instead, so the bytes read are
        // those of the file already checked, even if the path has come to name another one since.
        functions.zopen64_file = [](voidpf opaque, const void*, int) -> voidpf {
            // A duplicate is needed because closing the zip closes its FILE* and the descriptor
            // under it, while fd_ still belongs to the caller.
            const int copy = ::dup(*static_cast<const int*>(opaque));
            if (copy < 0) {
                return nullptr;
            }
            // Once this succeeds the FILE* owns the duplicate; when it fails nobody does, so it is
            // closed by hand. The null result then makes the opening of the zip fail.
            std::FILE* file = ::fdopen(copy, "rb");
            if (file == nullptr) {
                ::close(copy);
            }
            return file;
        };
        // The callback keeps the address of a member, so the object must stay where it is; the
        // deleted copy operations see to that.
        functions.opaque = &fd_;
        zip_ = unzOpen2_64(QFile::encodeName(path).constData(), &functions);
        if (zip_ == nullptr) {
            Fail(path_, "это не книга Excel (.xlsx)");
        }
    }
    ~Workbook() { unzClose(zip_); }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // An entry whole; a missing one is empty when `required` is false.
    QByteArray Entry(const QString& entry, bool required = true) {
        const std::string name = entry.toStdString();
        // The last argument asks for a case-sensitive comparison of names. On success the entry
        // found becomes the current one, which the calls below work on.
        if (unzLocateFile(zip_, name.c_str(), 1) != UNZ_OK) {
            if (required) {
                Fail(path_, "в книге нет части " + name + " (это не книга Excel?)");
            }
            return {};
        }
        if (unzOpenCurrentFile(zip_) != UNZ_OK) {
            Fail(path_, "часть книги " + name + " не читается");
        }
        QByteArray bytes;
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK) {
            // What the entry says it holds, believed only up to the bound: growing by doubling
            // would take twice the room.
            bytes.reserve(static_cast<qsizetype>(
                std::min<ZPOS64_T>(info.uncompressed_size, static_cast<ZPOS64_T>(kMaxTableFileBytes) + 1)));
        }
        char chunk[kReadChunk];
        while (true) {
            const int got = unzReadCurrentFile(zip_, chunk, sizeof chunk);
            if (got < 0) {
                unzCloseCurrentFile(zip_);
                Fail(path_, "книга повреждена (часть " + name + ")");
            }
            if (got == 0) {
                break;
            }
            bytes.append(chunk, got);
            // Counts the bytes really unpacked, whatever size the entry declares, so a small entry
            // that unpacks to a huge one stops here, at most one chunk past the bound.
            if (bytes.size() > kMaxTableFileBytes) {
                unzCloseCurrentFile(zip_);
                Fail(path_, "часть книги " + name + " больше " + std::to_string(kMaxTableFileBytes >> 20) + " МБ");
            }
        }
        // The checksum of an entry read to its end is compared on closing, so this result has to
        // be checked: damage that still unpacks shows up only here.
        if (unzCloseCurrentFile(zip_) != UNZ_OK) {
            Fail(path_, "книга повреждена (часть " + name + ")");
        }
        return bytes;
    }

private:
    QString path_;
    int fd_;
    unzFile zip_ = nullptr;
};

// The first sheet's part and the shared strings' part, from the workbook and its relations.
std::pair<QString, QString> SheetParts(Workbook& book) {
    QString firstId;
    QXmlStreamReader workbook(book.Entry(QString::fromLatin1(kWorkbookEntry)));
    // Stops at the first sheet that has an id, in the order the workbook lists them, which need
    // not be the order of the part names. The id is only a key into the relations read below.
    while (!workbook.atEnd() && firstId.isEmpty()) {
        if (workbook.readNext() == QXmlStreamReader::StartElement && workbook.name() == QLatin1String("sheet")) {
            for (const QXmlStreamAttribute& attribute : workbook.attributes()) {
                // The attribute is matched by its local name, so any namespace prefix will do;
                // sheetId is a different name and does not match.
                if (attribute.name() == QLatin1String("id")) {
                    firstId = attribute.value().toString();
                }
            }
        }
    }
    QString sheet = QString::fromLatin1(kDefaultSheetEntry);
    QString strings = QString::fromLatin1(kDefaultStringsEntry);
    QXmlStreamReader rels(book.Entry(QString::fromLatin1(kWorkbookRelsEntry), false));
    // Turns a relation's target into the name of a zip entry, which has no leading slash: both
    // "worksheets/sheet2.xml" and "/xl/worksheets/sheet2.xml" give "xl/worksheets/sheet2.xml".
    auto part = [](QString target) {
        if (target.startsWith(QLatin1Char('/'))) {
            return target.mid(1);
        }
        return QString::fromLatin1(kPackageFolder) + target;
    };
    while (!rels.atEnd()) {
        if (rels.readNext() != QXmlStreamReader::StartElement || rels.name() != QLatin1String("Relationship")) {
            continue;
        }
        const QXmlStreamAttributes attributes = rels.attributes();
        const QString target = attributes.value(QStringLiteral("Target")).toString();
        if (!firstId.isEmpty() && attributes.value(QStringLiteral("Id")) == firstId) {
            sheet = part(target);
        }
        // Only the end of the type is compared, as the address before it differs between the two
        // variants of the format.
        if (attributes.value(QStringLiteral("Type")).endsWith(QLatin1String("/sharedStrings"))) {
            strings = part(target);
        }
    }
    return {sheet, strings};
}

// Text runs of an <si> or <is> (its <t> elements, phonetic runs left out), read as views into
// the reader's buffer: a huge string is measured, and only its beginning copied.
struct RichText {
    QString kept;       // at most kTableCellKept characters
    qint64 length = 0;  // of the whole text
};

// Expects the reader to stand on the start of `element` and leaves it on the matching end, so the
// caller's loop goes on with what follows.
RichText ReadRichText(QXmlStreamReader& xml, QStringView element) {
    RichText text;
    int inT = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == element) {
                break;
            }
            if (xml.name() == QLatin1String("t") && inT > 0) {
                --inT;
            }
        } else if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("rPh")) {
                // Skipping to the end of the phonetic run also passes over the <t> inside it, so
                // its text is neither kept nor counted.
                xml.skipCurrentElement();
            } else if (xml.name() == QLatin1String("t")) {
                ++inT;
            }
        } else if (token == QXmlStreamReader::Characters && inT > 0) {
            const QStringView run = xml.text();
            // A text may come in several pieces, so both fields add up. With room left for 3
            // characters, a piece of 10 adds 3 to `kept` and 10 to `length`.
            text.length += run.size();
            if (text.kept.size() < kTableCellKept) {
                text.kept += run.left(kTableCellKept - text.kept.size());
            }
        }
    }
    return text;
}

// The shared strings, each as its beginning and its whole length.
class SharedStrings {
public:
    explicit SharedStrings(const QByteArray& bytes) {
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si")) {
                const RichText text = ReadRichText(xml, u"si");
                // The entry is recorded before its text is appended, since the size of kept_ at
                // that moment is where the text will begin: "ABC" and "DE" give the positions 0
                // and 3. An empty <si> gets an entry too, or the later indexes would shift.
                entries_.push_back({kept_.size(), text.kept.size(), text.length});
                kept_ += text.kept;
            }
        }
    }

    bool Has(qsizetype index) const { return index >= 0 && index < static_cast<qsizetype>(entries_.size()); }
    // The index must have passed Has(). The view points into kept_, so it is good only as long as
    // this object.
    QStringView Kept(qsizetype index) const {
        const Entry& entry = entries_[static_cast<std::size_t>(index)];
        return QStringView(kept_).mid(entry.at, entry.kept);
    }
    qint64 Length(qsizetype index) const { return entries_[static_cast<std::size_t>(index)].length; }

private:
    struct Entry {
        qsizetype at;
        qsizetype kept;
        qint64 length;
    };
    QString kept_;
    std::vector<Entry> entries_;
};

// "BC12" -> 54 (from 0); -1 without letters.
int ColumnOf(QStringView reference) {
    int column = 0;
    int letters = 0;
    for (const QChar c : reference) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z')) {
            break;
        }
        // Letters are digits from 1 to 26, not from 0: B is 2, C is 3, so "BC" is 2 * 26 + 3 = 55,
        // and one less is returned. More than three letters are refused, which also keeps the sum
        // small.
        column = column * 26 + (c.unicode() - 'A' + 1);
        if (++letters > 3) {
            return -1;
        }
    }
    return letters == 0 ? -1 : column - 1;
}

// Gives a whole number its plain digits, however it was stored: "4.5E4" and "45000.0" both become
// "45000". Fractions, numbers from the bound up and anything that is no number stay as written.
QString NumberText(const QString& value) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok && std::isfinite(number) && std::fabs(number) < kLargestWholeNumber && number == std::floor(number)) {
        return QString::number(static_cast<qint64>(number));
    }
    return value;
}

// A cell's text from its value: the beginning kept, the length counted whole.
struct CellText {
    QString kept;
    qint64 length = 0;
};

CellText ValueText(const QString& type, const QString& value, const SharedStrings& shared) {
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = value.toInt(&ok);
        // An index that is no number or points past the table gives an empty text, and SheetRows
        // then treats the cell as blank.
        if (!ok || !shared.Has(index)) {
            return {};
        }
        return {shared.Kept(index).toString(), shared.Length(index)};
    }
    // A cell without a type is a number. Other types keep their value untouched, so digits stored
    // as text do not lose their leading zeros.
    const QString text = type.isEmpty() || type == QLatin1String("n") ? NumberText(value) : value;
    return {text.left(kTableCellKept), text.size()};
}

void SheetRows(const QByteArray& bytes, const SharedStrings& shared, const QString& path, TableRowSink& sink,
               TableBudget& budget) {
    QXmlStreamReader xml(bytes);
    TableRow row;
    bool inRow = false;
    int nextColumn = 0;
    int previousRow = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("row")) {
            // A row with no kept cell is not passed on, but its number is still remembered for the
            // rows after it.
            if (!row.cells.empty()) {
                sink.Row(row);
            }
            previousRow = row.number;
            row = TableRow{};
            inRow = false;
            continue;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int number = xml.attributes().value(QStringLiteral("r")).toInt(&ok);
            row = TableRow{};
            // A row without a usable number follows the one before: after row 7 it is row 8.
            row.number = ok && number > 0 ? number : previousRow + 1;
            inRow = true;
            nextColumn = 0;
        } else if (xml.name() == QLatin1String("c") && inRow) {
            const QXmlStreamAttributes attributes = xml.attributes();
            const int byReference = ColumnOf(attributes.value(QStringLiteral("r")));
            // A cell without a usable reference stands right after the cell before it, or in
            // column 0 at the start of a row.
            const int column = byReference >= 0 ? byReference : nextColumn;
            nextColumn = column + 1;
            const QString type = attributes.value(QStringLiteral("t")).toString();
            CellText text;
            while (!xml.atEnd()) {
                const QXmlStreamReader::TokenType inner = xml.readNext();
                if (inner == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c")) {
                    break;
                }
                if (inner != QXmlStreamReader::StartElement) {
                    continue;
                }
                if (xml.name() == QLatin1String("v")) {
                    text = ValueText(type, xml.readElementText(), shared);
                } else if (xml.name() == QLatin1String("is")) {
                    const RichText rich = ReadRichText(xml, u"is");
                    text = {rich.kept, rich.length};
                } else {
                    xml.skipCurrentElement();  // a formula: its cached value follows in <v>
                }
            }
            const QString trimmed = text.kept.trimmed();
            if (trimmed.isEmpty()) {
                continue;
            }
            // The whole length is charged, not the kept part, and before the column is looked at,
            // so texts in columns the sink does not want count as well. Blank cells cost nothing.
            budget.Take(text.length);
            // Keeps the cells in strictly rising column order: a repeated column, or one that
            // comes after a higher one, is dropped and the first cell stands.
            if (sink.Keeps(column) && (row.cells.empty() || row.cells.back().first < column)) {
                row.cells.emplace_back(column, trimmed);
            }
        }
    }
    // The reader also stops at an error, so a broken sheet is told from a finished one only here.
    // The sink may already have received the rows before the break.
    if (xml.hasError()) {
        Fail(path, "лист книги повреждён: " + xml.errorString().toStdString());
    }
}

}  // namespace

void ReadXlsxTable(const QString& path, const TableFile& file, TableRowSink& sink, const TableLimits& limits) {
    Workbook book(path, file.fd.Get());
    const auto [sheet, strings] = SheetParts(book);
    // The strings come first because cells refer to them by index. They are optional: a workbook
    // of numbers and inline texts may have none. Their unpacked XML is freed at the end of this
    // statement, before the sheet is unpacked.
    const SharedStrings shared(book.Entry(strings, false));
    TableBudget budget(path, limits);
    SheetRows(book.Entry(sheet), shared, path, sink, budget);
}

}  // namespace report
