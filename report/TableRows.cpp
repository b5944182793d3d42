/*
 * Turns the bytes of a CSV file into rows handed one at a time to a sink. OpenTableFile checks the
 * file; ReadCsvTable decodes it as UTF-8 and, when that fails, tells the sink to Restart and reads
 * again as Windows-1251. The first lines are gathered until a separator can be chosen, then they
 * and the later chunks pass through one CsvScanner, whose quote, CR and field state lives on
 * across chunk borders. CsvRows runs the same scanner over a text in memory. A TableBudget counts
 * the filled cells on the way and ends the reading with an exception past its limits.
 */
#include "report/TableRows.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <limits>
#include <optional>

#include <QFile>
#include <QStringDecoder>

#include "core/Errors.h"
#include "fileio/ErrnoReason.h"
#include "fileio/TextCodec.h"

namespace report {

namespace {

constexpr std::size_t kReadChunk = 256 * 1024;
constexpr int kHeaderSearchLines = 50;             // a title or a blank line or two may stand above the header
constexpr qsizetype kHeaderSearchChars = 1 << 20;  // the header is looked for in so much text at most
constexpr char kZipMagic[] = "PK\x03\x04";
constexpr qsizetype kZipMagicSize = 4;
const QChar kByteOrderMark(0xFEFF);
constexpr qint64 kMiB = 1 << 20;

// "2 000 000": a count as a Russian text groups its digits.
std::string Grouped(qint64 number) {
    const std::string digits = std::to_string(number);
    std::string grouped;
    // A space goes in wherever the digits still to come make whole groups of three: 1234567 gets
    // one before its second digit, with six to come, and one before its fifth, with three.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ' ';
        }
        grouped += digits[i];
    }
    return grouped;
}

// Reads into `buffer` what the file gives, retrying an interrupted read; 0 at its end.
std::size_t ReadSome(const QString& path, int fd, char* buffer, std::size_t size) {
    while (true) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            FailTableFile(path, fileio::ErrnoReason(errno));
        }
    }
}

// How many bytes at the end of `bytes` begin a UTF-8 sequence the next chunk completes.
std::size_t IncompleteTail(const char* bytes, std::size_t size) {
    // Steps back over at most three continuation bytes to the byte that leads the sequence. A
    // chunk ending in E2 82 gives back = 1 and a lead of length 3, so 2 bytes wait for the next
    // chunk; E2 82 AC is complete and gives 0.
    std::size_t back = 0;
    while (back < size && back < 3 && (static_cast<unsigned char>(bytes[size - 1 - back]) & 0xC0) == 0x80) {
        ++back;
    }
    if (back == size) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(bytes[size - 1 - back]);
    // A continuation byte still found here after three steps counts as length 1, so nothing is
    // held back and the decoder meets the broken bytes and reports them.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return length > back + 1 ? back + 1 : 0;
}

// The fields of a CSV text fed in pieces, as CsvRows reads them whole; rows go to the sink as
// they end. A field keeps at most kTableCellKept characters, and only in a column the sink keeps.
class CsvScanner {
public:
    CsvScanner(QChar separator, TableRowSink& sink, TableBudget& budget)
        : separator_(separator), sink_(sink), budget_(budget) {
        row_.number = line_;
    }

    void Feed(QStringView text) {
        const qsizetype size = text.size();
        qsizetype i = 0;
        // A CR that ended the last piece is settled by the first character of this one: before an
        // LF it belongs to the line end, otherwise it is text. An empty piece leaves it open.
        if (size > 0 && pendingCr_) {
            pendingCr_ = false;
            if (text[0] != QLatin1Char('\n')) {
                Append(u"\r");
            }
        }
        while (i < size) {
            const QChar c = text[i];
            if (quoted_) {
                if (pendingQuote_) {
                    pendingQuote_ = false;
                    if (c == QLatin1Char('"')) {
                        Append(u"\"");
                        ++i;
                    } else {
                        // i stays put, so the same character is read again as unquoted text, a
                        // separator or a line end. fieldStarted_ stays set, so a later quote no
                        // longer opens anything: "a"b"c gives ab"c.
                        quoted_ = false;  // the character goes on outside the quotes
                    }
                    continue;
                }
                qsizetype j = i;
                while (j < size && text[j] != QLatin1Char('"') && text[j] != QLatin1Char('\n')) {
                    ++j;
                }
                AppendText(text.mid(i, j - i));
                if (j == size) {
                    break;
                }
                if (text[j] == QLatin1Char('\n')) {
                    ++line_;
                    Append(u"\n");
                } else {
                    pendingQuote_ = true;
                }
                i = j + 1;
                continue;
            }
            // Only spaces may stand before an opening quote; they land in the field and EndField
            // trims them off.
            if (c == QLatin1Char('"') && !fieldStarted_) {
                quoted_ = true;
                fieldStarted_ = true;
                ++i;
            } else if (c == separator_) {
                EndField();
                ++i;
            } else if (c == QLatin1Char('\n')) {
                ++line_;
                EndRow();
                ++i;
            } else if (c == QLatin1Char('\r')) {
                if (i + 1 == size) {
                    pendingCr_ = true;
                } else if (text[i + 1] != QLatin1Char('\n')) {
                    Append(u"\r");
                }
                ++i;
            } else {
                // A run of ordinary characters; a quote inside a field is one of them.
                qsizetype j = i;
                // The branches above took whatever stops this loop, so at least one character is
                // consumed each time and Feed moves on.
                while (j < size) {
                    const QChar d = text[j];
                    if (d == separator_ || d == QLatin1Char('\n') || d == QLatin1Char('\r') ||
                        (d == QLatin1Char('"') && !fieldStarted_)) {
                        break;
                    }
                    if (!d.isSpace()) {
                        fieldStarted_ = true;
                    }
                    ++j;
                }
                AppendText(text.mid(i, j - i));
                i = j;
            }
        }
    }

