// Qt's own dialogs in the viewer speak Russian where Qt's Russian translation is installed.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/StandardDialogTexts.h"

namespace viewer {
namespace {

// Looks up two dialog texts through QCoreApplication::translate before and after
// StandardDialogTexts installs its translator, without opening a dialog.
TEST(StandardDialogTexts, PrintAndFileDialogsSpeakRussian) {
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm"))) {
        GTEST_SKIP() << "Qt's Russian translation is not installed";
    }
    // The untranslated text must come back first; otherwise a translator already installed could
    // make the later checks pass.
    ASSERT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Print"));
    const auto translator = platform::StandardDialogTexts::install(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr);
    const QString printTitle = QCoreApplication::translate("QPrintDialog", "Print");
    const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
    // Removed before the expectations, so that later tests in this process see the source texts
    // again even when a check fails. The two lookups had to be made before this.
    QCoreApplication::removeTranslator(translator.get());
    EXPECT_EQ(printTitle, QStringLiteral("Печать"));
    EXPECT_NE(lookIn, QStringLiteral("Look in:"));
}

}  // namespace
}  // namespace viewer
