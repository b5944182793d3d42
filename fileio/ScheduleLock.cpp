#include "fileio/ScheduleLock.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <limits>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#include "core/Clock.h"
#include "fileio/VisibleText.h"

namespace fileio {

namespace {

// Now, to the second, as the lock file names it.
QDateTime LockTime() {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(core::Now().time_since_epoch()).count();
    return QDateTime::fromSecsSinceEpoch(seconds);
}

constexpr char kLockPrefix[] = ".~lock.";
constexpr char kLockSuffix[] = "#";
constexpr char kNewLockInfix[] = ".new-";  // the lock being written, before it is put in place
constexpr mode_t kLockMode = 0644;         // others read who holds the schedule
constexpr qsizetype kMaxLockBytes = 4096;  // a lock is a few short lines; anything longer is no lock
constexpr qsizetype kMaxValueChars = 200;  // what a question may quote of one value
constexpr int kTokenWords = 4;

constexpr char kUserKey[] = "user";
constexpr char kHostKey[] = "host";
constexpr char kPidKey[] = "pid";
constexpr char kTimeKey[] = "time";
constexpr char kTokenKey[] = "token";

QString ThisHost() { return QSysInfo::machineHostName(); }

QString ThisUser() {
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_name != nullptr) {
        return QString::fromLocal8Bit(found->pw_name);
    }
    const QString fromEnvironment = qEnvironmentVariable("USER");
    return fromEnvironment.isEmpty() ? QString::number(::geteuid()) : fromEnvironment;
}

QString NewToken() {
    QString token;
    for (int i = 0; i < kTokenWords; ++i) {
        token += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    }
    return token;
}

// A lock file may have been written by anyone: its values are cut and escaped as every outside
// text is, so a question quoting them stays one readable line that runs the way it is written.
QString Clean(const QString& value) { return WithVisibleEscapes(value.left(kMaxValueChars)); }

QByteArray LockText(const LockOwner& owner) {
    QByteArray text;
    const auto line = [&text](const char* key, const QString& value) {
        text += key;
        text += '=';
        text += Clean(value).toUtf8();
        text += '\n';
    };
    line(kUserKey, owner.user);
    line(kHostKey, owner.host);
    line(kPidKey, QString::number(owner.pid));
    line(kTimeKey, owner.since.toString(Qt::ISODate));
    line(kTokenKey, owner.token);
    return text;
}

std::optional<LockOwner> ParseLock(const QByteArray& text) {
    LockOwner owner;
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0) {
            continue;
        }
        const QByteArray key = line.left(equals);
        const QString value = Clean(QString::fromUtf8(line.mid(equals + 1)));
        if (key == kUserKey) {
            owner.user = value;
        } else if (key == kHostKey) {
            owner.host = value;
        } else if (key == kPidKey) {
            owner.pid = value.toLongLong();
        } else if (key == kTimeKey) {
            owner.since = QDateTime::fromString(value, Qt::ISODate).toLocalTime();
        } else if (key == kTokenKey) {
            owner.token = value;
        }
    }
    if (owner.user.isEmpty() && owner.host.isEmpty() && owner.pid == 0) {
        return std::nullopt;
    }
    return owner;
}

