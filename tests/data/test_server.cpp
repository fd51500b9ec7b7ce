// The database on a Firebird server: a real Firebird 3 SuperServer, started by this test on
// 127.0.0.1:3050 with a configuration, security database, lock folder and temp folder of its own,
// so that it neither needs nor changes anything of the machine's Firebird set-up (the one thing it
// shares is the engine's log file, whose place is compiled in).

#include "app/settings.h"
#include "data/datastore.h"
#include "data/startup.h"
#include "support/testenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kServerBinary = QStringLiteral("/usr/sbin/firebird");
const QString kIsql = QStringLiteral("/usr/bin/isql-fb");
constexpr quint16 kPort = 3050;
// The backup logs in to the service manager as SYSDBA with this password, so the server's
// SYSDBA gets it (the package's usual "masterkey" would make every backup fail).
const QString kSysdbaPassword = QStringLiteral("vandrepol");

// True when something accepts connections on 127.0.0.1:port.
bool portAccepts(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool accepted = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return accepted;
}

// The folder of the engine's own files (intl, lib, plugins) as the package installs them.
QString engineFolder()
{
    const QStringList candidates = QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &dir : candidates) {
        const QString path = QStringLiteral("/usr/lib/%1/firebird/3.0").arg(dir);
        if (QFileInfo::exists(path + QStringLiteral("/intl")))
            return path;
    }
    return QString();
}

// A connection of the test's own (not the program's), for the administrative statements.
class AdminConnection
{
public:
    AdminConnection(const QString &database, const QString &user, const QString &password)
        : m_name(QStringLiteral("admin-%1").arg(++s_counter))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setDatabaseName(database);
        db.setUserName(user);
        db.setPassword(password);
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        if (!db.open())
            m_error = db.lastError().text();
    }
    ~AdminConnection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool isOpen() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    // Runs one statement and commits it; returns the error text or empty.
    QString exec(const QString &sql)
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        QSqlQuery query(db);
        if (!query.exec(sql))
            return query.lastError().text();
        db.commit();
        return QString();
    }

private:
    static inline int s_counter = 0;
    QString m_name;
    QString m_error;
};

class FirebirdServer
{
public:
    ~FirebirdServer() { stop(); }

    QString root() const { return m_root.path(); }
    QString securityDatabase() const { return root() + QStringLiteral("/security3.fdb"); }

    // Prepares the root folder and the security database and starts the server. Returns an
    // error text, or empty when the server accepts connections.
    QString start()
    {
        if (!m_root.isValid())
            return QStringLiteral("no temporary folder for the server");
        const QString engine = engineFolder();
        if (engine.isEmpty())
            return QStringLiteral("the engine's files (/usr/lib/*/firebird/3.0/intl) are missing");
        QDir dir(root());
        if (!dir.mkpath(QStringLiteral("lock")) || !dir.mkpath(QStringLiteral("tmp")))
            return QStringLiteral("cannot create the lock and temp folders");
        // With FIREBIRD pointing here the engine reads its configuration from this folder and looks
        // for its character-set module under intl/ (it logs an error for every attachment when
        // that is missing); plugins and messages come from their compiled-in places.
        for (const char *sub : {"intl", "lib"})
            QFile::link(engine + QLatin1Char('/') + QLatin1String(sub), root() + QLatin1Char('/') + QLatin1String(sub));
        const QByteArray conf = QStringLiteral("RemoteBindAddress = 127.0.0.1\n"
                                               "RemoteServicePort = %1\n"
                                               "ServerMode = Super\n"
                                               "SecurityDatabase = %2\n"
                                               "UdfAccess = None\n")
                                    .arg(kPort)
                                    .arg(securityDatabase())
                                    .toUtf8();
        if (!writeFile(QStringLiteral("firebird.conf"), conf) || !writeFile(QStringLiteral("databases.conf"), {}))
            return QStringLiteral("cannot write the server's configuration");

        // The security database is made through the embedded engine under the same
        // configuration, so it points at itself; no password is asked there. The SRP plugin
        // creates its user table with the first user.
        QProcess isql;
        isql.setProcessEnvironment(environment());
        isql.setProcessChannelMode(QProcess::MergedChannels);
        isql.start(kIsql, {QStringLiteral("-q"), QStringLiteral("-bail")});
        if (!isql.waitForStarted(10000))
            return QStringLiteral("%1 does not start").arg(kIsql);
        isql.write(QStringLiteral("create database '%1' user SYSDBA;\n"
                                  "create user SYSDBA password '%2';\n"
                                  "commit;\n")
                       .arg(securityDatabase(), kSysdbaPassword)
                       .toUtf8());
        isql.closeWriteChannel();
        isql.waitForFinished(60000);
        const QString isqlOutput = QString::fromLocal8Bit(isql.readAll());
        if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0 || !QFileInfo::exists(securityDatabase()))
            return QStringLiteral("creating the security database failed:\n%1").arg(isqlOutput);

