/*
 * Decides from the option words alone what to print and which exit code to return; the caller then
 * hands that answer to the printing function, which writes both texts and returns the code.
 */
#include "app/OptionAnswer.h"

#include "app/StartTexts.h"
#include "app/Version.h"

namespace app {

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

void Write(const QString& text, std::FILE* stream) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

std::optional<OptionAnswer> AnswerOptions(const QStringList& options) {
    const QString program = Text(kProgramName);
    // Every option is checked before any is answered: a mistyped one is never passed over.
    for (const QString& option : options) {
        if (option != Text(kHelpOption) && option != Text(kVersionOption)) {
            // The two-argument arg fills both places in one pass, so a %1 inside the typed option
            // stays as typed.
            return OptionAnswer{kUsageErrorCode, {}, Text(kUnknownOption).arg(program, option)};
        }
    }
    // Help is tested first: given with the version option, in either order, it alone is answered.
    if (options.contains(Text(kHelpOption))) {
        return OptionAnswer{0, Text(kHelpText).arg(program), {}};
    }
    if (options.contains(Text(kVersionOption))) {
        return OptionAnswer{0, Text(kVersionText).arg(program, Text(kVersion)), {}};
    }
    return std::nullopt;
}

int PrintAnswer(const OptionAnswer& answer, std::FILE* output, std::FILE* errors) {
    Write(answer.output, output);
    Write(answer.errors, errors);
    return answer.exitCode;
}

}  // namespace app