// Reads the lock `name` in `folder` without following a link and without blocking on anything
// but a regular file.
std::optional<LockOwner> ReadOwnerAt(int folder, const std::string& name) {
    const UniqueFd file(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (!file.Valid() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    QByteArray text(kMaxLockBytes + 1, Qt::Uninitialized);
    qsizetype size = 0;
    while (size < text.size()) {
        const ssize_t got = ::read(file.Get(), text.data() + size, static_cast<std::size_t>(text.size() - size));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        size += got;
    }
    if (size > kMaxLockBytes) {
        return std::nullopt;
    }
    text.truncate(size);
    return ParseLock(text);
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        done += wrote;
    }
    return true;
}

bool NameFree(int folder, const std::string& name) {
    struct stat info {};
    return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
}

// Puts the written lock `temp` at `name`. A new name appears only whole (a hard link, or a rename
// that replaces nothing); a lock standing there is replaced by a rename, which replaces a link
// itself and never writes where it points.
bool PlaceLock(int folder, const std::string& temp, const std::string& name, ScheduleLock::Take how) {
    bool taken = ::linkat(folder, temp.c_str(), folder, name.c_str(), 0) == 0;
    int error = taken ? 0 : errno;
    if (!taken && error != EEXIST) {
        // A file system without hard links (some shared folders).
        taken = ::renameat2(folder, temp.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0;
        error = taken ? 0 : errno;
        if (!taken && error != EEXIST) {
            if (error != EINVAL && error != ENOSYS && error != ENOTSUP) {
                return false;  // read-only, no permission, no room: no lock
            }
            if (NameFree(folder, name)) {
                return ::renameat(folder, temp.c_str(), folder, name.c_str()) == 0;
            }
        }
    }
    if (taken) {
        return true;
    }
    if (how == ScheduleLock::Take::IfFree) {
        const std::optional<LockOwner> holder = ReadOwnerAt(folder, name);
        if (holder && !ScheduleLock::IsStale(*holder)) {
            return false;
        }
    }
    return ::renameat(folder, temp.c_str(), folder, name.c_str()) == 0;
}

}  // namespace

QString ScheduleLock::LockPath(const QString& schedulePath) {
    const QFileInfo given(schedulePath);
    const QString real = given.canonicalFilePath();
    const QFileInfo file(real.isEmpty() ? given.absoluteFilePath() : real);
    return file.absolutePath() + QLatin1Char('/') + QLatin1String(kLockPrefix) + file.fileName() +
           QLatin1String(kLockSuffix);
}

std::optional<LockOwner> ScheduleLock::ReadOwner(const QString& schedulePath) {
    const QFileInfo lock(LockPath(schedulePath));
    const UniqueFd folder(
        ::open(QFile::encodeName(lock.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) {
        return std::nullopt;
    }
    return ReadOwnerAt(folder.Get(), QFile::encodeName(lock.fileName()).toStdString());
}

bool ScheduleLock::IsStale(const LockOwner& owner) {
    if (owner.host != ThisHost()) {
        return false;  // another computer's processes cannot be asked
    }
    if (owner.pid <= 0 || owner.pid > std::numeric_limits<pid_t>::max()) {
        return true;
    }
    return ::kill(static_cast<pid_t>(owner.pid), 0) != 0 && errno == ESRCH;
}

std::optional<ScheduleLock> ScheduleLock::Acquire(const QString& schedulePath, Take how) {
    const QString path = LockPath(schedulePath);
    const QFileInfo lock(path);
    UniqueFd folder(::open(QFile::encodeName(lock.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) {
        return std::nullopt;
    }
    LockOwner owner{ThisUser(), ThisHost(), QCoreApplication::applicationPid(), LockTime(), NewToken()};
    const std::string name = QFile::encodeName(lock.fileName()).toStdString();
    const std::string temp = name + kNewLockInfix + owner.token.left(12).toStdString();
    UniqueFd written(
        ::openat(folder.Get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kLockMode));
    if (!written.Valid()) {
        return std::nullopt;
    }
    const bool complete = WriteAll(written.Get(), LockText(owner)) && written.Close() == 0;
    const bool placed = complete && PlaceLock(folder.Get(), temp, name, how);
    ::unlinkat(folder.Get(), temp.c_str(), 0);  // gone already when it was renamed into place
    if (!placed) {
        return std::nullopt;
    }
    // Two copies replacing one stale lock at once: the lock that stands decides who holds it.
    const std::optional<LockOwner> standing = ReadOwnerAt(folder.Get(), name);
    if (!standing || standing->token != owner.token) {
        return std::nullopt;
    }
    return ScheduleLock(std::move(folder), name, path, std::move(owner));
}

ScheduleLock::ScheduleLock(UniqueFd folder, std::string name, QString path, LockOwner owner)
    : folder_(std::move(folder)), name_(std::move(name)), path_(std::move(path)), owner_(std::move(owner)) {}

ScheduleLock& ScheduleLock::operator=(ScheduleLock&& other) noexcept {
    if (this != &other) {
        Release();
        folder_ = std::move(other.folder_);
        name_ = std::move(other.name_);
        path_ = std::move(other.path_);
        owner_ = std::move(other.owner_);
    }
    return *this;
}

ScheduleLock::~ScheduleLock() { Release(); }

void ScheduleLock::Release() {
    if (!folder_.Valid()) {
        return;
    }
    const std::optional<LockOwner> standing = ReadOwnerAt(folder_.Get(), name_);
    if (standing && standing->token == owner_.token) {
        ::unlinkat(folder_.Get(), name_.c_str(), 0);
    }
    folder_.Close();
}

}  // namespace fileio