    // Ends the text wherever it stands: an unclosed quote counts as closed, and a last line
    // without LF still becomes a row. After a final LF the row is empty and nothing is sent.
    void Finish() {
        if (pendingCr_) {
            Append(u"\r");
            pendingCr_ = false;
        }
        pendingQuote_ = false;
        quoted_ = false;
        EndRow();
    }

private:
    void Append(QStringView text) { AppendText(text); }

    void AppendText(QStringView text) {
        if (text.isEmpty()) {
            return;
        }
        // The whole length is counted even when the text is not kept, so skipped columns and the
        // part past kTableCellKept still weigh on the budget.
        fieldLength_ += text.size();
        if (!hasText_) {
            for (const QChar c : text) {
                if (!c.isSpace()) {
                    hasText_ = true;
                    break;
                }
            }
        }
        if (kept_ && field_.size() < kTableCellKept) {
            field_ += text.left(kTableCellKept - field_.size());
        }
    }

    // A field of spaces alone is neither counted nor stored. Keeps is asked about the coming
    // column before its text arrives, so that AppendText can drop the text at once.
    void EndField() {
        if (hasText_) {
            budget_.Take(fieldLength_);
            if (kept_) {
                row_.cells.emplace_back(column_, field_.trimmed());
            }
        }
        field_.clear();
        fieldLength_ = 0;
        hasText_ = false;
        fieldStarted_ = false;
        ++column_;
        kept_ = sink_.Keeps(column_);
    }

    void EndRow() {
        EndField();
        if (!row_.cells.empty()) {
            sink_.Row(row_);
        }
        row_.cells.clear();
        // Feed raises line_ before it calls EndRow, so this is already the line on which the next
        // row starts.
        row_.number = line_;
        column_ = 0;
        kept_ = sink_.Keeps(column_);
    }

    QChar separator_;
    TableRowSink& sink_;
    TableBudget& budget_;
    TableRow row_;
    QString field_;
    qint64 fieldLength_ = 0;
    int line_ = 1;
    int column_ = 0;
    bool kept_ = true;
    bool hasText_ = false;
    bool quoted_ = false;
    bool fieldStarted_ = false;
    bool pendingQuote_ = false;  // a quote inside quotes: doubled, or the field's end
    bool pendingCr_ = false;     // a CR at a piece's end: dropped when an LF follows
};

// One reading of a CSV file in one code page; false when the bytes are no UTF-8 after all.
bool ReadCsvAs(const QString& path, int fd, bool utf8, const SeparatorChooser& choose, TableRowSink& sink,
               const TableLimits& limits) {
    // Both readings share one descriptor, and the UTF-8 try may have left it anywhere in the file.
    if (::lseek(fd, 0, SEEK_SET) < 0) {
        FailTableFile(path, fileio::ErrnoReason(errno));
    }
    TableBudget budget(path, limits);
    std::optional<CsvScanner> scanner;
    QString firstLines;
    qsizetype lineBreaks = 0;
    const auto start = [&] {
        scanner.emplace(choose(firstLines), sink, budget);
        scanner->Feed(firstLines);
        firstLines = QString();
    };
    const auto take = [&](QStringView text) {
        if (scanner) {
            scanner->Feed(text);
            return;
        }
        firstLines += text;
        lineBreaks += text.count(QLatin1Char('\n'));
        if (lineBreaks >= kHeaderSearchLines || firstLines.size() >= kHeaderSearchChars) {
            start();
        }
    };
    std::vector<char> buffer(kReadChunk + 4);
    std::size_t carried = 0;  // the start of a UTF-8 sequence the next chunk ends
    bool first = true;
    while (true) {
        const std::size_t got = ReadSome(path, fd, buffer.data() + carried, kReadChunk);
        const std::size_t have = carried + got;
        if (got == 0 && carried == 0) {
            break;
        }
        QString text;
        if (utf8) {
            // At the end of the file nothing can complete a sequence, so the carried bytes go to
            // the stateless decoder, which reports them as an error, and the file is taken for no
            // UTF-8.
            const std::size_t tail = got == 0 ? 0 : IncompleteTail(buffer.data(), have);
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            text = decoder.decode(QByteArrayView(buffer.data(), static_cast<qsizetype>(have - tail)));
            if (decoder.hasError()) {
                return false;
            }
            std::copy(buffer.data() + have - tail, buffer.data() + have, buffer.data());
            carried = tail;
        } else {
            text = fileio::FromCp1251(std::string_view(buffer.data(), have));
            carried = 0;
        }
        if (first && text.startsWith(kByteOrderMark)) {
            text.remove(0, 1);
        }
        first = false;
        take(text);
        if (got == 0) {
            break;
        }
    }
    // A text below both bounds, also an empty one, gets its separator only here.
    if (!scanner) {
        start();
    }
    scanner->Finish();
    return true;
}

}  // namespace

