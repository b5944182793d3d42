/*
 * Holds the message both as a QString and as UTF-8 bytes, so what() can return a pointer that
 * stays valid while the error lives.
 */
#include "viewer/ViewerError.h"

#include <utility>

namespace viewer {

ViewerError::ViewerError(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

}  // namespace viewer
