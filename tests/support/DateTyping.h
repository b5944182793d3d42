#pragma once
// Dates typed as a user types them, key by key, into the main window's date edits and into the
// dialogs' date fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace testsupport {

// Tabs into `edit`, clears it and types `text`, leaving it unconfirmed.
inline void TypeText(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    ASSERT_EQ(edit->text(), text);
}

// Types `text` and confirms it with Enter.
inline void TypeDate(QLineEdit* edit, const QString& text) {
    TypeText(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Types `date` into a date field, whatever date it showed: tabbed into, the day chosen takes 01,
// a day every month has, then the month and the year follow by themselves; back on the day, its
// own digits. Typed day first, 31 would not go into a month of 30 days.
inline void TypeDate(QDateEdit* edit, const QDate& date) {
    QFocusEvent tabbedIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &tabbedIn);
    QTest::keyClicks(edit, QStringLiteral("01") + date.toString(QStringLiteral("MMyyyy")));
    QTest::keyClick(edit, Qt::Key_Backtab);
    QTest::keyClick(edit, Qt::Key_Backtab);
    QTest::keyClicks(edit, date.toString(QStringLiteral("dd")));
    ASSERT_EQ(edit->date(), date) << edit->text().toStdString();
}

}  // namespace testsupport
