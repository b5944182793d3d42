#pragma once
// Errors that stop a handler. Each carries a short Russian message (UTF-8) that names
// what failed; the window's guard shows it in a message box.
#include <stdexcept>
#include <string>

namespace core {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// A file could not be opened, read or written; the message names the path and the reason.
class FileError : public Error {
public:
    using Error::Error;
};

// A text that had to be a number is not one.
class ConversionError : public Error {
public:
    using Error::Error;
};

// A row or column outside the schedule table's address space (below 0).
class RangeError : public Error {
public:
    using Error::Error;
};

}  // namespace core
