// The header fields dialog: shows what was saved last, saves only on confirmation.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

#include "report/T7HeaderDialog.h"

namespace report {
namespace {

// Edits the dialog's fields twice over one temporary settings file, confirming the first time and
// cancelling the second, and checks that only the confirmed values are kept. Each dialog lives in
// its own scope, so values can pass between them only through the settings. Fields are found by
// object name, which ties the test to those names.
TEST(T7HeaderDialog, RemembersConfirmedFieldsOnly) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    {
        T7HeaderDialog dialog(settings);
        EXPECT_EQ(dialog.Header(), T7Header{});
        // The outer spaces are there to be trimmed; the second dialog expects the name without
        // them.
        dialog.findChild<QLineEdit*>(QStringLiteral("organizationEdit"))->setText(QStringLiteral("  ООО «Ромашка» "));
        dialog.findChild<QLineEdit*>(QStringLiteral("hrNameEdit"))->setText(QStringLiteral("Кадрова К. К."));
        dialog.findChild<QSpinBox*>(QStringLiteral("yearSpin"))->setValue(2027);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    {
        T7HeaderDialog dialog(settings);
        const T7Header header = dialog.Header();
        EXPECT_EQ(header.organization, QStringLiteral("ООО «Ромашка»"));
        EXPECT_EQ(header.hrName, QStringLiteral("Кадрова К. К."));
        EXPECT_EQ(header.year, 2027);
        dialog.findChild<QLineEdit*>(QStringLiteral("organizationEdit"))->setText(QStringLiteral("Другое"));
        dialog.findChild<QSpinBox*>(QStringLiteral("yearSpin"))->setValue(0);  // below the range: from the schedule
        // Header() reflects the fields as they stand, before any confirmation.
        EXPECT_EQ(dialog.Header().year, 0);
        dialog.reject();
    }
    EXPECT_EQ(T7Header::Load(settings).organization, QStringLiteral("ООО «Ромашка»"));
}

}  // namespace
}  // namespace report
