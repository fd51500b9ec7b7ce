#pragma once
// A platform that answers from a script and records everything it was asked. Tests use it to say
// "answer Yes to the delete question" or "today is 12.12.2026"; tools without a window use it to
// answer questions from their command line.

#include "platform.h"

#include <QList>
#include <QStringList>

class ScriptedPlatform : public Platform
{
public:
    struct Event {
        QString kind; // "error", "info", "warning", "question", "task", "open", "save", "folder", "document", "sound"
        QString text; // the message, question or dialog title
        QString detail; // the headline of a task dialog, the filter of a file dialog
    };

    // Queued answers, taken in order; when the queue is empty the default answer is used.
    void queueAnswer(Answer answer) { m_answers.append(answer); }
    void queueYes(int count = 1) { for (int i = 0; i < count; ++i) m_answers.append(Answer::Yes); }
    void queueNo(int count = 1) { for (int i = 0; i < count; ++i) m_answers.append(Answer::No); }
    void setDefaultAnswer(Answer answer) { m_defaultAnswer = answer; }
    void queueFileName(const QString &path) { m_fileNames.append(path); }
    void setToday(const QDate &date) { m_today = date; }
    void setNow(const QDateTime &now) { m_now = now; }
    void setDocumentsOpen(bool ok) { m_documentsOpen = ok; }

    const QList<Event> &events() const { return m_events; }
    QStringList texts(const QString &kind) const;
    QStringList allTexts() const;
    void clearEvents() { m_events.clear(); }
    int pendingAnswers() const { return int(m_answers.size()); }

    void showError(const QString &text) override;
    void showInfo(const QString &text) override;
    void showWarning(const QString &text) override;
    bool askYesNo(const QString &text) override;
    Answer askYesNoCancel(const QString &text) override;
    bool confirmTask(const QString &title, const QString &headline, const QString &question) override;
    QString openFileName(const QString &title, const QString &filter, const QString &directory) override;
    QString saveFileName(const QString &title, const QString &filter, const QString &proposedName) override;
    QString existingDirectory(const QString &title, const QString &directory) override;
    bool openDocument(const QString &path) override;
    void playSound(const QString &resource) override;
    QDate today() override;
    QDateTime now() override;

private:
    Answer nextAnswer();
    QString nextFileName();

    QList<Answer> m_answers;
    Answer m_defaultAnswer = Answer::No;
    QStringList m_fileNames;
    QDate m_today;
    QDateTime m_now;
    bool m_documentsOpen = true;
    QList<Event> m_events;
};