        // A server of another test run may still be shutting down.
        QElapsedTimer waited;
        waited.start();
        while (portAccepts(kPort)) {
            if (waited.elapsed() > 30000)
                return QStringLiteral("127.0.0.1:%1 is taken by another program; this test needs that port").arg(kPort);
            QThread::msleep(200);
        }

        m_process.setProcessEnvironment(environment());
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setChildProcessModifier([] {
            // Its own session: there it shuts down on SIGTERM (it does not in the caller's
            // process group). And it dies with this test, even when the test crashes.
            ::setsid();
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        });
        m_process.start(kServerBinary, {});
        if (!m_process.waitForStarted(10000))
            return QStringLiteral("%1 does not start: %2").arg(kServerBinary, m_process.errorString());

        waited.restart();
        while (!portAccepts(kPort)) {
            if (m_process.state() == QProcess::NotRunning || waited.elapsed() > 20000) {
                const QString output = QString::fromLocal8Bit(m_process.readAll());
                stop();
                return QStringLiteral("the server does not listen on 127.0.0.1:%1:\n%2").arg(kPort).arg(output);
            }
            QThread::msleep(100);
        }
        return QString();
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process.processId()), SIGTERM);
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }

private:
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FIREBIRD"), root());
        // Its own lock folder: the embedded engine of this process keeps its lock tables in the
        // machine's folder (/tmp/firebird); the server's stay here and vanish with it, so a
        // server that had to be killed leaves no stale lock files behind. The two engines never
        // share a database anyway: the SuperServer locks every file it opens exclusively.
        env.insert(QStringLiteral("FIREBIRD_LOCK"), root() + QStringLiteral("/lock"));
        env.insert(QStringLiteral("FIREBIRD_TMP"), root() + QStringLiteral("/tmp"));
        env.remove(QStringLiteral("ISC_USER"));
        env.remove(QStringLiteral("ISC_PASSWORD"));
        return env;
    }

    bool writeFile(const QString &name, const QByteArray &content) const
    {
        QFile f(root() + QLatin1Char('/') + name);
        return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
    }

    QTemporaryDir m_root;
    QProcess m_process;
};

// How the connection reached the database: "TCPv4" through the server, null when local.
QVariant protocolOf(Database &db)
{
    QSqlQuery q = db.exec(QStringLiteral("select mon$remote_protocol from mon$attachments "
                                         "where mon$attachment_id = current_connection"));
    if (!q.next())
        return QStringLiteral("no attachment");
    const QVariant v = q.value(0);
    return v.isNull() ? QVariant() : QVariant(v.toString().trimmed());
}

// A SuperServer may still hold the file for a moment after its last attachment is gone; until
// it lets go, a local open fails or is routed through the server.
bool waitUntilServerLetsGo(const QString &path, QString *error)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            Database db;
            db.open(QString(), path);
            if (protocolOf(db).isNull())
                return true;
            *error = QStringLiteral("the server still holds %1").arg(path);
        } catch (const DbError &e) {
            *error = e.text();
        }
        if (waited.elapsed() > 10000)
            return false;
        QThread::msleep(100);
    }
}

} // namespace

class TestServer : public QObject
{
    Q_OBJECT

    FirebirdServer m_server;

private slots:
    void initTestCase()
    {
        if (!QFileInfo(kServerBinary).isExecutable())
            QSKIP("/usr/sbin/firebird (Debian package firebird3.0-server) is not installed");
        if (!QFileInfo(kIsql).isExecutable())
            QSKIP("/usr/bin/isql-fb (Debian package firebird3.0-utils) is not installed");
        const QString error = m_server.start();
        QVERIFY2(error.isEmpty(), qPrintable(error));

        // The program's user, created through the server as SYSDBA: this also shows that the
        // SYSDBA password the backup needs holds over TCP.
        AdminConnection admin(m_server.securityDatabase(), QStringLiteral("SYSDBA"), kSysdbaPassword);
        QVERIFY2(admin.isOpen(), qPrintable(admin.error()));
        const QString created = admin.exec(QStringLiteral("create user %1 password '%2'")
                                               .arg(QLatin1String(Database::kUser), QLatin1String(Database::kPassword)));
        QVERIFY2(created.isEmpty(), qPrintable(created));
    }

