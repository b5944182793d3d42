#pragma once
// A failure the user is told about: the text is ready for a message box.
#include <exception>

#include <QByteArray>
#include <QString>

namespace viewer {

class ViewerError : public std::exception {
public:
    explicit ViewerError(QString message);

    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

}  // namespace viewer
