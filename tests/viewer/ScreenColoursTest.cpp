// The print view on screen colours the periods as the PDF it saves does: period by period, a
// period maroon where it shares a day with a deputy's, and the conflicts named in maroon. Both
// are read as pixels: the window's table grabbed, the PDF rendered by poppler.
#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>

#include <map>
#include <optional>
#include <vector>

#include "core/ScheduleTable.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/SchedulePages.h"
#include "viewer/ScheduleView.h"
#include "viewer/WholeSchedule.h"

namespace viewer {
namespace {

enum class Ink { kNone, kPlain, kMaroon };

const char* InkName(Ink ink) {
    switch (ink) {
    case Ink::kNone:
        return "none";
    case Ink::kPlain:
        return "plain";
    case Ink::kMaroon:
        return "maroon";
    }
    return "?";
}

std::string InksText(const std::vector<Ink>& inks) {
    std::string text;
    for (const Ink ink : inks) {
        text += std::string(InkName(ink)) + " ";
    }
    return text;
}

// The ink of a pixel of text: maroon where red stands well above green and blue, plain where the
// three are near each other (black or grey text, antialiased), none for the light background.
Ink InkOf(QRgb pixel) {
    const int r = qRed(pixel);
    const int g = qGreen(pixel);
    const int b = qBlue(pixel);
    if (std::min({r, g, b}) > 200) {
        return Ink::kNone;
    }
    if (r - std::max(g, b) > 40) {
        return Ink::kMaroon;
    }
    if (std::abs(r - g) < 30 && std::abs(r - b) < 30) {
        return Ink::kPlain;
    }
    return Ink::kNone;
}

// The ink most pixels of `area` have.
Ink InkIn(const QImage& image, const QRect& area) {
    int maroon = 0;
    int plain = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const Ink ink = InkOf(image.pixel(x, y));
            maroon += ink == Ink::kMaroon;
            plain += ink == Ink::kPlain;
        }
    }
    if (maroon == 0 && plain == 0) {
        return Ink::kNone;
    }
    return maroon > plain ? Ink::kMaroon : Ink::kPlain;
}

// Runs of one ink from top to bottom, each once: lines of one colour that follow each other
// count as one run, whether their glyphs touch or not.
std::vector<Ink> InkRuns(const QImage& image, const QRect& cell) {
    std::vector<Ink> runs;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        const Ink ink = InkIn(image, QRect(cell.left(), y, cell.width(), 1));
        if (ink != Ink::kNone && (runs.empty() || runs.back() != ink)) {
            runs.push_back(ink);
        }
    }
    return runs;
}

std::vector<Ink> Runs(const std::vector<Ink>& lines) {
    std::vector<Ink> runs;
    for (const Ink ink : lines) {
        if (runs.empty() || runs.back() != ink) {
            runs.push_back(ink);
        }
    }
    return runs;
}

void SetPeriod(core::ScheduleTable& table, int row, int period, const char* start, const char* end) {
    table.SetCell(core::StartColumn(period), row, start);
    table.SetCell(core::EndColumn(period), row, end);
}

// Иванов names Петров, who names him back; only some of their periods clash. Сидорова names
// Иванов; her second period clashes with his first. Орлов clashes with nobody.
core::ScheduleTable Department() {
    core::ScheduleTable table;
    const QString names[] = {QStringLiteral("Иванов И. И."), QStringLiteral("Петров П. П."),
                             QStringLiteral("Сидорова С. С."), QStringLiteral("Орлов О. О.")};
    for (int row = 1; row <= 4; ++row) {
        table.SetCell(core::kNumberColumn, row, std::to_string(row));
        table.SetCell(core::kNameColumn, row, testsupport::Cp1251(names[row - 1]));
    }
    table.SetCell(core::kDeputiesColumn, 1, "2");
    table.SetCell(core::kDeputiesColumn, 2, "1");
    table.SetCell(core::kDeputiesColumn, 3, "1");
    SetPeriod(table, 1, 1, "01032027", "14032027");
    SetPeriod(table, 1, 2, "05062027", "20062027");
    SetPeriod(table, 1, 3, "01092027", "14092027");
    SetPeriod(table, 2, 1, "01052027", "14052027");
    SetPeriod(table, 2, 2, "15062027", "28062027");
    SetPeriod(table, 3, 1, "01022027", "14022027");
    SetPeriod(table, 3, 2, "10032027", "23032027");
    SetPeriod(table, 4, 1, "01062027", "28062027");
    return table;
}

