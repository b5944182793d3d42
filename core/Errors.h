#pragma once
// Errors that stop a handler. An error raised by the rules carries what went wrong and the data
// that shows where (row, period, the offending text as Windows-1251 bytes); the side that shows
// it writes the Russian message. An error raised outside the rules (files, text conversion)
// carries its finished message (UTF-8).
#include <stdexcept>
#include <string>

namespace core {

enum class ErrorCode {
    Message,           // the message is finished: what()
    NotAnInteger,      // text
    DateWithoutYear,   // text: a start date with fewer than five digits
    DragWithoutDays,   // row, period, text: the period's entry, which holds no day count
    DragWithoutYear,   // row, period, text: the start edit's text, which holds no year
    NoSuchRow,         // row: a negative table row
    NoSuchCell,        // column, row
    DeputyNotANumber,  // row, text: the deputy list, part: the failing piece of it
    DeputyNegative,    // row, text, part
};

struct ErrorData {
    int row = 0;
    int column = 0;
    int period = 0;
    std::string text;  // UTF-8
    std::string part;  // UTF-8; a piece of `text`, or empty
};

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    Error(ErrorCode code, ErrorData data)
        : std::runtime_error("schedule rule error"), code_(code), data_(std::move(data)) {}

    ErrorCode Code() const { return code_; }
    const ErrorData& Data() const { return data_; }

private:
    ErrorCode code_ = ErrorCode::Message;
    ErrorData data_;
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
