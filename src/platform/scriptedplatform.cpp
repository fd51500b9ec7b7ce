/*
 * Implements the scripted platform. Every call appends an Event to one list, and questions and
 * dialogs take their results from FIFO queues filled beforehand by a test or tool. When a queue is
 * empty, answers fall back to the default answer (No unless changed) and file dialogs return an
 * empty name, which callers read as cancelled. texts and allTexts read the event list back for
 * assertions.
 */
#include "scriptedplatform.h"

QStringList ScriptedPlatform::texts(const QString &kind) const
{
    QStringList out;
    for (const Event &e : m_events)
        if (e.kind == kind)
            out << e.text;
    return out;
}

QStringList ScriptedPlatform::allTexts() const
{
    QStringList out;
    for (const Event &e : m_events)
        out << e.kind + QLatin1String(": ") + e.text;
    return out;
}

// Takes queued answers front first, so queueYes followed by queueNo answers the first question Yes
// and the second No.
Platform::Answer ScriptedPlatform::nextAnswer()
{
    return m_answers.isEmpty() ? m_defaultAnswer : m_answers.takeFirst();
}

QString ScriptedPlatform::nextFileName()
{
    return m_fileNames.isEmpty() ? QString() : m_fileNames.takeFirst();
}

void ScriptedPlatform::showError(const QString &text) { m_events.append({QStringLiteral("error"), text, {}}); }
void ScriptedPlatform::showInfo(const QString &text) { m_events.append({QStringLiteral("info"), text, {}}); }
void ScriptedPlatform::showWarning(const QString &text) { m_events.append({QStringLiteral("warning"), text, {}}); }

bool ScriptedPlatform::askYesNo(const QString &text)
{
    m_events.append({QStringLiteral("question"), text, {}});
    // A queued Cancel counts as No here, since only Yes returns true.
    return nextAnswer() == Answer::Yes;
}

Platform::Answer ScriptedPlatform::askYesNoCancel(const QString &text)
{
    m_events.append({QStringLiteral("question"), text, {}});
    return nextAnswer();
}

bool ScriptedPlatform::confirmTask(const QString &title, const QString &headline, const QString &question)
{
    // The question goes into text; the title and headline are joined with a pipe into detail,
    // which is how a test checks all three from one event.
    m_events.append({QStringLiteral("task"), question, title + QLatin1Char('|') + headline});
    return nextAnswer() == Answer::Yes;
}

QString ScriptedPlatform::openFileName(const QString &title, const QString &filter, const QString &)
{
    m_events.append({QStringLiteral("open"), title, filter});
    return nextFileName();
}

QString ScriptedPlatform::saveFileName(const QString &title, const QString &filter, const QString &proposedName)
{
    m_events.append({QStringLiteral("save"), title, filter + QLatin1Char('|') + proposedName});
    return nextFileName();
}

QString ScriptedPlatform::existingDirectory(const QString &title, const QString &)
{
    m_events.append({QStringLiteral("folder"), title, {}});
    // Folder dialogs share the file-name queue, so a queued path answers whichever of open, save
    // or folder comes next.
    return nextFileName();
}

bool ScriptedPlatform::openDocument(const QString &path)
{
    m_events.append({QStringLiteral("document"), path, {}});
    return m_documentsOpen;
}

void ScriptedPlatform::playSound(const QString &resource)
{
    m_events.append({QStringLiteral("sound"), resource, {}});
}

QDate ScriptedPlatform::today()
{
    return m_today.isValid() ? m_today : QDate::currentDate();
}

// Precedence runs from a fixed moment, to the fixed day with the real clock time, to the real
// clock; setting only today keeps now on that date.
QDateTime ScriptedPlatform::now()
{
    if (m_now.isValid())
        return m_now;
    if (m_today.isValid())
        return QDateTime(m_today, QTime::currentTime());
    return QDateTime::currentDateTime();
}
