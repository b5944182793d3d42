#pragma once
// Dates typed as a user types them, key by key, into the main window's date edits and into the
// dialogs' date fields.
#include <gtest/gtest.h>

#include <QApplication>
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

// Clicks into a dialog's date field (its window shown and active), which selects whatever it
// showed, types `text` key by key and leaves the field with Tab.
inline void ClickAndTypeDate(QLineEdit* field, const QString& text) {
    ASSERT_NE(field, nullptr);
    if (field->hasFocus()) {
        QTest::keyClick(field, Qt::Key_Tab);  // a click into a field with the focus places the cursor
    }
    const QString before = field->text();
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() / 2, field->height() / 2));
    ASSERT_TRUE(field->hasFocus()) << "the field's window is not active";
    ASSERT_EQ(field->selectedText(), before);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

// Shows `window` and waits until the window system made it active.
inline void ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

}  // namespace testsupport
