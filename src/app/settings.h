#pragma once
// The settings file "rov6_test.ini": its sections, keys and defaults, read and written the way
// an INI file is used here: every read looks at the file as it is now, every write goes to the
// file at once.

#include <QString>

namespace settings {

inline const QString kFileName = QStringLiteral("rov6_test.ini");

// Sections and keys.
inline const QString kProgramm = QStringLiteral("Programm");
inline const QString kTermin = QStringLiteral("Termin");
inline const QString kFenster = QStringLiteral("Fenster");
inline const QString kItem = QStringLiteral("Item");

struct IntKey {
    const QString &section;
    QString key;
    int fallback;
};

inline const IntKey kRemGreen{kTermin, QStringLiteral("rem_green"), 2};
inline const IntKey kRemYellow{kTermin, QStringLiteral("rem_yellow"), 1};
inline const IntKey kRemRed{kTermin, QStringLiteral("rem_red"), 0};
inline const IntKey kLeft{kFenster, QStringLiteral("left"), 20};
inline const IntKey kTop{kFenster, QStringLiteral("top"), 20};
inline const IntKey kWidth{kFenster, QStringLiteral("width"), 899};
inline const IntKey kHeight{kFenster, QStringLiteral("height"), 731};
inline const IntKey kPane{kFenster, QStringLiteral("p3"), 329};
inline const IntKey kIndex{kItem, QStringLiteral("index"), 1};

} // namespace settings

class SettingsFile
{
public:
    explicit SettingsFile(const QString &path) : m_path(path) {}
    const QString &path() const { return m_path; }
    bool exists() const;

    // A missing file, section or key reads as empty.
    QString text(const QString &section, const QString &key) const;
    // A missing key or a value that is not a whole number reads as the key's default.
    int integer(const settings::IntKey &key) const;

    // Writes one key at once, creating file, section and key as needed. When the file cannot be
    // written the user is told "In <path> kann nicht geschrieben werden" and false is returned.
    bool write(const QString &section, const QString &key, const QString &value) const;
    bool write(const settings::IntKey &key, int value) const;

    // The settings file the program supplies on its very first start.
    static bool writeSupplied(const QString &path);

private:
    QString m_path;
};
