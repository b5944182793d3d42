/*
 * Rethrows the exception being handled to learn its type, turns it into text and shows that
 * through the showError seam.
 */
#include "platform/Guard.h"

#include <exception>

#include "platform/ErrorMessage.h"
#include "platform/Seams.h"

namespace platform {

void ShowCurrentError(QWidget* parent) {
    QString message;
    try {
        throw;
    } catch (const std::exception& error) {
        message = ErrorMessage(error);
    } catch (...) {
        message = UnknownErrorMessage();
    }
    CurrentSeams().showError(parent, message);
}

}  // namespace platform
