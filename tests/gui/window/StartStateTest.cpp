// The window as the user finds it: rows, controls, menu, focus order, the one-time layout,
// scrolling and the start directory.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "fileio/TextCodec.h"
#include "tests/gui/window/WindowTestFixture.h"
#include "window/TaggedPanel.h"

namespace window_test {
namespace {

// One kind of control in a row. Numbers run on through the whole window instead of starting again
// in each row, so a control's name is the word followed by factor * row + offset: {"Label", 4, -3}
// is Label1 in row 1, Label5 in row 2 and Label77 in row 20.
struct PlacedControl {
    const char* word;
    int factor;
    int offset;
    // Relative to the row's panel, the parent of these controls, so one rectangle serves all
    // twenty rows.
    QRect place;  // after the one-time layout
};

// Every control of a row with the place the user sees.
const PlacedControl kPlacedControls[] = {
    {"Label", 4, -3, QRect(10, 12, 186, 16)}, {"ComboBox", 1, 0, QRect(232, 5, 204, 21)},
    {"Label", 4, -2, QRect(445, 10, 11, 16)}, {"Edit", 3, -2, QRect(460, 5, 72, 21)},
    {"Label", 4, -1, QRect(535, 10, 16, 16)}, {"Edit", 3, -1, QRect(555, 5, 73, 21)},
    {"Label", 4, 0, QRect(670, 2, 61, 26)},   {"Edit", 3, 0, QRect(730, 5, 31, 21)},
    {"Image", 1, 0, QRect(5, 28, 740, 40)},
};

QString NameOf(const char* word, int number) { return QString::fromLatin1(word) + QString::number(number); }

using StartState = WindowTest;

TEST_F(StartState, EveryRowIsEmptyWithTheFirstPeriodSelected) {
    for (int row = 1; row <= 20; ++row) {
        SCOPED_TRACE(row);
        QWidget* panel = RowPanel(row);
        // Panels stand 70 apart but are 71 high, so neighbours share one line of pixels: row 1
        // ends on y 70, where row 2 begins.
        EXPECT_EQ(panel->geometry(), QRect(0, 70 * (row - 1), 766, 71));
        EXPECT_EQ(panel->property("Tag").toInt(), row);
        EXPECT_EQ(NameLabel(row)->text(), QStringLiteral(".."));
        QComboBox* list = PeriodList(row);
        ASSERT_EQ(list->count(), 10);
        // Periods count from 1 and list items from 0, so period 1 is item 0.
        for (int period = 1; period <= 10; ++period) {
            EXPECT_EQ(list->itemText(period - 1), QString::number(period));
        }
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_EQ(list->currentText(), QStringLiteral("1"));
        EXPECT_FALSE(list->isEditable());
        EXPECT_EQ(list->maxVisibleItems(), 10);
        EXPECT_TRUE(StartEdit(row)->text().isEmpty());
        EXPECT_TRUE(EndEdit(row)->text().isEmpty());
        EXPECT_TRUE(TotalEdit(row)->text().isEmpty());
        EXPECT_TRUE(TotalEdit(row)->isReadOnly());
        EXPECT_FALSE(StartEdit(row)->isReadOnly());
        // Label 4 * row - 3 is the name; the other three of a row hold fixed words. In row 2 they
        // are Label6, Label7 and Label8.
        EXPECT_EQ(Find<QLabel>(NameOf("Label", 4 * row - 2))->text(), QStringLiteral("с"));
        EXPECT_EQ(Find<QLabel>(NameOf("Label", 4 * row - 1))->text(), QStringLiteral("по"));
        EXPECT_EQ(Find<QLabel>(NameOf("Label", 4 * row))->text(), QStringLiteral("Всего дней отпуска :"));
        EXPECT_TRUE(Find<QLabel>(NameOf("Label", 4 * row))->wordWrap());
        // isVisible() is also false for children of a window not yet shown. The fixture has shown
        // the form by now, so that cannot be the cause here.
        for (int period = 1; period <= 10; ++period) {
            EXPECT_FALSE(Bar(row, period)->isVisible()) << period;
        }
    }
}

TEST_F(StartState, ControlsStandWhereTheLayoutPutThem) {
    for (int row = 1; row <= 20; ++row) {
        for (const PlacedControl& control : kPlacedControls) {
            const QString name = NameOf(control.word, control.factor * row + control.offset);
            QWidget* widget = Find<QWidget>(name);
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(widget->geometry(), control.place) << name.toStdString();
            EXPECT_EQ(widget->parentWidget(), RowPanel(row)) << name.toStdString();
        }
    }
}

TEST_F(StartState, EveryNameOfTheNamingSchemeExistsOnce) {
    // A row gives 20 names: nine controls, its panel and ten bars. Twenty rows make 400.
    QStringList names;
    for (int row = 1; row <= 20; ++row) {
        for (const PlacedControl& control : kPlacedControls) {
            names << NameOf(control.word, control.factor * row + control.offset);
        }
        // Period 0 stands for the row's own panel, 1 to 10 for its bars: Panel1 to Panel11 in row
        // 1, Panel12 to Panel22 in row 2.
        for (int period = 0; period <= 10; ++period) {
            names << NameOf("Panel", 11 * row - 10 + period);
        }
    }
    // findChildren counts the matches; findChild would return a single one and hide a duplicate.
    for (const QString& name : names) {
        EXPECT_EQ(form->findChildren<QWidget*>(name).size(), 1) << name.toStdString();
    }
    // The first numbers past the last row: its tenth bar is 11 * 20 - 10 + 10 = 220 and its list
    // is ComboBox20.
    EXPECT_EQ(form->findChildren<QWidget*>(QStringLiteral("Panel221")).size(), 0);
    EXPECT_EQ(form->findChildren<QWidget*>(QStringLiteral("ComboBox21")).size(), 0);
}

TEST_F(StartState, BarsAreHiddenNavyUnfocusableAndTagged) {
    // Left edges inside the row panel while no schedule is loaded. The steps are uneven (65, 60,
    // then 55), hence a table and not a formula.
    const int builtLefts[] = {10, 75, 135, 190, 245, 300, 355, 410, 465, 520};
    for (int row = 1; row <= 20; ++row) {
        for (int period = 1; period <= 10; ++period) {
            TaggedPanel* bar = Bar(row, period);
            // A bar's Tag is its period within the row, while the row panel's Tag is the row, so
            // it takes both to tell which bar of the window this is.
            EXPECT_EQ(bar->property("Tag").toInt(), period);
            EXPECT_EQ(bar->parentWidget(), RowPanel(row));
            EXPECT_EQ(bar->geometry(), QRect(builtLefts[period - 1], 35, 52, 21));
            EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);
            EXPECT_TRUE(bar->autoFillBackground());
            EXPECT_EQ(BarColour(row, period), kNavy);
        }
    }
}

TEST_F(StartState, WindowCaptionSizeGridAndScrollArea) {
    EXPECT_EQ(form->objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Пересечение отпусков"));
    EXPECT_EQ(form->width(), 792);
    EXPECT_EQ(form->height(), 564);
    EXPECT_EQ(form->font().pointSize(), 8);

    auto* grid = Find<QTableView>(QStringLiteral("StringGrid2"));
    ASSERT_NE(grid, nullptr);
    // isHidden() asks about the grid's own state: a widget hidden this way stays hidden when its
    // parent is shown.
    EXPECT_TRUE(grid->isHidden());
    EXPECT_EQ(grid->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(form->isAncestorOf(grid));
    // The size is held twice, as properties and as the model's own counts, and the two must agree.
    // The last cell is therefore row 20, column 24.
    EXPECT_EQ(grid->property("ColCount").toInt(), 25);
    EXPECT_EQ(grid->property("RowCount").toInt(), 21);
    EXPECT_EQ(grid->model()->columnCount(), 25);
    EXPECT_EQ(grid->model()->rowCount(), 21);
    EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), 16);

    auto* scroll = form->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // The content ends exactly with the last row: 70 * 19 + 71 = 1401.
    EXPECT_EQ(scroll->widget()->size(), QSize(766, 1401));
    EXPECT_TRUE(scroll->widget()->isAncestorOf(RowPanel(1)));
}

// The hidden grid is the schedule table: what loading puts into the table reads back from
// the grid at (row, column), and a cell written into the grid is in the table.
TEST_F(StartState, HiddenGridIsTheScheduleTable) {
    auto* grid = Find<QTableView>(QStringLiteral("StringGrid2"));
    ASSERT_NE(grid, nullptr);
    QAbstractItemModel* cells = grid->model();
    // The far corner of the grid, an existing cell that is empty before loading. The model takes
    // (row, column).
    EXPECT_TRUE(cells->data(cells->index(20, 24)).toString().isEmpty());
    OpenWithMenu(WriteSchedule({ScheduleLine("1", "2 5", "Иванов", {{"01032008", "10032008"}})}));
    EXPECT_EQ(cells->data(cells->index(1, 3)).toString(), QStringLiteral("Иванов"));
    EXPECT_EQ(cells->data(cells->index(1, 2)).toString(), QStringLiteral("2 5"));
    EXPECT_EQ(cells->data(cells->index(1, 5)).toString(), QStringLiteral("01032008"));
    EXPECT_TRUE(cells->setData(cells->index(2, 3), QStringLiteral("Петрова")));
    // Cell takes the column first, so Cell(3, 2) is the model's index(2, 3). The table holds
    // Windows-1251 bytes, so the expected text is converted before comparing.
    EXPECT_EQ(Cell(3, 2), *fileio::ToCp1251(QString::fromUtf8("Петрова")));
    // Windows-1251 has no such characters: the write is refused and the cell keeps the name it
    // had.
    EXPECT_FALSE(cells->setData(cells->index(2, 3), QStringLiteral("日本")));
    EXPECT_EQ(Cell(3, 2), *fileio::ToCp1251(QString::fromUtf8("Петрова")));
}

TEST_F(StartState, MenuHoldsTheCommandsWithTheirTexts) {
    struct Item {
        const char* name;
        const char* text;
    };
    const Item items[] = {{"N1", "Файл"},       {"N7", "Открыть график"}, {"N8", "Сохранить график"}, {"N2", "Выход"},
                          {"N3", "Сотрудники"}, {"N4", "Печать"},         {"N5", "Помощь"},           {"N6", "Выход"}};
    // The lookup is by object name wherever the action hangs, so this loop checks texts only; the
    // places in the menus are checked further down.
    for (const Item& item : items) {
        auto* action = form->findChild<QAction*>(QString::fromLatin1(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        // The text as shown; its "&" only underlines the letter of its Alt key.
        EXPECT_EQ(QString(action->text()).remove(QLatin1Char('&')), QString::fromUtf8(item.text)) << item.name;
    }
    QList<QAction*> bar = form->menuBar()->actions();
    // Fatal, because the loop below indexes all five. N2 and N6 bear the same text, but only N6
    // stands in the bar; N2 closes the file menu.
    ASSERT_EQ(bar.size(), 5);
    const char* const barOrder[] = {"N1", "N3", "N4", "N5", "N6"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar[i]->objectName(), QString::fromLatin1(barOrder[i]));
    }
    QMenu* file = bar[0]->menu();
    ASSERT_NE(file, nullptr);
    QList<QAction*> fileItems = file->actions();
    // A separator would count as an action too, so seven also means that there is none between the
    // entries.
    ASSERT_EQ(fileItems.size(), 7);
    EXPECT_EQ(fileItems[0]->objectName(), QStringLiteral("N7"));
    EXPECT_EQ(fileItems[1]->objectName(), QStringLiteral("N9"));
    // N9 is not in the table above, and neither are the three actions with longer names, so their
    // texts are checked along with their places.
    EXPECT_EQ(fileItems[1]->text().remove(QLatin1Char('&')), QStringLiteral("Сохранить"));
    EXPECT_EQ(fileItems[2]->objectName(), QStringLiteral("N8"));
    EXPECT_EQ(fileItems[3]->objectName(), QStringLiteral("ExportT7"));
    EXPECT_EQ(fileItems[3]->text().remove(QLatin1Char('&')), QStringLiteral("Экспорт графика (Т-7)…"));
    EXPECT_EQ(fileItems[4]->objectName(), QStringLiteral("VacationNotices"));
    EXPECT_EQ(fileItems[4]->text().remove(QLatin1Char('&')), QStringLiteral("Уведомления о начале отпуска…"));
    EXPECT_EQ(fileItems[5]->objectName(), QStringLiteral("LeaveOrderT6a"));
    EXPECT_EQ(fileItems[5]->text().remove(QLatin1Char('&')), QStringLiteral("Приказ о предоставлении отпуска (Т-6а)…"));
    EXPECT_EQ(fileItems[6]->objectName(), QStringLiteral("N2"));
}

TEST_F(StartState, TabWalksEachRowThenTheNextRow) {
    // Only this first focus is set by the test; from here on the Tab key alone moves it.
    PeriodList(1)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), PeriodList(1));
    for (int row = 1; row <= 20; ++row) {
        // The read-only total is a stop as well. After the last total the list ends with null, so
        // where Tab leads from there is left open.
        const QWidget* expected[] = {StartEdit(row), EndEdit(row), TotalEdit(row),
                                     row < 20 ? PeriodList(row + 1) : nullptr};
        for (const QWidget* next : expected) {
            if (next == nullptr) {
                break;
            }
            // The key goes to whichever widget has the focus, so each step builds on the one
            // before. The fatal check below stops at the first wrong stop instead of reporting all
            // that follow.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), next)
                << "row " << row << ", focus on " << QApplication::focusWidget()->objectName().toStdString();
        }
    }
}