    void cleanupTestCase() { m_server.stop(); }

    void serverSettingOpensTheDatabaseThroughTheServer()
    {
        TestEnv env;
        env.provision();
        const SettingsFile ini(env.settingsPath());
        QVERIFY(ini.write("Programm", "server", "127.0.0.1"));

        const QString plate = QStringLiteral("SÜD-Ä 42");
        const QString description = QStringLiteral("Kombi „Größe“ 1,9 l €");
        {
            DataStore s;
            env.prepare(s);
            QCOMPARE(env.platform.texts("error"), QStringList());
            QVERIFY(env.ctx.preparedFully);
            QCOMPARE(env.ctx.server, QStringLiteral("127.0.0.1"));
            QCOMPARE(s.db.host(), QStringLiteral("127.0.0.1"));
            QCOMPARE(protocolOf(s.db), QVariant(QStringLiteral("TCPv4")));
            QCOMPARE(s.db.scalar("select rdb$get_context('SYSTEM', 'NETWORK_PROTOCOL') from rdb$database").toString(),
                     QStringLiteral("TCPv4"));
            QCOMPARE(s.db.scalar("select current_user from rdb$database").toString().trimmed(),
                     QStringLiteral("RADMIN"));
            // The first start's tyre table was made through the server too.
            QVERIFY(s.qryReifen.isOpen());

            // Written through the program's insert statement, read back through the server.
            s.qryStamm.append();
            s.qryStamm.setValue("DATUM", QDate(2026, 12, 12));
            s.qryStamm.setValue("NUMMER", plate);
            s.qryStamm.setValue("BEZ", description);
            s.qryStamm.setValue("KPREIS", 23456.78);
            s.qryStamm.setValue("FAHRER", "0");
            s.qryStamm.setValue("VERANTW", "0");
            s.qryStamm.post();
            QVERIFY(s.qryStamm.currentId() > 0);
            s.qryData.execSql(QStringLiteral("insert into kfzdata (datum, kmstnd, preis, liter, voll, art, zid) "
                                             "values ('2026-12-01', 12345, 87.5, 50.25, 'ja', 't', %1)")
                                  .arg(s.qryStamm.currentId()));
            s.qryStamm.reopen();
            QCOMPARE(s.qryStamm.rowCount(), 1);
            QCOMPARE(s.qryStamm.value("NUMMER").toString(), plate);
            QCOMPARE(s.qryStamm.value("BEZ").toString(), description);

            // While the server holds the file (exclusively), no second engine opens it: the
            // client library's loopback provider takes a local path to the server instead.
            Database local;
            local.open(QString(), env.databasePath());
            QCOMPARE(protocolOf(local), QVariant(QStringLiteral("TCPv4")));
            local.close();
            s.closeAll();
        }

        // "localhost" means the file is opened directly, by the embedded engine.
        QVERIFY(ini.write("Programm", "server", "localhost"));
        QString lastError;
        QVERIFY2(waitUntilServerLetsGo(env.databasePath(), &lastError), qPrintable(lastError));
        env.platform.clearEvents();
        DataStore s;
        env.prepare(s);
        QCOMPARE(env.platform.texts("error"), QStringList());
        QVERIFY(env.ctx.preparedFully);
        QCOMPARE(env.ctx.server, QString());
        QCOMPARE(s.db.host(), QString());
        QCOMPARE(protocolOf(s.db), QVariant());
        QCOMPARE(s.qryStamm.rowCount(), 1);
        QCOMPARE(s.qryStamm.value("NUMMER").toString(), plate);
        QCOMPARE(s.qryStamm.value("BEZ").toString(), description);
        QCOMPARE(s.qryStamm.value("KPREIS").toDouble(), 23456.78);
        QCOMPARE(s.db.scalar("select sum(liter) from kfzdata").toDouble(), 50.25);
    }
};

QTEST_GUILESS_MAIN(TestServer)
#include "test_server.moc"
