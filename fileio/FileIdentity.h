#pragma once
// A schedule file as it stood on disk when it was last opened or saved: whether it was there,
// what its name pointed to when the name was a link, and its content. Another program's save
// shows in the size or the bytes; a file only touched (same bytes, a new time) holds nothing new
// and counts as the same file, so saving over it loses nobody's work.
//
// Reading is bounded: a file of up to kHashedBytes (the most a schedule reader holds) is known by
// a hash of its bytes; a longer one is never read at all and is known by its device, inode, size
// and times alone. A link at the name is followed only as reading the schedule follows it; one
// that reading refuses is never opened, and the file counts as missing.
#include <cstdint>
#include <string_view>

#include <QByteArray>
#include <QString>

#include "core/ScheduleFile.h"
#include "fileio/UniqueFd.h"

namespace fileio {

class FileIdentity {
public:
    static constexpr std::uint64_t kHashedBytes = core::kMaxHeldBytes;

    // The file at `path` as it stands now. What cannot be read (gone, no permission, no regular
    // file, a link not to be followed) counts as missing.
    static FileIdentity Of(const QString& path);
    // The file just written with `bytes`: their size and hash, the rest as the system reports
    // it. A save by someone else in between then still reads as a change.
    static FileIdentity Written(const QString& path, std::string_view bytes);

    // What the name at `path` points to when it is a link (as the link says it); empty when it is
    // none. Nothing is opened.
    static QString LinkTargetAt(const QString& path);

    bool Exists() const { return exists_; }
    // The file the name led to (after a link followed); 0 when unknown.
    std::uint64_t Device() const { return device_; }
    std::uint64_t Inode() const { return inode_; }
    qint64 Size() const { return size_; }
    qint64 ModifiedNs() const { return modifiedNs_; }
    // Where the name itself points when it is a link (as the link says it); empty when it is none.
    const QString& LinkTarget() const { return linkTarget_; }

    // The same file to save over: the name is the same kind of thing (a link to the same place,
    // or no link), and both are missing, or both there with the same content (the same size and
    // hash, or past the bound the same device, inode, size and times).
    bool SameContent(const FileIdentity& other) const;

private:
    // Notes the name's link and the metadata of the file it leads to, and returns that file
    // open; an invalid handle when there is no such file to read.
    UniqueFd Look(const QString& path);

    bool exists_ = false;
    bool hashed_ = false;
    qint64 size_ = 0;
    qint64 modifiedNs_ = 0;
    qint64 changedNs_ = 0;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    QByteArray hash_;
    QString linkTarget_;
};

}  // namespace fileio
