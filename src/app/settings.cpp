/*
 * Reads and writes single keys of the INI settings file, loading the file afresh on every call, so
 * each read sees the file's current contents and each write rewrites it at once. Whole-number keys
 * carry their section and default in an IntKey, and the IntKey overload of write formats the
 * number and passes it to the text version. writeSupplied builds a new file from nothing with the
 * start values.
 */
#include "settings.h"

#include "common/inifile.h"
#include "platform/platform.h"

#include <QFileInfo>

bool SettingsFile::exists() const
{
    return QFileInfo(m_path).isFile();
}

QString SettingsFile::text(const QString &section, const QString &key) const
{
    IniFile ini;
    ini.load(m_path);
    return ini.value(section, key);
}

int SettingsFile::integer(const settings::IntKey &key) const
{
    IniFile ini;
    ini.load(m_path);
    return ini.intValue(key.section, key.key, key.fallback);
}

bool SettingsFile::write(const QString &section, const QString &key, const QString &value) const
{
    IniFile ini;
    // Loading first makes the save write back every key already in the file along with this one.
    ini.load(m_path);
    ini.setValue(section, key, value);
    if (!ini.save(m_path)) {
        platform().showError(QStringLiteral("In %1 kann nicht geschrieben werden").arg(m_path));
        return false;
    }
    return true;
}

bool SettingsFile::write(const settings::IntKey &key, int value) const
{
    return write(key.section, key.key, QString::number(value));
}

bool SettingsFile::writeSupplied(const QString &path)
{
    // Nothing is loaded here, so keys already in a file at this path are not carried over; the
    // reminder values 2, 1 and 0 equal the IntKey defaults.
    IniFile ini;
    ini.setValue(settings::kProgramm, QStringLiteral("Version"), QStringLiteral("611"));
    ini.setValue(settings::kProgramm, QStringLiteral("sound"), QStringLiteral("nein"));
    ini.setValue(settings::kTermin, QStringLiteral("rem"), QStringLiteral("ja"));
    ini.setValue(settings::kTermin, settings::kRemGreen.key, QStringLiteral("2"));
    ini.setValue(settings::kTermin, settings::kRemYellow.key, QStringLiteral("1"));
    ini.setValue(settings::kTermin, settings::kRemRed.key, QStringLiteral("0"));
    ini.setValue(settings::kFenster, QStringLiteral("speichern"), QStringLiteral("ja"));
    return ini.save(path);
}
