#pragma once
// What the program answers to its options before any window is made, so that it answers without
// a display too: --help, --version, and a usage error (exit code 2) for an option it does not
// know. A new option gets its text in app/StartTexts.h and its branch in AnswerOptions.
#include <cstdio>
#include <optional>

#include <QString>
#include <QStringList>

namespace app {

inline constexpr int kUsageErrorCode = 2;

struct OptionAnswer {
    int exitCode = 0;
    QString output;  // for standard output
    QString errors;  // for standard error
};

// nullopt when no option asks for an answer: the program goes on to its window.
std::optional<OptionAnswer> AnswerOptions(const QStringList& options);

// Writes the answer's texts and returns its exit code.
int PrintAnswer(const OptionAnswer& answer, std::FILE* output = stdout, std::FILE* errors = stderr);

}  // namespace app