TEST_F(StartState, LayoutIsAppliedOnTheFirstActivationOnly) {
    ScheduleWindow fresh;  // not shown yet: everything stands as built
    // Built tops are closer together than the panels are high, so most rows overlap until the
    // layout spreads them to 70 * (row - 1): row 20 goes from 330 to 1330.
    const int builtTops[] = {0,   70,  140, 155, 170, 185, 200, 210, 220, 230,
                             240, 250, 260, 270, 280, 290, 300, 310, 320, 330};
    // The layout narrows the window and the row panels by 20, moves the total and its label 20 to
    // the left and lowers the name by 7. These built values are the "before" of the checks below.
    EXPECT_EQ(fresh.width(), 812);
    for (int row = 1; row <= 20; ++row) {
        auto* panel = fresh.findChild<QWidget*>(NameOf("Panel", 11 * row - 10));
        EXPECT_EQ(panel->geometry(), QRect(0, builtTops[row - 1], 786, 71));
        EXPECT_EQ(fresh.findChild<QWidget*>(NameOf("Label", 4 * row - 3))->y(), 5);
        EXPECT_EQ(fresh.findChild<QWidget*>(NameOf("Edit", 3 * row))->x(), 750);
        EXPECT_EQ(fresh.findChild<QWidget*>(NameOf("Label", 4 * row))->x(), 690);
        // Built a plain list already, so the layout's step to one makes nothing and throws
        // nothing away; only its selection waits for the layout.
        auto* list = fresh.findChild<QComboBox*>(NameOf("ComboBox", row));
        EXPECT_FALSE(list->isEditable());
        EXPECT_EQ(list->lineEdit(), nullptr);
        EXPECT_EQ(list->currentIndex(), -1);
        EXPECT_TRUE(list->currentText().isEmpty());
    }

    // Showing and activating brings the first activation, the one that runs the layout. If a later
    // one took off the same 20 again, the width would become 772.
    fresh.show();
    Activate(&fresh);
    // Away to another window and back, twice: nothing moves again.
    for (int round = 0; round < 2; ++round) {
        Activate(form.get());
        Activate(&fresh);
        EXPECT_EQ(fresh.width(), 792);
        for (int row = 1; row <= 20; ++row) {
            EXPECT_EQ(fresh.findChild<QWidget*>(NameOf("Panel", 11 * row - 10))->geometry(),
                      QRect(0, 70 * (row - 1), 766, 71));
            EXPECT_EQ(fresh.findChild<QWidget*>(NameOf("Label", 4 * row - 3))->y(), 12);
            EXPECT_EQ(fresh.findChild<QWidget*>(NameOf("Edit", 3 * row))->x(), 730);
            EXPECT_EQ(fresh.findChild<QWidget*>(NameOf("Label", 4 * row))->x(), 670);
            EXPECT_FALSE(fresh.findChild<QComboBox*>(NameOf("ComboBox", row))->isEditable());
        }
    }
    // The event alone, with no change of window behind it, must not start the layout either.
    // sendEvent returns after delivery, so the result can be checked at once.
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&fresh, &activation);
    EXPECT_EQ(fresh.width(), 792);
    EXPECT_EQ(fresh.findChild<QWidget*>(QStringLiteral("Edit3"))->x(), 730);
}

