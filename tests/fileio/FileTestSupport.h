#pragma once
// Helpers for the tests of file access on real files: bytes on disk, folder listings, the
// error text of a call, and a forked child for what must not touch this process (a file size
// limit, a private mount, another user, another current directory).
#include <functional>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "tests/support/TestFiles.h"

namespace fileiotest {

// A file's bytes, and bytes written directly, without any of the code under test.
using testsupport::FileBytes;
using testsupport::WriteBytes;
// Every name in `dir`, hidden ones too, sorted.
QStringList Entries(const QString& dir);
// `path` as the system calls take it.
QByteArray Native(const QString& path);

// The message of the core::FileError that `call` throws, "<no error>", or what else it threw.
std::string ErrorOf(const std::function<void()>& call);
// "<failure> «path»: <reason>", the form of every file error.
std::string FileMessage(std::string_view failure, const QString& path, std::string_view reason);

// What a child process reported: its text, or why it could not do its work.
struct ChildReport {
    std::string text;
    std::string skipped;  // non-empty: the machine does not allow the test
};
// Runs `body` in a forked child and returns the text it returns. A body that cannot set up what
// it needs returns Skip("why"); an exception in it is reported as its message.
ChildReport RunInChild(const std::function<std::string()>& body);
std::string Skip(std::string_view why);

// In a child: a mount namespace of its own (with a user namespace where that is needed), so
// mounts made there vanish with it. Empty on success, otherwise why not.
std::string EnterPrivateMounts();
// In a child: a small tmpfs at `folder` with the given options ("size=64k", "nr_inodes=3").
std::string MountTmpfs(const QString& folder, const std::string& options);
// In a child running as root: become the unprivileged user "nobody". Empty on success.
std::string BecomeNobody();

}  // namespace fileiotest
