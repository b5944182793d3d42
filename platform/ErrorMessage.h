#pragma once
// The Russian message the user is shown for an error that stopped a handler.
#include <exception>

#include <QString>

namespace platform {

QString ErrorMessage(const std::exception& error);
// For a thrown value that is no exception at all.
QString UnknownErrorMessage();

}  // namespace platform
