/*
 * Test helpers that turn file errors into comparable text and move risky work into a forked
 * process. RunInChild carries the body's string back through a pipe, and a leading mark separates
 * a skip from an ordinary result. The mount and user helpers change the calling process itself, so
 * they belong inside such a body, with mounting before the drop to nobody. They return an empty
 * string on success, and a body can pass any other text to Skip.
 */
#include "tests/fileio/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "core/Errors.h"

namespace fileiotest {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

namespace {

// One pipe carries both outcomes, so ordinary text from a body must not begin with these bytes.
constexpr char kSkipMark[] = "\x01skip:";
constexpr uid_t kNobody = 65534;

// Reads errno, so call it straight after the failing call.
std::string SystemText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool WriteProcFile(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    // Without the flush, a write the kernel refuses would surface only in the destructor, after
    // the result was taken.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace

QStringList Entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const core::FileError& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("<not a file error: ") + e.what() + ">";
    } catch (...) {
        return "<other exception>";
    }
    return "<no error>";
}

std::string FileMessage(std::string_view failure, const QString& path, std::string_view reason) {
    return std::string(failure) + " «" + path.toStdString() + "»: " + std::string(reason);
}

std::string Skip(std::string_view why) { return kSkipMark + std::string(why); }

ChildReport RunInChild(const std::function<std::string()>& body) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return {"", SystemText("pipe")};
    }
    const pid_t child = fork();
    if (child < 0) {
        return {"", SystemText("fork")};
    }
    if (child == 0) {
        close(pipeFds[0]);
        std::string text;
        try {
            text = body();
        } catch (const std::exception& e) {
            text = std::string("exception: ") + e.what();
        } catch (...) {
            text = "unknown exception";
        }
        const char* data = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            const ssize_t wrote = write(pipeFds[1], data, left);
            if (wrote <= 0) {
                break;
            }
            data += wrote;
            left -= static_cast<std::size_t>(wrote);
        }
        // Leaves without the exit handlers and buffered output inherited from the test runner.
        // Caught exceptions end here with status 0 too.
        _exit(0);
    }
    // While the parent holds this write end, read cannot report end of file.
    close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    // Drained before waitpid, because a child with more text than the pipe holds would block in
    // write.
    for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // The number shown is the raw wait status: exit code 3 appears as 768, SIGKILL as 9.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {"child ended abnormally, status " + std::to_string(status) + ": " + text, ""};
    }
    // Searching from position 0 makes rfind a prefix test; "\x01skip:no root" loses its 6-byte
    // mark and gives "no root".
    if (text.rfind(kSkipMark, 0) == 0) {
        return {"", text.substr(std::strlen(kSkipMark))};
    }
    return {text, ""};
}

std::string EnterPrivateMounts() {
    if (unshare(CLONE_NEWNS) != 0) {
        // Without privileges: a user namespace of our own, where this user is root.
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            return SystemText("unshare");
        }
        // An unprivileged process must deny setgroups before writing gid_map. "0 1000 1" maps root
        // inside to user 1000 outside, for one id.
        if (!WriteProcFile("/proc/self/setgroups", "deny") ||
            !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            return "no user namespace mapping";
        }
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return SystemText("mount --make-rprivate /");
    }
    return "";
}

std::string MountTmpfs(const QString& folder, const std::string& options) {
    if (mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        return SystemText("mount tmpfs");
    }
    return "";
}

std::string BecomeNobody() {
    if (geteuid() != 0) {
        return "";
    }
    // setuid comes last because it gives up the right to change groups.
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
        return SystemText("setuid nobody");
    }
    return "";
}

}  // namespace fileiotest
