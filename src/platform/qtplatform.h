#pragma once
// The platform layer on the desktop: Qt message boxes and dialogs, the desktop's document
// opener, sound through Qt Multimedia.

#include "platform.h"

class QSoundEffect;

class QtPlatform : public Platform
{
public:
    QtPlatform();
    ~QtPlatform() override;

    // The title of the program as a whole (the main window has a title of its own).
    static QString applicationTitle() { return QStringLiteral("Rovanta v6.1.1"); }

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
    QSoundEffect *m_sound = nullptr;
};

// Turns a filter of the form "RTF-Datei|*.rtf|Alle|*.*" into Qt's "RTF-Datei (*.rtf);;Alle (*.*)".
QString qtFileFilter(const QString &filter);
