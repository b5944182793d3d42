/*
 * Builds an XLSX workbook with libxlsxwriter, called through XlsxCalls, and saves it over the
 * target only once it is whole. WriteXlsxFile opens a Scratch file and a workbook on it, lets
 * `make` supply an XlsxBook whose Write fills the sheets, closes the workbook, reads the bytes
 * back and hands them to fileio::SaveFileSafely. The cell methods write to the current sheet_, so
 * AddSheet has to come before them. Texts cut to a cell's size gather in cuts_, which WriteChecks
 * adds to its list. A failed library call travels as BuildFailure to WriteXlsxFile, which turns it
 * into core::FileError.
 */
#include "report/XlsxBook.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>

#include <QFile>
#include <QFileInfo>

#include "core/Calendar.h"
#include "core/Errors.h"
#include "fileio/ErrnoReason.h"
#include "fileio/FileStore.h"
#include "fileio/UniqueFd.h"
#include "report/ShownString.h"
#include "report/XlsxLibrary.h"

namespace report {

namespace {

constexpr std::array<double, 4> kChecksColumnChars = {30, 8, 30, 100};
constexpr double kSmallPt = 7;
constexpr double kTextPt = 9;
constexpr double kTitlePt = 13;
constexpr uint8_t kPaperA4 = 9;
constexpr double kMarginInches = 0.4;
constexpr double kLinePoints = 12;  // one wrapped line of 9-point text
constexpr double kRowPaddingPoints = 3;
constexpr double kMaxRowPoints = 409;    // the tallest row a sheet has
constexpr double kMaxColumnChars = 255;  // the widest column a sheet has
constexpr char kDateFormat[] = "dd.mm.yyyy";
constexpr char kZipMagic[] = "PK\x03\x04";

// A libxlsxwriter call that failed, with the system's reason where it had one.
struct BuildFailure {
    lxw_error error;
    int systemError;
};

void CheckCall(lxw_error error) {
    if (error != LXW_NO_ERROR) {
        throw BuildFailure{error, errno};
    }
}

template <typename T>
T* Made(T* made) {
    if (made == nullptr) {
        throw BuildFailure{LXW_ERROR_MEMORY_MALLOC_FAILED, ENOMEM};
    }
    return made;
}

}  // namespace

// Estimates by characters, not by glyph widths, how many lines a cell wraps to. In 7 characters
// "aaa bbb ccc" takes two lines: the first two words and their space fill 7 exactly, and the third
// starts a new line.
int WrappedLines(const QString& text, double chars) {
    const int perLine = std::max(1, static_cast<int>(chars));
    int lines = 0;
    for (const QStringView paragraph : QStringView(text).split(QLatin1Char('\n'))) {
        int used = 0;
        int count = 1;
        for (const QStringView word : paragraph.split(QLatin1Char(' '))) {
            qsizetype length = word.size();
            if (used > 0 && used + 1 + length > perLine) {
                ++count;
                used = 0;
            }
            // used is 0 here: a word this long does not fit behind another, so the test above has
            // moved it to a new line. A word of 12 at 5 a line goes 12, 7, 2, which makes three
            // lines, and the next word continues after those 2.
            while (length > perLine) {  // a word longer than the line breaks anywhere
                length -= perLine - used;
                ++count;
                used = 0;
            }
            used += (used > 0 ? 1 : 0) + static_cast<int>(length);
        }
        lines += count;
    }
    return std::max(1, lines);
}

double RowPoints(int lines) {
    return std::clamp(lines * kLinePoints + kRowPaddingPoints, kXlsxMinRowPoints, kMaxRowPoints);
}

// The width a column needs so that its longest text fits the tallest row there is.
double ColumnFor(double chars, qsizetype longest) {
    // (409 - 3) / 12 gives 33 whole lines, and one less is 32. A text of 1000 in a column of 20
    // widens it to 31: at 30 it takes 34 lines or 411 points, at 31 it takes 33 lines or 399
    // points and fits.
    const int maxLines = static_cast<int>((kMaxRowPoints - kRowPaddingPoints) / kLinePoints) - 1;
    while (chars < kMaxColumnChars &&
           RowPoints(WrappedLines(QString(longest, QLatin1Char('x')), chars)) >= kMaxRowPoints &&
           longest / std::max(1.0, chars) >= maxLines) {
        chars += 1;
    }
    return std::min(chars, kMaxColumnChars);
}

void XlsxBook::Check(lxw_error error) { CheckCall(error); }

XlsxBook::XlsxBook(const XlsxCalls& xlsx, lxw_workbook* book) : xlsx_(xlsx), book_(book) {
    small_ = Format(kSmallPt, false, false, LXW_ALIGN_CENTER);
    smallRight_ = Format(kSmallPt, false, false, LXW_ALIGN_RIGHT);
    text_ = Format(kTextPt, false, false, LXW_ALIGN_LEFT);
    textRight_ = Format(kTextPt, false, false, LXW_ALIGN_RIGHT);
    bold_ = Format(kTextPt, true, false, LXW_ALIGN_LEFT);
    boldBoxed_ = Format(kTextPt, true, true, LXW_ALIGN_CENTER);
    title_ = Format(kTitlePt, true, false, LXW_ALIGN_CENTER);
    boxed_ = Format(kTextPt, false, true, LXW_ALIGN_CENTER);
    boxedLeft_ = Format(kTextPt, false, true, LXW_ALIGN_LEFT);
    header_ = Format(kSmallPt, false, true, LXW_ALIGN_CENTER);
    underlined_ = Format(kTextPt, false, false, LXW_ALIGN_CENTER);
    xlsx_.format_set_bottom(underlined_, LXW_BORDER_THIN);
    number_ = Format(kTextPt, false, true, LXW_ALIGN_CENTER);
    xlsx_.format_set_num_format(number_, "0");
    date_ = Format(kTextPt, false, true, LXW_ALIGN_CENTER);
    xlsx_.format_set_num_format(date_, kDateFormat);
}

lxw_worksheet* XlsxBook::AddSheet(const char* name) {
    sheet_ = Made(xlsx_.workbook_add_worksheet(book_, name));
    return sheet_;
}

lxw_format* XlsxBook::Format(double points, bool bold, bool boxed, uint8_t align) {
    lxw_format* format = Made(xlsx_.workbook_add_format(book_));
    xlsx_.format_set_font_name(format, "Arial");
    xlsx_.format_set_font_size(format, points);
    if (bold) {
        xlsx_.format_set_bold(format);
    }
    if (boxed) {
        xlsx_.format_set_border(format, LXW_BORDER_THIN);
    }
    // Horizontal and vertical alignment are separate settings in the library, so the second call
    // does not undo the first. Wrapping is what lets the rows FitRow heightens show their further
    // lines.
    xlsx_.format_set_align(format, align);
    xlsx_.format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    xlsx_.format_set_text_wrap(format);
    return format;
}

// The text as a cell holds it: one longer than a cell is cut with «…» and named.
std::string XlsxBook::CellText(const QString& given, lxw_row_t row, lxw_col_t col) {
    // The writer takes C strings: a NUL would cut the cell, so it is written as the check lines
    // show it.
    const QString text = given.contains(QChar(0)) ? QString(given).replace(QChar(0), QStringLiteral("\\x00")) : given;
    if (text.size() <= kXlsxCellLimit) {
        return text.toStdString();
    }
    // Rows and columns count from 0 here, so row 4, column 2 is named C5. The single letter holds
    // for columns 0 to 25, A to Z.
    cuts_.push_back({{},
                     0,
                     {},
                     QStringLiteral("лист «%1», ячейка %2%3: текст длиннее %4 знаков сокращён")
                         .arg(QString::fromUtf8(sheet_->name))
                         .arg(QChar(static_cast<char16_t>('A' + col)))
                         .arg(row + 1)
                         .arg(kXlsxCellLimit)});
    return ShownString(text, kXlsxCellLimit - 1).toStdString();
}

void XlsxBook::Put(lxw_row_t row, lxw_col_t col, const QString& text, lxw_format* format) {
    // A blank cell still carries its format, so a boxed cell without text keeps its border.
    if (text.isEmpty()) {
        Check(xlsx_.worksheet_write_blank(sheet_, row, col, format));
    } else {
        Check(xlsx_.worksheet_write_string(sheet_, row, col, CellText(text, row, col).c_str(), format));
    }
}
void XlsxBook::Put(lxw_row_t row, lxw_col_t col, const char* text, lxw_format* format) {
    Put(row, col, QString::fromUtf8(text), format);
}
void XlsxBook::Merge(lxw_row_t row1, lxw_col_t col1, lxw_row_t row2, lxw_col_t col2, const QString& text,
                     lxw_format* format) {
    // The text goes to the range's top left cell, hence a cut is named there. libxlsxwriter
    // refuses a range of one cell, which Check turns into a failed export.
    Check(xlsx_.worksheet_merge_range(sheet_, row1, col1, row2, col2, CellText(text, row1, col1).c_str(), format));
}
void XlsxBook::Merge(lxw_row_t row1, lxw_col_t col1, lxw_row_t row2, lxw_col_t col2, const char* text,
                     lxw_format* format) {
    Merge(row1, col1, row2, col2, QString::fromUtf8(text), format);
}
void XlsxBook::Date(lxw_row_t row, lxw_col_t col, const std::chrono::year_month_day& date) {
    lxw_datetime when{static_cast<int>(date.year()),
                      static_cast<int>(static_cast<unsigned>(date.month())),
                      static_cast<int>(static_cast<unsigned>(date.day())),
                      0,
                      0,
                      0};
    Check(xlsx_.worksheet_write_datetime(sheet_, row, col, &when, date_));
}
void XlsxBook::DateOrText(lxw_row_t row, lxw_col_t col, const QString& text, lxw_format* format) {
    // `format` serves only the text: a real date takes date_ instead, so the cell holds a date
    // value and not its digits, and any other text is written as it was given.
    if (const auto date = core::RealDateOf(text.toStdString())) {
        Date(row, col, *date);
    } else {
        Put(row, col, text, format);
    }
}
// The text with the most lines sets the height, and `least` can only raise it. The number beside a
// text is the width in characters it wraps in, so it must match the column, or the merged columns,
// the text stands in.
void XlsxBook::FitRow(lxw_row_t row, std::initializer_list<std::pair<QString, double>> texts, double least) {
    int lines = 1;
    for (const auto& [text, chars] : texts) {
        lines = std::max(lines, WrappedLines(text, chars));
    }
    Check(xlsx_.worksheet_set_row(sheet_, row, std::max(least, RowPoints(lines)), nullptr));
}
void XlsxBook::Number(lxw_row_t row, lxw_col_t col, double value) {
    Check(xlsx_.worksheet_write_number(sheet_, row, col, value, number_));
}

void XlsxBook::PrintSetup(lxw_row_t repeatFirst, lxw_row_t repeatLast) {
    xlsx_.worksheet_set_landscape(sheet_);
    xlsx_.worksheet_set_paper(sheet_, kPaperA4);
    xlsx_.worksheet_set_margins(sheet_, kMarginInches, kMarginInches, kMarginInches, kMarginInches);
    xlsx_.worksheet_fit_to_pages(sheet_, 1, 0);
    Check(xlsx_.worksheet_repeat_rows(sheet_, repeatFirst, repeatLast));
}

void XlsxBook::WriteChecks(const Problems& given) {
    // The copy takes the cuts made so far, so the other sheets have to be written before this one.
    // Cuts made by the Put calls below go to cuts_ alone and are not listed here; the copy also
    // keeps the loop apart from a vector those calls may grow.
    Problems problems = given;
    problems.insert(problems.end(), cuts_.begin(), cuts_.end());
    for (std::size_t c = 0; c < kChecksColumnChars.size(); ++c) {
        Check(xlsx_.worksheet_set_column(sheet_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                         kChecksColumnChars[c], nullptr));
    }
    const std::array<const char*, 4> titles = {"Файл", "Строка", "Сотрудник", "Проблема"};
    for (lxw_col_t c = 0; c < titles.size(); ++c) {
        Put(0, c, titles[c], boldBoxed_);
    }
    xlsx_.worksheet_freeze_panes(sheet_, 1, 0);
    if (problems.empty()) {
        Merge(1, 0, 1, 3, "Проблем не найдено", boxedLeft_);
        return;
    }
    lxw_row_t row = 1;
    for (const Problem& problem : problems) {
        const QString employee = WithVisibleEscapes(problem.employee);
        const QString text = WithVisibleEscapes(problem.text);
        Put(row, 0, problem.file, boxedLeft_);
        if (problem.row > 0) {
            Check(xlsx_.worksheet_write_number(sheet_, row, 1, problem.row, number_));
        } else {
            Put(row, 1, QString(), boxed_);
        }
        Put(row, 2, employee, boxedLeft_);
        Put(row, 3, text, boxedLeft_);
        FitRow(
            row,
            {{problem.file, kChecksColumnChars[0]}, {employee, kChecksColumnChars[2]}, {text, kChecksColumnChars[3]}});
        ++row;
    }
}

namespace {

[[noreturn]] void Fail(const QString& path, const std::string& reason) {
    throw core::FileError("Не удалось сохранить файл " + fileio::QuotedPath(path) + ": " + reason);
}

std::string BuildFailureReason(const XlsxCalls& xlsx, const BuildFailure& failure) {
    switch (failure.error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return "не хватает памяти";
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        // For file and zip errors the system's reason says more, a full disk for one; systemError
        // is 0 when the library failed without one.
        if (failure.systemError != 0) {
            return fileio::ErrnoReason(failure.systemError);
        }
        return "сбой записи книги";
    default:
        return std::string("книга не составилась (") + xlsx.lxw_strerror(failure.error) + ")";
    }
}

// Where the workbook is put together: an unnamed file in the target's folder, which vanishes
// with the process whatever happens; a hidden named one where the file system has no unnamed
// files, removed when this goes.
class Scratch {
public:
    explicit Scratch(const QString& target) : target_(target) {
        folder_ = QFile::encodeName(QFileInfo(target).absolutePath()).toStdString();
        fd_ = fileio::UniqueFd(::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
        if (fd_.Valid()) {
            // The library takes a path, and this one leads back to the unnamed file. Where it
            // cannot be used, as without a mounted /proc, the unnamed file is given up and a named
            // one made.
            name_ = "/proc/self/fd/" + std::to_string(fd_.Get());
            if (::access(name_.c_str(), W_OK) == 0) {
                return;  // the writer reopens it by this name
            }
            fd_ = fileio::UniqueFd();
        } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            // The three codes let pass above say that unnamed files are not supported here.
            // Others, such as a missing folder, would stop a named file too, so they end the
            // export.
            Fail(target_, fileio::ErrnoReason(errno, fileio::FilePart::Folder));
        }
        std::string pattern =
            folder_ + "/." + QFile::encodeName(QFileInfo(target).fileName()).toStdString() + ".XXXXXX";
        fd_ = fileio::UniqueFd(::mkostemp(pattern.data(), O_CLOEXEC));
        if (!fd_.Valid()) {
            Fail(target_, fileio::ErrnoReason(errno, fileio::FilePart::Folder));
        }
        name_ = pattern;
        named_ = true;
    }
    ~Scratch() {
        if (named_) {
            ::unlink(name_.c_str());
        }
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Folder() const { return folder_; }

    // What the writer left there.
    QByteArray Bytes() const {
        // Reads through the descriptor opened at the start, so the writer must fill that very file
        // and not put another in its place. pread with its own offset starts at 0 wherever the
        // descriptor stands.
        QByteArray bytes;
        char chunk[1 << 16];
        for (off_t at = 0;;) {
            const ssize_t got = ::pread(fd_.Get(), chunk, sizeof chunk, at);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                Fail(target_, fileio::ErrnoReason(errno));
            }
            if (got == 0) {
                break;
            }
            bytes.append(chunk, got);
            at += got;
        }
        return bytes;
    }

private:
    QString target_;
    std::string folder_;
    std::string name_;
    fileio::UniqueFd fd_;
    bool named_ = false;
};

// The writer prints its own English lines on the error stream ("[ERROR] workbook_close(): Zip
// ZIP_ERRNO error…"); every failure is told in the program's words instead, so the stream is
// muted while the writer works.
class MutedErrorStream {
public:
    MutedErrorStream() {
        // Text buffered earlier goes out before the switch; the destructor flushes again before it
        // switches back, so the library's lines end in /dev/null. The descriptor belongs to the
        // whole process, so other threads are muted as well for that time.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) {
            ::dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            ::close(null);
        }
    }
    ~MutedErrorStream() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    MutedErrorStream(const MutedErrorStream&) = delete;
    MutedErrorStream& operator=(const MutedErrorStream&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

Problems WriteXlsxFile(const QString& path, const XlsxLibrary& library,
                       const std::function<std::unique_ptr<XlsxBook>(const XlsxCalls&, lxw_workbook*)>& make) {
    if (!library.Loaded()) {
        Fail(path, library.Failure());
    }
    const XlsxCalls& xlsx = library.Calls();
    // Made before the workbook and gone after it: whether this function returns or throws, the
    // destructor removes a named file.
    const Scratch scratch(path);
    std::string tmpdir = scratch.Folder();
    lxw_workbook_options options{};
    // The library's own temporary files go to the target's folder as well, not to the system's
    // one.
    options.tmpdir = tmpdir.data();
    Problems cuts;
    std::optional<BuildFailure> failure;
    {
        const MutedErrorStream muted;
        lxw_workbook* book = xlsx.workbook_new_opt(scratch.Name().c_str(), &options);
        if (book == nullptr) {
            failure = BuildFailure{LXW_ERROR_MEMORY_MALLOC_FAILED, ENOMEM};
        } else {
            try {
                const std::unique_ptr<XlsxBook> writer = make(xlsx, book);
                writer->Write();
                cuts = writer->CutProblems();
                // Clears an old value, so that a code found after workbook_close comes from that
                // call.
                errno = 0;
                // workbook_close frees the book on failure too, so this path must not free it
                // again; only a BuildFailure thrown before it leads to lxw_workbook_free. The
                // writer object outlives the book by a moment, so its destructor must not use it.
                const lxw_error closed = xlsx.workbook_close(book);
                if (closed != LXW_NO_ERROR) {
                    failure = BuildFailure{closed, errno};
                }
            } catch (const BuildFailure& failed) {
                xlsx.lxw_workbook_free(book);
                failure = failed;
            }
        }
    }
    if (failure) {
        Fail(path, BuildFailureReason(xlsx, *failure));
    }
    const QByteArray bytes = scratch.Bytes();
    // Even after a close without error the first bytes are tested, so that an empty or cut off
    // file without them does not replace the target.
    if (!bytes.startsWith(kZipMagic)) {
        Fail(path, "книга составилась неполной");
    }
    fileio::SaveFileSafely(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return cuts;
}

}  // namespace report
