/*
 * Checks the INI parser and the settings file built on it. Lookups ignore case in section and key
 * names but return values exactly as stored. Missing or non-numeric integers fall back to the
 * caller's default. Serialising keeps lines the parser does not understand and the leading BOM
 * bytes, updates keys in place and appends new sections at the end. SettingsFile gives built-in
 * defaults before its file exists, reports a path it cannot write through the platform's error
 * texts, and writeSupplied produces the starting values.
 */
#include "app/settings.h"
#include "common/inifile.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void namesWithoutCaseValuesExact()
    {
        IniFile ini;
        // Section and key names are written in other cases than the lookups below use, and the
        // value of server has blanks on both sides.
        ini.parse("[programm]\nSOUND=JA\nserver= host \n[Termin]\nrem_green=abc\nrem_red=5\n");
        QCOMPARE(ini.value("Programm", "sound"), QStringLiteral("JA"));
        // The blanks around the value are kept: only names are compared without case.
        QCOMPARE(ini.value("PROGRAMM", "Server"), QStringLiteral(" host "));
        // rem_green holds "abc", which is not a number, so intValue returns the default 2 rather
        // than 0.
        QCOMPARE(ini.intValue("Termin", "rem_green", 2), 2);
        QCOMPARE(ini.intValue("termin", "REM_RED", 0), 5);
        QCOMPARE(ini.intValue("Termin", "rem_yellow", 1), 1);
        // A section that does not exist yields a null QString, not an error.
        QCOMPARE(ini.value("Fenster", "speichern"), QString());
    }

    void garbageAndBomSurviveWrites()
    {
        // A CRLF line end, a line without "=" and a blank line between sections all have to
        // survive a round trip.
        const QByteArray original = "\xEF\xBB\xBF; Kommentar\r\ngarbage line without equals\n[Programm]\nsound=ja\n"
                                    "\n[Fenster]\nleft=10\n";
        IniFile ini;
        ini.parse(original);
        QCOMPARE(ini.value("Programm", "sound"), QStringLiteral("ja"));
        // The section name differs in case from the stored "[Programm]", so the new key must join
        // that section right after its last key rather than open a second section.
        ini.setValue("PROGRAMM", "Version", "611");
        // Updating an existing key keeps its stored spelling "left" and changes only the value.
        ini.setValue("Fenster", "LEFT", "30");
        // No [Item] section exists, so it is added after everything else.
        ini.setValue("Item", "index", "3");
        const QByteArray out = ini.serialize();
        // The CRLF of the comment line comes out as a plain "\n".
        QVERIFY(out.startsWith("\xEF\xBB\xBF; Kommentar\ngarbage line without equals\n[Programm]\nsound=ja\nVersion=611\n"));
        QVERIFY(out.contains("[Fenster]\nleft=30\n"));
        QVERIFY(out.endsWith("[Item]\nindex=3\n"));
        IniFile again;
        again.parse(out);
        // Reading the written bytes back finds the appended section again, in any case of its
        // names.
        QCOMPARE(again.intValue("item", "INDEX", 1), 3);
    }

    void fileWritesAndDefaults()
    {
        TestEnv env;
        // The settings file does not exist yet, so every read below returns a built-in default.
        const SettingsFile ini(env.settingsPath());
        QVERIFY(!ini.exists());
        QCOMPARE(ini.text(settings::kProgramm, "sound"), QString());
        // 899 and 329 are the built-in defaults of kWidth and kPane when nothing is stored.
        QCOMPARE(ini.integer(settings::kWidth), 899);
        QCOMPARE(ini.integer(settings::kPane), 329);
        // The data folder is created first so the writes below have a folder to write into.
        QDir().mkpath(env.dataFolder());
        QVERIFY(ini.write(settings::kFenster, "State", "normal"));
        QVERIFY(ini.write(settings::kIndex, 4));
        QCOMPARE(ini.text("fenster", "state"), QStringLiteral("normal"));
        QCOMPARE(ini.integer(settings::kIndex), 4);
        // Successful writes send no event to the platform.
        QVERIFY(env.platform.events().isEmpty());
    }

    void unwritableFileIsReported()
    {
        TestEnv env;
        // A folder where the file should be: nothing can be written there, even as root.
        QDir().mkpath(env.settingsPath());
        const SettingsFile ini(env.settingsPath());
        // write returns false instead of throwing, and exactly one error text names the path.
        QVERIFY(!ini.write(settings::kProgramm, "sound", "ja"));
        QCOMPARE(env.platform.texts("error"),
                 QStringList{QStringLiteral("In %1 kann nicht geschrieben werden").arg(env.settingsPath())});
    }

    void suppliedFile()
    {
        TestEnv env;
        QDir().mkpath(env.dataFolder());
        // writeSupplied creates the starting file, and the values read back below are the ones it
        // supplies.
        QVERIFY(SettingsFile::writeSupplied(env.settingsPath()));
        const SettingsFile ini(env.settingsPath());
        QCOMPARE(ini.text("Programm", "Version"), QStringLiteral("611"));
        QCOMPARE(ini.text("Programm", "sound"), QStringLiteral("nein"));
        QCOMPARE(ini.text("Termin", "rem"), QStringLiteral("ja"));
        QCOMPARE(ini.integer(settings::kRemGreen), 2);
        QCOMPARE(ini.integer(settings::kRemYellow), 1);
        QCOMPARE(ini.integer(settings::kRemRed), 0);
        QCOMPARE(ini.text("Fenster", "speichern"), QStringLiteral("ja"));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
