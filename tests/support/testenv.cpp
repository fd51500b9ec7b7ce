/*
 * Builds and tears down the per-test environment: xdg and program folders under the temporary
 * root, with the scripted platform installed while the object lives. The remaining methods hand
 * off to start-up code or write the settings file.
 */
#include "testenv.h"

#include "data/startup.h"

#include <QDir>
#include <QFile>
#include <QTest>

TestEnv::TestEnv()
{
    QDir().mkpath(root() + QStringLiteral("xdg"));
    QDir().mkpath(root() + QStringLiteral("program"));
    // Set before defaultDataFolder is asked, so the data folder resolves inside the temporary
    // root.
    qputenv("XDG_DATA_HOME", (root() + QStringLiteral("xdg")).toUtf8());
    ctx.programFolder = root() + QStringLiteral("program/");
    ctx.dataFolder = startup::defaultDataFolder();
    Platform::install(&platform);
}

TestEnv::~TestEnv()
{
    Platform::install(nullptr);
}

void TestEnv::provision()
{
    const QString error = startup::provision(ctx.dataFolder);
    if (!error.isEmpty())
        qFatal("provisioning failed: %s", qPrintable(error));
}

void TestEnv::prepare(DataStore &store, const QStringList &args)
{
    startup::prepare(args, store, ctx);
}

void TestEnv::writeSettings(const QByteArray &content)
{
    QDir().mkpath(ctx.dataFolder);
    QFile f(settingsPath());
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write settings");
}
