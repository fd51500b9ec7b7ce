#pragma once
// The one door through which the program asks the user questions and reaches the outside world:
// message boxes, confirmations, file dialogs, sound, documents, today's date and the time.
// The program installs the real implementation; tests install a scripted one.

#include <QDate>
#include <QDateTime>
#include <QString>

class Platform
{
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~Platform() = default;

    virtual void showError(const QString &text) = 0;
    virtual void showInfo(const QString &text) = 0;
    virtual void showWarning(const QString &text) = 0;
    // A simple question with Yes and No.
    virtual bool askYesNo(const QString &text) = 0;
    virtual Answer askYesNoCancel(const QString &text) = 0;
    // Task-style confirmation: window title, bold headline, the question; Yes and No.
    virtual bool confirmTask(const QString &title, const QString &headline, const QString &question) = 0;

    // File dialogs; an empty result means the user cancelled.
    virtual QString openFileName(const QString &title, const QString &filter, const QString &directory) = 0;
    virtual QString saveFileName(const QString &title, const QString &filter, const QString &proposedName) = 0;
    virtual QString existingDirectory(const QString &title, const QString &directory) = 0;

    // Opens a document with the desktop's program for its type; false when that failed.
    virtual bool openDocument(const QString &path) = 0;
    // Plays a sound of the program's resources without waiting; silence when it cannot.
    virtual void playSound(const QString &resource) = 0;

    virtual QDate today() = 0;
    virtual QDateTime now() = 0;

    // The implementation in use; installed once at start (or by a test).
    static Platform &instance();
    static void install(Platform *platform);
};

inline Platform &platform() { return Platform::instance(); }
