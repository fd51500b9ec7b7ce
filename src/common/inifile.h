#pragma once
// An INI text file as the settings file is kept: "[Section]" lines and "key=value" lines.
// Section and key names match without regard to case, values are kept exactly as written.
// Every other line (comments, blank lines, lines of garbage) is kept as it stands, so writing a
// key never loses anything the file held.

#include <QString>
#include <QStringList>

class IniFile
{
public:
    // Reads the file. A missing or unreadable file reads as empty; a UTF-8 byte-order mark is skipped.
    bool load(const QString &path);
    void parse(const QByteArray &data);

    bool contains(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key, const QString &fallback = QString()) const;
    // Integer value; a value that is not a whole number reads as the fallback.
    int intValue(const QString &section, const QString &key, int fallback) const;
    // Sets a key, creating the section or the key when missing.
    void setValue(const QString &section, const QString &key, const QString &value);

    QByteArray serialize() const;
    // Writes the whole file in one go through a temporary file; false when it cannot be written.
    bool save(const QString &path) const;

private:
    int findSection(const QString &section) const;
    int findKey(int sectionLine, const QString &key) const;
    int sectionEnd(int sectionLine) const;

    QStringList m_lines;
    bool m_hadBom = false;
};
