/*
 * Implements the platform questions with Qt widgets. Every message box is parented to the open
 * modal dialog, or else to the active window. Each box is shown through one helper that forces an
 * arrow cursor while it waits, and gets German button captions. File dialogs convert the
 * pipe-separated filter format with qtFileFilter before handing it to QFileDialog. Documents go to
 * the desktop's opener as an absolute local-file URL. Sounds play from wav resources through one
 * lazily created sound effect, and date and time come straight from the system clock.
 */
#include "qtplatform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSoundEffect>
#include <QUrl>

namespace {

// Prefers an open modal dialog over the active window, so a box raised from inside a dialog stays
// on top of it; with neither, the result is null and the box has no parent.
QWidget *parentWindow()
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w)
        w = QApplication::activeWindow();
    return w;
}

// The title of the program as a whole; message boxes carry it.
QString appTitle()
{
    return QtPlatform::applicationTitle();
}

// Pushes an arrow override cursor for as long as the box waits, so a busy cursor set by the caller
// does not hide that input is expected; restoreOverrideCursor pops just that one entry.
int run(QMessageBox &box)
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int r = box.exec();
    QApplication::restoreOverrideCursor();
    return r;
}

} // namespace

QtPlatform::QtPlatform() = default;
QtPlatform::~QtPlatform() = default;

// Reads the filter as alternating description and pattern entries; a filter without a pipe is
// taken as already in Qt form. Example: "RTF-Datei|*.rtf;*.txt" splits into two parts and gives
// "RTF-Datei (*.rtf *.txt)". A trailing description with no pattern after it is dropped, since the
// loop needs a following entry.
QString qtFileFilter(const QString &filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        // Qt separates the patterns of one entry with spaces, where the pipe format uses
        // semicolons.
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << QStringLiteral("%1 (%2)").arg(parts.at(i), patterns);
    }
    // Qt separates whole entries with a double semicolon.
    return out.join(QLatin1String(";;"));
}

void QtPlatform::showError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, appTitle(), text, QMessageBox::Ok, parentWindow());
    run(box);
}

void QtPlatform::showInfo(const QString &text)
{
    QMessageBox box(QMessageBox::Information, appTitle(), text, QMessageBox::Ok, parentWindow());
    run(box);
}

void QtPlatform::showWarning(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, appTitle(), text, QMessageBox::Ok, parentWindow());
    run(box);
}

bool QtPlatform::askYesNo(const QString &text)
{
    QMessageBox box(QMessageBox::Question, appTitle(), text, QMessageBox::Yes | QMessageBox::No, parentWindow());
    // Only the captions change; the buttons stay the standard ones, so the result still compares
    // against QMessageBox::Yes.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
    return run(box) == QMessageBox::Yes;
}

Platform::Answer QtPlatform::askYesNoCancel(const QString &text)
{
    QMessageBox box(QMessageBox::Question, appTitle(), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parentWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    // Anything other than Yes or No, including a box closed without a choice, counts as Cancel.
    switch (run(box)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

bool QtPlatform::confirmTask(const QString &title, const QString &headline, const QString &question)
{
    // The text is rich text so the headline can be bold; the headline is HTML-escaped first, and
    // the question goes into the informative text below it.
    QMessageBox box(QMessageBox::Question, title, QStringLiteral("<b>%1</b>").arg(headline.toHtmlEscaped()),
                    QMessageBox::Yes | QMessageBox::No, parentWindow());
    box.setTextFormat(Qt::RichText);
    box.setInformativeText(question);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
    // No is the default button, so pressing Enter declines the task.
    box.setDefaultButton(QMessageBox::No);
    return run(box) == QMessageBox::Yes;
}

QString QtPlatform::openFileName(const QString &title, const QString &filter, const QString &directory)
{
    return QFileDialog::getOpenFileName(parentWindow(), title, directory, qtFileFilter(filter));
}

QString QtPlatform::saveFileName(const QString &title, const QString &filter, const QString &proposedName)
{
    // DontConfirmOverwrite means the dialog asks nothing about an existing file; that decision is
    // left to the caller.
    return QFileDialog::getSaveFileName(parentWindow(), title, proposedName, qtFileFilter(filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString QtPlatform::existingDirectory(const QString &title, const QString &directory)
{
    return QFileDialog::getExistingDirectory(parentWindow(), title, directory);
}

bool QtPlatform::openDocument(const QString &path)
{
    // Relative paths are made absolute first, so the URL handed to the desktop does not depend on
    // how the opener resolves them.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void QtPlatform::playSound(const QString &resource)
{
    // One effect, owned by the application object, is created on first use and reused. Each call
    // sets a new source on it, e.g. "HUPE" becomes "qrc:/HUPE.wav".
    if (!m_sound)
        m_sound = new QSoundEffect(qApp);
    m_sound->setSource(QUrl(QStringLiteral("qrc:/%1.wav").arg(resource)));
    m_sound->setVolume(0.8f);
    m_sound->play();
}

QDate QtPlatform::today()
{
    return QDate::currentDate();
}

QDateTime QtPlatform::now()
{
    return QDateTime::currentDateTime();
}