TEST_F(StartState, LayoutKeepsThePeriodChosenBeforeTheWindowCameBack) {
    QComboBox* list = PeriodList(4);
    list->setFocus();
    // Down moves the selection from item 0 to item 1, away from what the layout selects; otherwise
    // a second layout would go unnoticed.
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentIndex(), 1);
    // A second top-level window takes the activation away, so the form really loses it and gets it
    // back.
    auto other = std::make_unique<QWidget>();
    other->show();
    Activate(other.get());
    Activate(form.get());
    EXPECT_EQ(list->currentIndex(), 1);
}

TEST_F(StartState, LastRowIsReachedByScrollingAndTheContentFollowsTheThumb) {
    auto* scroll = form->findChild<QScrollArea*>();
    QScrollBar* bar = scroll->verticalScrollBar();
    EXPECT_EQ(RowPanel(20)->y(), 1330);
    EXPECT_TRUE(bar->hasTracking());
    // Without a range to scroll, the maximum would be 0 and the check of the content's position
    // would pass with nothing moved.
    ASSERT_GT(bar->maximum(), 0);
    // Dragging the thumb moves the rows at once, before the thumb is let go.
    bar->setSliderDown(true);
    bar->setSliderPosition(bar->maximum());
    EXPECT_EQ(scroll->widget()->y(), -bar->maximum());
    bar->setSliderDown(false);
    // y 70 is the last line of a panel 71 high, so this point shows whether the bottom of the row
    // has come into view.
    const QPoint lastRowInViewport = RowPanel(20)->mapTo(scroll->viewport(), QPoint(0, 70));
    EXPECT_LE(lastRowInViewport.y(), scroll->viewport()->height());
}

TEST_F(StartState, StartDirectoryIsTheCurrentDirectoryAtCreationWhateverItsLength) {
    const QString before = QDir::currentPath();
    QString deep = dir.path();
    // Each round adds 25 characters, so the path ends up between 301 and 325 long.
    while (deep.size() <= 300) {
        deep += QStringLiteral("/каталог_с_длинным_именем");
    }
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(QDir::setCurrent(deep));
    auto created = std::make_unique<ScheduleWindow>();
    // The current directory belongs to the whole process, so it is put back before the checks.
    // This also proves that the window keeps the directory of its creation and does not ask again
    // later.
    ASSERT_TRUE(QDir::setCurrent(before));
    // The temporary directory may be reached through a symbolic link, while the current directory
    // reads back resolved; the canonical path makes both sides comparable.
    EXPECT_EQ(created->StartFolder().Path(), QDir(deep).canonicalPath());
    // The fixture's form was created before the change of directory and must not have followed it.
    EXPECT_EQ(form->StartFolder().Path(), before);
}

}  // namespace
}  // namespace window_test
