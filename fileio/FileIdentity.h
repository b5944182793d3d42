#pragma once
// A schedule file as it stood on disk when it was last opened or saved: whether it was there,
// its size, its modification time and a hash of its bytes. Another program's save shows in the
// size or the bytes; a file only touched (same bytes, a new time) holds nothing new and counts as
// the same file, so saving over it loses nobody's work.
#include <string_view>

#include <QByteArray>
#include <QString>

namespace fileio {

class FileIdentity {
public:
    // The file at `path` as it stands now, every byte read; a link at the name is followed as
    // when the schedule is read. What cannot be read (gone, no permission, no regular file)
    // counts as missing.
    static FileIdentity Of(const QString& path);
    // The file just written with `bytes`: their size and hash, the time the system reports. A
    // save by someone else in between then still reads as a change.
    static FileIdentity Written(const QString& path, std::string_view bytes);

    bool Exists() const { return exists_; }
    qint64 Size() const { return size_; }
    qint64 ModifiedNs() const { return modifiedNs_; }

    // The same bytes: both missing, or both there with the same size and hash.
    bool SameContent(const FileIdentity& other) const;

private:
    bool exists_ = false;
    qint64 size_ = 0;
    qint64 modifiedNs_ = 0;
    QByteArray hash_;
};

}  // namespace fileio
