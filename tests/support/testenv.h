#pragma once
// A fresh world for one store or screen test: its own data folder and program folder in a
// temporary directory, the scripted platform installed, and (on request) the database the first
// start supplies, opened through the embedded engine.

#include "app/appcontext.h"
#include "data/datastore.h"
#include "platform/scriptedplatform.h"

#include <QTemporaryDir>
#include <memory>

class TestEnv
{
public:
    TestEnv();
    ~TestEnv();

    QString root() const { return m_dir.path() + QLatin1Char('/'); }
    QString dataFolder() const { return ctx.dataFolder; }
    QString settingsPath() const { return ctx.settingsPath(); }
    QString databasePath() const { return ctx.dataFolder + QStringLiteral("rov6_test.dat"); }

    // Supplies data folder, database and settings as the first start does.
    void provision();
    // Provisions and runs the start-up preparation on `store`.
    void prepare(DataStore &store, const QStringList &args = {});
    // Writes a settings file (UTF-8) into the data folder.
    void writeSettings(const QByteArray &content);

    ScriptedPlatform platform;
    AppContext ctx;

private:
    QTemporaryDir m_dir;
};
