#pragma once
// The number, date and time formats of the program. They are fixed for the whole run, whatever the
// user's locale: decimal comma, dates "dd.mm.yyyy", German day and month names.

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace fmt {

// Fixes the process-wide locale to German so that Qt widgets (validators, spin boxes, date edits)
// agree with the texts produced here.
void installFixedFormats();

QString shortDate(const QDate &date);           // "12.12.2026"; empty for an invalid date
QString longDate(const QDate &date);            // "Samstag, 12. Dezember 2026"
QString shortTime(const QTime &time);           // "09:05"
QString longTime(const QTime &time);            // "09:05:07"
QString dayName(int dayOfWeek);                 // 1 = Montag
QString monthName(int month);                   // 1 = Januar

// Number rounded to at most `precision` significant digits and `decimals` decimals (halves away
// from zero), written with exactly `decimals` decimals and the decimal comma; exponent form when
// the integer part needs more than `precision` digits.
QString fixed(double value, int precision, int decimals);

// Format "%6.2f" with the decimal comma: two decimals, padded on the left to six characters.
QString amount(double value);

// The general number format: shortest text with up to 15 significant digits, no trailing zeros,
// exponent form for very large or very small numbers ("1234,5", "0,1", "1E20").
QString general(double value);

// Yes/no texts as stored in the database.
inline QString yesNo(bool yes) { return yes ? QStringLiteral("ja") : QStringLiteral("nein"); }
inline bool isYes(const QString &text) { return text == QLatin1String("ja"); }

// Reads a number typed by a user or given on a command line: decimal comma or decimal point,
// optional sign, no thousands separators, no letters. Returns nothing for anything else.
std::optional<double> parseNumber(const QString &text);
std::optional<qint64> parseInteger(const QString &text);
// Reads "dd.mm.yyyy" (also with one-digit day or month).
QDate parseDate(const QString &text);

} // namespace fmt
