/*
 * Wraps one named Qt SQL connection to a Firebird database, through the embedded engine or a
 * server, and turns every driver failure into a DbError with the database's text. exec and scalar
 * build on prepare and execPrepared. The transaction calls track whether one is open, so close can
 * roll it back. createFile goes past Qt straight to the client library.
 */
#include "database.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

#include <ibase.h>
#include <unistd.h>

namespace {

// Gives each Database its own connection name, since Qt registers connections by name for the
// whole process.
QAtomicInt g_connectionCounter;

// The embedded engine keeps its lock files in one folder. The system's default folder belongs
// to the database server's group, so an ordinary user could not open a local database at all;
// each user gets a folder of their own instead. Two programs never share a database file
// through different folders: the engine opens a database file exclusively.
void prepareEmbeddedEngine()
{
    // The static initializer runs this setup once per process, even when several threads arrive at
    // once. A lock folder already set in the environment is kept.
    static const bool done = [] {
        if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
            return true;
        QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (base.isEmpty() || !QFileInfo(base).isWritable())
            base = QDir::tempPath();
        const QString folder = base + QStringLiteral("/rovanta-firebird-%1").arg(::getuid());
        QDir().mkpath(folder);
        // Owner-only access keeps other users out of this user's lock folder.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace

Database::Database()
    : m_name(QStringLiteral("rovanta-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1)))
{
}

Database::~Database()
{
    close();
}

QString Database::errorText(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Unbekannter Datenbankfehler");
    return text;
}

void Database::open(const QString &host, const QString &path)
{
    close();
    prepareEmbeddedEngine();
    // An invalid connection here means the QIBASE driver could not be loaded; the name is
    // unregistered again before throwing.
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
    if (!m_db.isValid()) {
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw DbError(QStringLiteral("Der Firebird-Datenbanktreiber (QIBASE) ist nicht installiert."));
    }
    m_db.setHostName(host);
    m_db.setDatabaseName(path);
    m_db.setUserName(QString::fromLatin1(kUser));
    m_db.setPassword(QString::fromLatin1(kPassword));
    m_db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!m_db.open()) {
        // The error text is read before close(), which replaces m_db and would lose it.
        const QString text = errorText(m_db.lastError());
        close();
        throw DbError(text);
    }
    // Host and path are recorded only once the connection is open.
    m_host = host;
    m_path = path;
}

void Database::close()
{
    if (m_db.isValid()) {
        if (m_inTransaction)
            m_db.rollback();
        m_db.close();
    }
    m_inTransaction = false;
    // The handle is dropped before removeDatabase, which would otherwise find the connection still
    // in use.
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

bool Database::isOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

QSqlQuery Database::prepare(const QString &sql)
{
    if (!isOpen())
        throw DbError(QStringLiteral("Keine Verbindung zur Datenbank."));
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw DbError(errorText(query.lastError()));
    return query;
}

void Database::execPrepared(QSqlQuery &query)
{
    if (!query.exec())
        throw DbError(errorText(query.lastError()));
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery query = prepare(sql);
    // Values bind by position: the i-th value goes to the i-th placeholder.
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    execPrepared(query);
    return query;
}

QVariant Database::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery query = exec(sql, values);
    if (query.next())
        return query.value(0);
    return QVariant();
}

void Database::beginTransaction()
{
    if (!isOpen())
        throw DbError(QStringLiteral("Keine Verbindung zur Datenbank."));
    if (!m_db.transaction())
        throw DbError(errorText(m_db.lastError()));
    m_inTransaction = true;
}

void Database::commit()
{
    m_inTransaction = false;
    if (!m_db.commit())
        throw DbError(errorText(m_db.lastError()));
}

void Database::rollback()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    m_db.rollback();
}

void Database::createFile(const QString &path)
{
    prepareEmbeddedEngine();
    // CREATE DATABASE cannot run through a connection; it goes straight to the client library.
    QString escaped = path;
    // Doubling each single quote keeps the path inside the SQL string literal.
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    const QByteArray sql = QStringLiteral("CREATE DATABASE '%1' USER '%2' PASSWORD '%3' PAGE_SIZE 8192 "
                                          "DEFAULT CHARACTER SET UTF8")
                               .arg(escaped, QLatin1String(kUser), QLatin1String(kPassword))
                               .toUtf8();
    ISC_STATUS_ARRAY status = {};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // With a zero database handle the statement creates the file and leaves db attached to it,
    // which the detach below releases.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), 3, nullptr)) {
        char buffer[1024];
        QString text;
        const ISC_STATUS *vector = status;
        // Each fb_interpret call turns one status message into text and advances vector, so the
        // loop joins all messages line by line.
        while (fb_interpret(buffer, sizeof buffer, &vector)) {
            if (!text.isEmpty())
                text += QLatin1Char('\n');
            text += QString::fromLocal8Bit(buffer);
        }
        throw DbError(text.isEmpty() ? QStringLiteral("Die Datenbank konnte nicht angelegt werden.") : text);
    }
    isc_detach_database(status, &db);
}
