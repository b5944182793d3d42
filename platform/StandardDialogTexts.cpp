/*
 * Loads Qt's Russian "qtbase" translation and installs it in the application. The application does
 * not own the translator, and destroying it takes the translation out again, so the caller must
 * hold the returned pointer.
 */
#include "platform/StandardDialogTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

namespace {
constexpr const char* kQtTranslation = "qtbase";
}

std::unique_ptr<QTranslator> StandardDialogTexts::install(QCoreApplication& app) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QLatin1StringView(kQtTranslation),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return nullptr;
    }
    app.installTranslator(translator.get());
    return translator;
}

}  // namespace platform
