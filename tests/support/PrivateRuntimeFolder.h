#pragma once
// For tests: the user's runtime folder (XDG_RUNTIME_DIR) pointed at a fresh folder of the test's
// own, closed to others, and put back as it was when the object goes.
#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace testsupport {

class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder() : had_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")), old_(qgetenv("XDG_RUNTIME_DIR")) {
        ::chmod(QFile::encodeName(dir_.path()).constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path()));
    }
    ~PrivateRuntimeFolder() {
        if (had_) {
            qputenv("XDG_RUNTIME_DIR", old_);
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
        }
    }
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

    bool Valid() const { return dir_.isValid(); }
    // Where the program puts its work file `name` there.
    QString WorkFile(const QString& name) const { return dir_.filePath("vacation-planner/" + name); }

private:
    QTemporaryDir dir_;
    bool had_;
    QByteArray old_;
};

}  // namespace testsupport
