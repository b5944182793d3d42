/*
 * Builds a window with read-only help text above a close button. The constructor prepares the text
 * area and its font, then hands the plain text to fill(), which writes it into the document line
 * by line. isHeading() picks the bold, larger format or the body format for each line.
 */
#include "viewer/HelpView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "viewer/ViewerConstants.h"

namespace viewer {

namespace {

// A line in capitals stands as a section heading of the help text.
bool isHeading(const QString& line) {
    // One lower-case letter makes the line body text, and so does having no letter at all: "PART
    // 2" is a heading, "Part 2" and "2." are not.
    bool hasLetter = false;
    for (const QChar c : line) {
        if (c.isLetter()) {
            if (c.isLower()) {
                return false;
            }
            hasLetter = true;
        }
    }
    return hasLetter;
}

void fill(QTextEdit& view, const QString& text) {
    QString plain = text;
    // Lines are split at "\n" alone, so a "\r" left from a CRLF ending would stay in the text.
    plain.remove(QLatin1Char('\r'));
    QTextCursor cursor(view.document());
    QTextCharFormat body;
    body.setFont(view.font());
    QTextCharFormat heading = body;
    heading.setFontWeight(QFont::Bold);
    heading.setFontPointSize(view.font().pointSizeF() * kHelpHeadingScale);
    QTextBlockFormat block;
    const QStringList lines = plain.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A new document already has one empty block, which takes the first line; inserting a
        // block there too would put a blank line on top.
        if (i > 0) {
            cursor.insertBlock(block);
        }
        cursor.insertText(lines.at(i), isHeading(lines.at(i)) ? heading : body);
    }
    view.moveCursor(QTextCursor::Start);
}

}  // namespace

HelpView::HelpView(const QString& title, const QString& text, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HelpView"));
    setWindowTitle(title);
    resize(kHelpWidth, kHelpHeight);
    // Escape closes the viewer, as its close box does, wherever the focus is in it.
    auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);

    auto* textView = new QTextEdit(this);
    textView->setObjectName(QStringLiteral("helpText"));
    textView->setReadOnly(true);
    textView->setLineWrapMode(QTextEdit::WidgetWidth);
    textView->document()->setDocumentMargin(kHelpMarginPx);
    QFont font = textView->font();
    font.setPointSizeF(font.pointSizeF() * kHelpTextScale);
    textView->setFont(font);
    // fill() derives both formats from the view's font, so the scaled font has to be set before
    // this call.
    fill(*textView, text);

    auto* closeButton = new QPushButton(QString::fromUtf8(kCloseButton), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textView, 1);
    layout->addLayout(buttons);
    textView->setFocus();
}

}  // namespace viewer
