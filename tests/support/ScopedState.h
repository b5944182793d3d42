#pragma once
// Guards for the process-wide state a test changes: whatever the test's outcome, the state is put
// back as the guard found it when the guard goes out of scope.
#include <QApplication>
#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStyle>
#include <QStyleFactory>

namespace testsupport {

// The application's style, recreated by name: QApplication::setStyle deletes the style it replaces.
class ScopedStyle {
public:
    ScopedStyle() : name_(QApplication::style()->name()) {}
    ScopedStyle(const ScopedStyle&) = delete;
    ScopedStyle& operator=(const ScopedStyle&) = delete;
    ~ScopedStyle() { QApplication::setStyle(QStyleFactory::create(name_)); }

private:
    QString name_;
};

// Settings in INI files under `folder` while the guard lives. Afterwards the user's settings are
// found where XDG_CONFIG_HOME says (the test mains point it at a folder of their own).
class ScopedSettingsFolder {
public:
    explicit ScopedSettingsFolder(const QString& folder) : format_(QSettings::defaultFormat()) {
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    }
    ScopedSettingsFolder(const ScopedSettingsFolder&) = delete;
    ScopedSettingsFolder& operator=(const ScopedSettingsFolder&) = delete;
    ~ScopedSettingsFolder() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qEnvironmentVariable("XDG_CONFIG_HOME"));
        QSettings::setDefaultFormat(format_);
    }

private:
    QSettings::Format format_;
};

// An environment variable set while the guard lives.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), before_(qgetenv(name)) {
        qputenv(name, value);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        if (wasSet_) {
            qputenv(name_, before_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    const char* name_;
    bool wasSet_;
    QByteArray before_;
};

}  // namespace testsupport
