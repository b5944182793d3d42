#pragma once
// Bytes handed to a program this one starts: a file in memory (memfd), sealed against any
// change, that the started program inherits as an open file and finds by the number named on its
// command line. Nobody else can see, change or replace it, it is the same however late the
// program reads it, and nothing of it is ever left on disk.
//
//     const HandedFile data(bytes);                                  // throws core::FileError
//     start(program, {"--handover", QString::number(data.Fd())});    // while `data` lives
#include <string>
#include <string_view>

#include "fileio/UniqueFd.h"

namespace fileio {

class HandedFile {
public:
    explicit HandedFile(std::string_view bytes);

    // The file's number, inherited by every program started while this object lives.
    int Fd() const { return fd_.Get(); }

    // In the started program: every byte of the inherited file `fd`, read from its start, and
    // `fd` closed. Throws core::FileError naming `what` when it is no such file (not open, not a
    // regular file) or holds more than `maxBytes`.
    static std::string Read(int fd, std::size_t maxBytes, std::string_view what);

private:
    UniqueFd fd_;
};

}  // namespace fileio
