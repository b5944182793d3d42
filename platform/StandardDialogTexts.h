#pragma once
// Qt's own dialogs (printing, choosing a file, message boxes) speak Russian like the rest of the
// program, when Qt's Russian translation is installed; otherwise they keep Qt's English.
#include <memory>

class QCoreApplication;
class QTranslator;

namespace platform {

class StandardDialogTexts {
public:
    // Loads Qt's Russian translation from Qt's translations folder into `app`. Returns the
    // translator installed (the caller keeps it while dialogs may show), or null when there is none.
    static std::unique_ptr<QTranslator> install(QCoreApplication& app);
};

}  // namespace platform
