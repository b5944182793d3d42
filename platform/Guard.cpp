#include "platform/Guard.h"

#include <exception>

#include <QString>

#include "platform/Seams.h"

namespace platform {

namespace {
const char* const kUnexpectedError = "Непредвиденная ошибка: %1";
}

bool RunGuarded(QWidget* parent, const std::function<void()>& body) {
    QString message;
    try {
        body();
        return true;
    } catch (const std::exception& error) {
        // Our own errors carry their Russian text already; anything else is named as unexpected.
        message = QString::fromUtf8(error.what());
        if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
            message = QString::fromUtf8(kUnexpectedError).arg(QStringLiteral("недостаточно памяти"));
        }
    } catch (...) {
        message = QString::fromUtf8(kUnexpectedError).arg(QStringLiteral("неизвестная ошибка"));
    }
    CurrentSeams().showError(parent, message);
    return false;
}

}  // namespace platform
