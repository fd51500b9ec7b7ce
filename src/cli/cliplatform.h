#pragma once
// The platform of the command-line tool: messages go to stderr, and a question is answered Yes
// only when the user said so with --yes. A question left unanswered is written to stderr and
// remembered, so that the command can stop with its own exit status.

#include "platform/scriptedplatform.h"

#include <QString>

class CliPlatform : public ScriptedPlatform
{
public:
    void setAssumeYes(bool yes) { m_assumeYes = yes; }
    // The text of the last question that was not confirmed; empty when there was none.
    const QString &refusedQuestion() const { return m_refused; }

    void showError(const QString &text) override;
    void showInfo(const QString &text) override;
    void showWarning(const QString &text) override;
    bool askYesNo(const QString &text) override;
    Answer askYesNoCancel(const QString &text) override;
    bool confirmTask(const QString &title, const QString &headline, const QString &question) override;

private:
    bool answer(const QString &question);

    bool m_assumeYes = false;
    QString m_refused;
};

// Writes one line of text (UTF-8, line breaks of the program's texts as "\n") to stdout or stderr.
void writeOut(const QString &line);
void writeErr(const QString &line);
