/*
 * Builds a modal tool dialog with a header strip, a tab widget holding the database path page, and
 * a close button that rejects the dialog. Every show refills the fields from AppContext and the
 * open Database through reset, so edits left from an earlier showing are dropped. applyPath writes
 * the server and path to the settings file and mirrors them into AppContext, and leaves the open
 * connection as it is.
 */
#include "dbadminwindow.h"

#include "app/appcontext.h"
#include "app/settings.h"
#include "app/topleiste.h"
#include "data/database.h"
#include "platform/platform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

DbAdminWindow::DbAdminWindow(AppContext &ctx, Database &db, QWidget *parent)
    : QDialog(parent, Qt::Tool), m_ctx(ctx), m_db(db)
{
    setObjectName(QStringLiteral("DbAdminWindow"));
    setWindowTitle(QStringLiteral("Datensicherung"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    m_strip = new HeaderStrip(this);
    layout->addWidget(m_strip);

    m_pages = new QTabWidget(this);
    layout->addWidget(m_pages, 1);

    auto *pathPage = new QWidget(m_pages);
    pathPage->setObjectName(QStringLiteral("pathPage"));
    auto *pl = new QVBoxLayout(pathPage);
    auto *note = new QTextEdit(pathPage);
    note->setReadOnly(true);
    note->setFrameShape(QFrame::NoFrame);
    note->setAlignment(Qt::AlignCenter);
    note->setPlainText(QStringLiteral("\nBitte lesen Sie vor dem Ändern des Datenbank-Pfades im \n"
                                      "Handbuch den Abschnitt: \"Datenbank-Konfiguration\"!"));
    // The text forms three blocks (the leading empty line and two text lines), and setAlignment on
    // the edit covers only the current block, so each block is centred here.
    for (int i = 0; i < 3; ++i) {
        QTextCursor c(note->document()->findBlockByNumber(i));
        QTextBlockFormat f = c.blockFormat();
        f.setAlignment(Qt::AlignCenter);
        c.setBlockFormat(f);
    }
    note->setFixedHeight(70);
    // Without its own background the read-only note blends into the page.
    note->viewport()->setAutoFillBackground(false);
    pl->addWidget(note);

    pl->addWidget(new QLabel(QStringLiteral("Server (IP):"), pathPage));
    m_server = new QLineEdit(pathPage);
    m_server->setObjectName(QStringLiteral("server"));
    pl->addWidget(m_server);
    pl->addWidget(new QLabel(QStringLiteral("Datenbank-Pfad:"), pathPage));
    m_path = new QLineEdit(pathPage);
    m_path->setObjectName(QStringLiteral("path"));
    pl->addWidget(m_path);
    pl->addWidget(new QLabel(QStringLiteral("Vollständiger Pfad:"), pathPage));
    m_fullPath = new QLabel(pathPage);
    m_fullPath->setObjectName(QStringLiteral("fullPath"));
    m_fullPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_fullPath->setWordWrap(true);
    pl->addWidget(m_fullPath);
    pl->addStretch();
    auto *okRow = new QHBoxLayout;
    okRow->addStretch();
    m_ok = new QPushButton(QStringLiteral("OK"), pathPage);
    m_ok->setObjectName(QStringLiteral("ok"));
    connect(m_ok, &QPushButton::clicked, this, &DbAdminWindow::applyPath);
    okRow->addWidget(m_ok);
    pl->addLayout(okRow);
    m_pages->addTab(pathPage, QStringLiteral("Datenbank-Pfad"));

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(10, 0, 10, 0);
    buttons->addStretch();
    auto *close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("close"));
    // Keeps this button from becoming the default, so Enter in a field does not close the dialog
    // through it.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    resize(520, 380);
}

void DbAdminWindow::setBackupEnabled(bool enabled)
{
    m_backupEnabled = enabled;
}

void DbAdminWindow::showPathPage()
{
    // The last tab; with the path page as the only tab this is index 0.
    m_pages->setCurrentIndex(m_pages->count() - 1);
}

void DbAdminWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    reset();
}

void DbAdminWindow::reset()
{
    Topleiste(m_strip, QStringLiteral("Datensicherung"));
    m_server->setText(m_ctx.server);
    m_path->setText(m_ctx.databaseFile());
    // Host and path are joined as the connection reports them, and the field stays empty when no
    // database is open.
    m_fullPath->setText(m_db.isOpen() ? m_db.host() + m_db.path() : QString());
}

void DbAdminWindow::applyPath()
{
    const QString server = m_server->text().trimmed();
    const QString path = m_path->text().trimmed();
    // With nothing changed, nothing is written and no message appears.
    if (server == m_ctx.server && path == m_ctx.databaseFile())
        return;
    const SettingsFile ini(m_ctx.settingsPath());
    // Stops at the first failed write; neither the second write nor the context update happens.
    if (!ini.write(settings::kProgramm, QStringLiteral("server"), server))
        return;
    // The default file in the data folder is kept as "no path", so a moved data folder still works.
    const QString stored = path == m_ctx.dataFolder + QStringLiteral("rov6_test.dat") ? QString() : path;
    if (!ini.write(settings::kProgramm, QStringLiteral("DBPfad"), stored))
        return;
    // The file keeps "localhost" as typed, while the context holds empty, as prepare does at
    // start.
    m_ctx.server = server == QLatin1String("localhost") ? QString() : server;
    m_ctx.dbPath = stored;
    platform().showInfo(QStringLiteral("Der Datenbank-Pfad wurde gespeichert. Er wird beim nächsten "
                                       "Programmstart verwendet."));
}