// Which of each row's periods clash, from the dates above: Иванов 2 with Петров 2 (mutual),
// Иванов 1 with Сидорова 2.
const std::map<int, std::vector<bool>> kClashes = {
    {1, {true, true, false}}, {2, {false, true}}, {3, {false, true}}, {4, {false}}};

std::optional<QString> Tool(const QString& name) {
    const QString tool = QStandardPaths::findExecutable(name);
    if (tool.isEmpty()) {
        return std::nullopt;
    }
    return tool;
}

bool RunTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

struct PdfWord {
    QString text;
    QRectF box;  // points
};

TEST(ScreenColours, PeriodByPeriodAsThePdf) {
    const PrintRows whole = WholeSchedule::fromTable(Department());
    const SchedulePages pages(QStringLiteral("График"), whole, 2027);
    ASSERT_EQ(whole.rows().size(), 4);

    // The screen: the periods column grabbed, each row's colours from top to bottom.
    ScheduleView view(pages);
    view.resize(1400, 700);
    view.show();
    auto* cells = view.findChild<QTableWidget*>(QStringLiteral("scheduleTable"));
    ASSERT_NE(cells, nullptr);
    const QImage screen = cells->viewport()->grab().toImage();
    constexpr int kPeriodsColumn = 2;
    std::map<int, std::vector<Ink>> screenRuns;
    for (int r = 0; r < whole.rows().size(); ++r) {
        const QRect cell = cells->visualRect(cells->model()->index(r, kPeriodsColumn));
        screenRuns[whole.rows().at(r).line] = InkRuns(screen, cell);
    }

    // What each row must show: its periods as they clash, then the conflicts named, if any.
    for (const PrintRows::Row& row : whole.rows()) {
        std::vector<Ink> lines;
        for (const bool clash : kClashes.at(row.line)) {
            lines.push_back(clash ? Ink::kMaroon : Ink::kPlain);
        }
        if (!row.conflicts.isEmpty()) {
            lines.push_back(Ink::kMaroon);
        }
        EXPECT_EQ(InksText(screenRuns[row.line]), InksText(Runs(lines))) << "screen, row " << row.line;
    }

    // The PDF: each period's dates found by pdftotext, their pixels read from poppler's picture.
    const std::optional<QString> pdftotext = Tool(QStringLiteral("pdftotext"));
    const std::optional<QString> pdftoppm = Tool(QStringLiteral("pdftoppm"));
    if (!pdftotext || !pdftoppm) {
        GTEST_SKIP() << "poppler's pdftotext and pdftoppm are not installed";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("schedule.pdf"));
    pages.savePdf(pdf);
    const QString words = dir.filePath(QStringLiteral("words.html"));
    ASSERT_TRUE(RunTool(*pdftotext, {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                     QStringLiteral("-l"), QStringLiteral("1"), pdf, words}));
    constexpr int kDpi = 144;
    constexpr double kPixelsPerPoint = kDpi / 72.0;
    ASSERT_TRUE(
        RunTool(*pdftoppm, {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"),
                            QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
                            QStringLiteral("-l"), QStringLiteral("1"), pdf, dir.filePath(QStringLiteral("page"))}));
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());

    std::vector<PdfWord> found;
    const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto match = word.globalMatch(QString::fromUtf8(testing::ReadFile(words))); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        found.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    // The ink of every place the text stands; each must agree.
    const auto pdfInk = [&](const QString& text) {
        std::optional<Ink> ink;
        for (const PdfWord& w : found) {
            if (w.text != text) {
                continue;
            }
            const QRectF box = w.box;
            const Ink here = InkIn(page, QRect(QPoint(static_cast<int>(box.left() * kPixelsPerPoint),
                                                      static_cast<int>(box.top() * kPixelsPerPoint)),
                                               QPoint(static_cast<int>(box.right() * kPixelsPerPoint),
                                                      static_cast<int>(box.bottom() * kPixelsPerPoint))));
            EXPECT_TRUE(!ink || *ink == here) << text.toStdString() << " stands in two colours";
            ink = here;
        }
        EXPECT_TRUE(ink.has_value()) << text.toStdString() << " not found in the PDF";
        return ink.value_or(Ink::kNone);
    };
    for (const PrintRows::Row& row : whole.rows()) {
        std::vector<Ink> lines;
        for (const VacationPeriod& period : row.periods) {
            lines.push_back(pdfInk(period.shortText(2027)));
        }
        if (!row.conflicts.isEmpty()) {
            lines.push_back(pdfInk(QStringLiteral("пересекается")));
        }
        EXPECT_EQ(InksText(Runs(lines)), InksText(screenRuns[row.line])) << "PDF against the screen, row " << row.line;
    }
}

}  // namespace
}  // namespace viewer
