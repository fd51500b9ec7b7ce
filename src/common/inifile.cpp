/*
 * Keeps an INI file as its list of text lines and answers each query by scanning them, so lines it
 * does not understand are written back unchanged. load or parse fill m_lines and note a UTF-8
 * byte-order mark. value, intValue and contains find a section header, then a key line before the
 * next header; setValue edits or inserts one line. serialize and save write the lines back, with
 * the mark restored. Lookups ignore case and take the first matching section and key.
 */
#include "inifile.h"

#include <QFile>
#include <QSaveFile>

namespace {

bool isSectionLine(const QString &line, QString *name = nullptr)
{
    const QString t = line.trimmed();
    // A lone "[" is too short to be a header; any text after "]" is ignored.
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')))
        return false;
    const int close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    if (name)
        *name = t.mid(1, close - 1).trimmed();
    return true;
}

bool splitKeyLine(const QString &line, QString *key, QString *value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
        return false;
    // The key must stand before the first '='; a line starting with '=', or whose key trims to
    // nothing, is no key line.
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    *key = line.left(eq).trimmed();
    if (key->isEmpty())
        return false;
    // The value is everything after the first '=', spaces and further '=' characters included.
    if (value)
        *value = line.mid(eq + 1);
    return true;
}

} // namespace

bool IniFile::load(const QString &path)
{
    // Cleared first, so a file that cannot be opened reads as empty.
    m_lines.clear();
    m_hadBom = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A settings file is a few hundred bytes; anything beyond a megabyte is not ours to keep whole.
    parse(file.read(1 << 20));
    return true;
}

void IniFile::parse(const QByteArray &raw)
{
    QByteArray data = raw;
    m_hadBom = data.startsWith("\xEF\xBB\xBF");
    if (m_hadBom)
        data.remove(0, 3);
    const QString text = QString::fromUtf8(data);
    // Splitting on \n and then dropping \r reads both kinds of line ending; serialize writes \n
    // only.
    m_lines = text.split(QLatin1Char('\n'));
    for (QString &line : m_lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // Drops the empty piece after a final newline, so that each load and save round trip does not
    // add a blank line.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

int IniFile::findSection(const QString &section) const
{
    QString name;
    for (int i = 0; i < m_lines.size(); ++i)
        if (isSectionLine(m_lines.at(i), &name) && name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int IniFile::sectionEnd(int sectionLine) const
{
    // A section ends at the next header or at the end of the file; lines before the first header
    // belong to no section.
    int i = sectionLine + 1;
    while (i < m_lines.size() && !isSectionLine(m_lines.at(i)))
        ++i;
    return i;
}

int IniFile::findKey(int sectionLine, const QString &key) const
{
    const int end = sectionEnd(sectionLine);
    QString name;
    for (int i = sectionLine + 1; i < end; ++i)
        if (splitKeyLine(m_lines.at(i), &name, nullptr) && name.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    const int s = findSection(section);
    return s >= 0 && findKey(s, key) >= 0;
}

QString IniFile::value(const QString &section, const QString &key, const QString &fallback) const
{
    const int s = findSection(section);
    if (s < 0)
        return fallback;
    const int k = findKey(s, key);
    if (k < 0)
        return fallback;
    QString name, value;
    splitKeyLine(m_lines.at(k), &name, &value);
    return value;
}

int IniFile::intValue(const QString &section, const QString &key, int fallback) const
{
    const QString text = value(section, key).trimmed();
    bool ok = false;
    const int v = text.toInt(&ok);
    if (ok)
        return v;
    // Hexadecimal as "$1F" or "0x1F" counts as a number too.
    QString hex;
    // "$1F" and "0x1f" both read as 31.
    if (text.startsWith(QLatin1Char('$')))
        hex = text.mid(1);
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        hex = text.mid(2);
    if (!hex.isEmpty()) {
        const int h = hex.toInt(&ok, 16);
        if (ok)
            return h;
    }
    return fallback;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    int s = findSection(section);
    if (s < 0) {
        // A blank line separates a new section from the text before it, unless the file already
        // ends with one.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        m_lines.append(key + QLatin1Char('=') + value);
        return;
    }
    const int k = findKey(s, key);
    if (k >= 0) {
        QString name;
        splitKeyLine(m_lines.at(k), &name, nullptr);
        // Keeps the key's stored spelling, so a lookup in a different case changes only the value.
        m_lines[k] = name + QLatin1Char('=') + value;
        return;
    }
    // New key after the section's last non-blank line.
    int insertAt = sectionEnd(s);
    // Backs up over blank lines at the section's end, so the new key joins the section and the
    // blank line before the next header stays in place.
    while (insertAt > s + 1 && m_lines.at(insertAt - 1).trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, key + QLatin1Char('=') + value);
}

QByteArray IniFile::serialize() const
{
    QByteArray out;
    if (m_hadBom)
        out += "\xEF\xBB\xBF";
    for (const QString &line : m_lines) {
        out += line.toUtf8();
        out += '\n';
    }
    return out;
}

bool IniFile::save(const QString &path) const
{
    // QSaveFile writes to a temporary file; the target is replaced only on commit, and returning
    // early discards the temporary file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray data = serialize();
    if (file.write(data) != data.size())
        return false;
    return file.commit();
}
