// What a row explains when asked: a name too long for its label ends with «…» and shows whole in
// its tooltip above the deputies; the total keeps the schedule's count and tells in its tooltip
// how many of its days are holidays, as the print view and the T-7 count them.
#include <vector>

#include <QFontMetrics>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "tests/gui/window/WindowTestFixture.h"

namespace window_test {
namespace {

class RowTips : public WindowTest {
protected:
    // The tooltip `widget` shows when the pointer rests on it.
    static QString TipOf(QWidget* widget) {
        // A shown tooltip goes at once on a window activation anywhere; hideText() lets it fade.
        QObject elsewhere;
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&elsewhere, &activation);
        const QPoint pos(2, 2);
        QHelpEvent help(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
        QCoreApplication::sendEvent(widget, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

TEST_F(RowTips, ANameCutByItsLabelEndsWithAnEllipsisAndShowsWholeInItsTooltip) {
    const QString longName = QStringLiteral("Константинопольская-Гогенцоллерн Александра Вольдемаровна");
    Load({ScheduleLine("1", "2", Utf8(longName), {{"01032027", "05032027"}}),
          ScheduleLine("2", "", "Петрова", {{"01062027", "05062027"}})});
    QLabel* cut = NameLabel(1);
    const QString shown = cut->text();
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << Utf8(shown);
    EXPECT_TRUE(longName.startsWith(shown.chopped(1))) << Utf8(shown);
    EXPECT_LE(cut->fontMetrics().horizontalAdvance(shown), cut->width());
    const QString tip = TipOf(cut);
    EXPECT_TRUE(tip.startsWith(longName + QLatin1Char('\n'))) << Utf8(tip);
    EXPECT_TRUE(tip.contains(QStringLiteral("Замещают: "))) << Utf8(tip);
    EXPECT_TRUE(tip.contains(QStringLiteral("Петрова"))) << Utf8(tip);

    // A name that fits is shown as it is; its tooltip tells the deputies alone.
    EXPECT_EQ(NameLabel(2)->text(), QStringLiteral("Петрова"));
    EXPECT_EQ(TipOf(NameLabel(2)), QStringLiteral("Замещающих нет"));
}

// Twelve employees: a deputy number of row 15, where nobody stands, is told on the name as one
// past the last row is; once row 15 gets a name it names that employee.
TEST_F(RowTips, ADeputyNumberOfAnEmptyRowIsToldLikeOnePastTheLastRow) {
    std::vector<std::string> lines;
    for (int row = 1; row <= 12; ++row) {
        const std::string deputies = row == 4 ? "15" : (row == 5 ? "25" : "");
        lines.push_back(ScheduleLine(std::to_string(row), deputies, "Сотрудник " + std::to_string(row),
                                     {{"01062027", "14062027"}}));
    }
    Load(lines);
    EXPECT_EQ(TipOf(NameLabel(4)), QStringLiteral("Замещают: 15\n15 — такого сотрудника нет"));
    EXPECT_EQ(TipOf(NameLabel(5)), QStringLiteral("Замещают: 25\n25 — такого сотрудника нет"));
    SetCell(3, 15, QStringLiteral("Новиков"));
    EXPECT_EQ(TipOf(NameLabel(4)), QStringLiteral("Замещают: 15 Новиков"));
}

struct TotalCase {
    const char* name;
    std::vector<Period> periods;
    const char* total;
    const char* tip;
};

class TotalTips : public RowTips, public ::testing::WithParamInterface<TotalCase> {};

TEST_P(TotalTips, TheTotalKeepsItsCountAndItsTooltipTellsTheHolidays) {
    const TotalCase& c = GetParam();
    Load({ScheduleLine("1", "", "Иванов", c.periods)});
    EXPECT_EQ(TotalEdit(1)->text(), QString::fromUtf8(c.total));
    EXPECT_EQ(TipOf(TotalEdit(1)), QString::fromUtf8(c.tip));
}

INSTANTIATE_TEST_SUITE_P(Window, TotalTips,
                         ::testing::Values(TotalCase{"RussiaDayInside",
                                                     {{"01062027", "28062027"}},
                                                     "28",
                                                     "28 календарных дней, из них праздничных: 1, дней отпуска: 27"},
                                           TotalCase{"TwentyOneDays",
                                                     {{"01072027", "21072027"}},
                                                     "21",
                                                     "21 календарный день, из них праздничных: 0, дней отпуска: 21"},
                                           TotalCase{"TwoPeriodsOneOnMayDay",
                                                     {{"01052027", "02052027"}, {"03032027", "03032027"}},
                                                     "3",
                                                     "3 календарных дня, из них праздничных: 1, дней отпуска: 2"},
                                           TotalCase{"ElevenDays",
                                                     {{"01082027", "11082027"}},
                                                     "11",
                                                     "11 календарных дней, из них праздничных: 0, дней отпуска: 11"},
                                           TotalCase{"OverTheNewYearHolidays",
                                                     {{"26122027", "08012028"}},
                                                     "14",
                                                     "14 календарных дней, из них праздничных: 8, дней отпуска: 6"},
                                           TotalCase{"EndBeforeStart",
                                                     {{"10062027", "01062027"}},
                                                     "0",
                                                     "0 календарных дней, из них праздничных: 0, дней отпуска: 0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RowTips, TheTotalsTooltipFollowsATypedDate) {
    Load({ScheduleLine("1", "", "Иванов", {{"01062027", "10062027"}})});
    EXPECT_EQ(TipOf(TotalEdit(1)), QStringLiteral("10 календарных дней, из них праздничных: 0, дней отпуска: 10"));
    QLineEdit* end = EndEdit(1);
    end->setFocus(Qt::TabFocusReason);
    end->selectAll();
    QTest::keyClicks(end, QStringLiteral("12.06.2027"));
    QTest::keyClick(end, Qt::Key_Return);
    EXPECT_EQ(TotalEdit(1)->text(), QStringLiteral("12"));
    EXPECT_EQ(TipOf(TotalEdit(1)), QStringLiteral("12 календарных дней, из них праздничных: 1, дней отпуска: 11"));
}

}  // namespace
}  // namespace window_test
