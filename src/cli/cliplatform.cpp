/*
 * Sends the platform's messages and questions to the terminal. ScriptedPlatform records each
 * message as usual, and then it is written to stderr. Each question is recorded and then answered
 * by answer, which says yes only when --yes was set.
 */
#include "cliplatform.h"

#include <cstdio>

namespace {

void writeLine(FILE *stream, QString text)
{
    // CRLF is replaced first, so that "a\r\nb" gives one line break, not two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

} // namespace

void writeOut(const QString &line)
{
    writeLine(stdout, line);
}

void writeErr(const QString &line)
{
    writeLine(stderr, line);
}

void CliPlatform::showError(const QString &text)
{
    ScriptedPlatform::showError(text);
    writeErr(text);
}

void CliPlatform::showInfo(const QString &text)
{
    ScriptedPlatform::showInfo(text);
    writeErr(text);
}

void CliPlatform::showWarning(const QString &text)
{
    ScriptedPlatform::showWarning(text);
    writeErr(text);
}

bool CliPlatform::answer(const QString &question)
{
    // With --yes the question is neither written nor remembered.
    if (m_assumeYes)
        return true;
    m_refused = question;
    writeErr(question);
    return false;
}

bool CliPlatform::askYesNo(const QString &text)
{
    ScriptedPlatform::askYesNo(text); // recorded only
    return answer(text);
}

Platform::Answer CliPlatform::askYesNoCancel(const QString &text)
{
    ScriptedPlatform::askYesNoCancel(text);
    // Never returns Cancel: a refusal becomes No.
    return answer(text) ? Answer::Yes : Answer::No;
}

bool CliPlatform::confirmTask(const QString &title, const QString &headline, const QString &question)
{
    ScriptedPlatform::confirmTask(title, headline, question);
    return answer(question);
}