void FailTableFile(const QString& path, const std::string& reason) {
    throw core::FileError("Не удалось прочитать список сотрудников " + fileio::QuotedPath(path) + ": " + reason);
}

TableFile OpenTableFile(const QString& path) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer; the S_ISREG test below refuses
    // it instead. fstat asks about the opened file, not the path, so what is checked is what will
    // be read.
    fileio::UniqueFd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.Valid()) {
        FailTableFile(path, fileio::ErrnoReason(errno));
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        FailTableFile(path, fileio::ErrnoReason(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        FailTableFile(path, fileio::NotRegularReason(info.st_mode));
    }
    if (info.st_size > kMaxTableFileBytes) {
        FailTableFile(path, "файл больше " + std::to_string(kMaxTableFileBytes >> 20) + " МБ (" +
                                std::to_string(info.st_size) + " байт)");
    }
    return {std::move(fd), info.st_size};
}

bool IsZipFile(const TableFile& file) {
    // pread leaves the file offset alone. A file shorter than four bytes or a failed read counts
    // as no zip.
    std::array<char, kZipMagicSize> head{};
    const ssize_t got = ::pread(file.fd.Get(), head.data(), head.size(), 0);
    return got == kZipMagicSize && std::equal(head.begin(), head.end(), kZipMagic);
}

void TableBudget::Take(qint64 length) {
    ++cells_;
    chars_ += length;
    if (cells_ > limits_.cells) {
        FailTableFile(path_, "в нём больше " + Grouped(limits_.cells) +
                                 " заполненных ячеек — это не список сотрудников (большой список разделите на "
                                 "несколько)");
    }
    if (chars_ > limits_.textChars) {
        const std::string amount = limits_.textChars >= kMiB ? std::to_string(limits_.textChars / kMiB) + " МБ"
                                                             : Grouped(limits_.textChars) + " знаков";
        FailTableFile(path_, "текста в его ячейках больше " + amount +
                                 " (общая строка книги считается в каждой ячейке, где она стоит) — это не список "
                                 "сотрудников");
    }
}

QString TableRow::At(int column) const {
    for (const auto& [at, text] : cells) {
        if (at == column) {
            return text;
        }
        if (at > column) {
            break;
        }
    }
    return {};
}

void ReadCsvTable(const QString& path, const TableFile& file, const SeparatorChooser& choose, TableRowSink& sink,
                  const TableLimits& limits) {
    if (ReadCsvAs(path, file.fd.Get(), true, choose, sink, limits)) {
        return;
    }
    // Rows before the first invalid byte may already have gone to the sink, so it must drop them.
    // A separator or limit failure in the first reading is thrown at once, without a second try.
    sink.Restart();
    ReadCsvAs(path, file.fd.Get(), false, choose, sink, limits);
}

TableRows CsvRows(const QString& text, QChar separator, int maxRows) {
    struct Collect final : TableRowSink {
        TableRows rows;
        void Row(const TableRow& row) override { rows.push_back(row); }
        bool Keeps(int) const override { return true; }
        void Restart() override { rows.clear(); }
    } collect;
    // Unbounded here: the text is already in memory; only the rows asked for are kept.
    TableBudget budget(QString(), {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()});
    CsvScanner scanner(separator, collect, budget);
    if (maxRows < 0) {
        scanner.Feed(text);
        scanner.Finish();
        return std::move(collect.rows);
    }
    // Line by line, so that a long text is not read past the rows asked for.
    qsizetype at = 0;
    while (at < text.size() && static_cast<int>(collect.rows.size()) < maxRows) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), at);
        end = end < 0 ? text.size() : end + 1;
        scanner.Feed(QStringView(text).mid(at, end - at));
        at = end;
    }
    // Finish may add the last line's row, so it runs only while there is room; with maxRows 0
    // nothing is read and the result is empty.
    if (static_cast<int>(collect.rows.size()) < maxRows) {
        scanner.Finish();
    }
    if (static_cast<int>(collect.rows.size()) > maxRows) {
        collect.rows.resize(static_cast<std::size_t>(maxRows));
    }
    return std::move(collect.rows);
}

}  // namespace report
