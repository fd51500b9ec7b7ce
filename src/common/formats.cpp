/*
 * Turns doubles into German-style number texts, writes dates and times in fixed patterns, and
 * parses user input back. Numbers go through Decimal: toDecimal takes the value's
 * 15-significant-digit exponent text, roundDigits rounds that digit string half away from zero,
 * and plainForm or exponentForm writes it with a decimal comma. fixed, amount and general only
 * choose how many digits to keep and which form to use. The parsers accept either decimal
 * separator and return nothing, or an invalid date, on failure.
 */
#include "formats.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace fmt {

namespace {

const char *const kDayNames[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag",
                                 "Freitag", "Samstag", "Sonntag"};
const char *const kMonthNames[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                   "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// A finite number as a decimal digit string with the position of the decimal point:
// value = 0.d1d2d3... * 10^pointPos. Taken from the shortest text that reads back as the same
// double, so that 2.675 is rounded as the 2.675 the user typed and not as its binary neighbour.
struct Decimal {
    bool negative = false;
    QString digits; // no leading zeros; empty for zero
    int pointPos = 0;
};

Decimal toDecimal(double value)
{
    Decimal d;
    // signbit is also set for -0.0; the != 0.0 test keeps a negative zero from carrying a sign.
    d.negative = std::signbit(value) && value != 0.0;
    // Example: 2.675 gives "2.67500000000000e+00"; the mantissa "267500000000000" is cut to "2675"
    // with exponent 0, so pointPos is 1, i.e. 0.2675·10^1.
    const QString text = QString::number(std::fabs(value), 'e', 14); // 15 significant digits
    const int e = text.indexOf(QLatin1Char('e'));
    QString mantissa = text.left(e);
    mantissa.remove(QLatin1Char('.'));
    const int exponent = text.mid(e + 1).toInt();
    while (mantissa.endsWith(QLatin1Char('0')))
        mantissa.chop(1);
    // A zero value leaves only zeros, so digits stays empty, which every caller treats as zero.
    if (mantissa.isEmpty())
        return d;
    d.digits = mantissa;
    d.pointPos = exponent + 1;
    return d;
}

// Keeps `keep` leading digits, rounding the rest half away from zero.
void roundDigits(Decimal &d, int keep)
{
    if (keep >= d.digits.size())
        return;
    // A negative keep means the first digit lies below the rounding position, so the value is
    // under half a unit and becomes zero.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    // Only the first dropped digit decides: "2675" kept to 3 sees '5' and becomes "268".
    const bool up = d.digits.at(keep) >= QLatin1Char('5');
    d.digits.truncate(keep);
    if (up) {
        int i = keep - 1;
        // Carries through nines: "1995" kept to 3 goes from "199" to "200", and the trailing-zero
        // chop then leaves "2" with the same pointPos.
        while (i >= 0 && d.digits.at(i) == QLatin1Char('9')) {
            d.digits[i] = QLatin1Char('0');
            --i;
        }
        if (i >= 0) {
            d.digits[i] = QChar(d.digits.at(i).unicode() + 1);
        } else {
            // All digits were nines: "9996" at pointPos 3 becomes "1" at pointPos 4, i.e. 1000.
            // With keep 0, 0.005 (digits "5", pointPos -2) becomes "1" at pointPos -1, i.e. 0.01.
            d.digits.prepend(QLatin1Char('1'));
            d.pointPos += 1;
        }
    }
    // Keeps the no-trailing-zeros form that general relies on to count decimals.
    while (d.digits.endsWith(QLatin1Char('0')))
        d.digits.chop(1);
}

QString exponentForm(Decimal d, int significant)
{
    roundDigits(d, significant);
    if (d.digits.isEmpty())
        return QStringLiteral("0");
    QString text = d.negative ? QStringLiteral("-") : QString();
    text += d.digits.at(0);
    if (d.digits.size() > 1)
        text += QLatin1Char(',') + d.digits.mid(1);
    // The first digit stands before the comma, hence pointPos - 1: "12" at pointPos 21 gives
    // "1,2E20".
    text += QLatin1Char('E') + QString::number(d.pointPos - 1);
    return text;
}

QString plainForm(const Decimal &d, int decimals)
{
    QString intPart, fracPart;
    if (d.pointPos > 0) {
        intPart = d.digits.left(d.pointPos);
        // Pads with zeros when the digits end before the point: "12" at pointPos 4 gives "1200".
        intPart += QString(qMax(0, d.pointPos - int(d.digits.size())), QLatin1Char('0'));
        fracPart = d.digits.mid(d.pointPos);
    } else {
        // A negative pointPos puts zeros between the comma and the digits: "5" at pointPos -2
        // gives fraction "005", i.e. 0,005.
        fracPart = QString(-d.pointPos, QLatin1Char('0')) + d.digits;
    }
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    if (fracPart.size() < decimals)
        fracPart += QString(decimals - fracPart.size(), QLatin1Char('0'));
    // Cuts without rounding, so callers round the Decimal first.
    fracPart.truncate(decimals);
    const bool isZero = d.digits.isEmpty();
    // A negative value that rounded to nothing prints without a sign: -0.001 with two decimals
    // gives "0,00".
    QString text = (d.negative && !isZero) ? QStringLiteral("-") : QString();
    text += intPart;
    if (decimals > 0)
        text += QLatin1Char(',') + fracPart;
    return text;
}

} // namespace

void installFixedFormats()
{
    QLocale german(QLocale::German, QLocale::Germany);
    // No group separator, so locale-formatted numbers match parseNumber, which accepts none.
    german.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(german);
}

QString shortDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString dayName(int dayOfWeek)
{
    return (dayOfWeek >= 1 && dayOfWeek <= 7) ? QString::fromUtf8(kDayNames[dayOfWeek - 1]) : QString();
}

QString monthName(int month)
{
    return (month >= 1 && month <= 12) ? QString::fromUtf8(kMonthNames[month - 1]) : QString();
}

QString longDate(const QDate &date)
{
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1, %2. %3 %4")
        .arg(dayName(date.dayOfWeek()))
        .arg(date.day())
        .arg(monthName(date.month()))
        .arg(date.year());
}

QString shortTime(const QTime &time)
{
    return time.isValid() ? time.toString(QStringLiteral("hh:mm")) : QString();
}

QString longTime(const QTime &time)
{
    return time.isValid() ? time.toString(QStringLiteral("hh:mm:ss")) : QString();
}

QString fixed(double value, int precision, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // toDecimal never yields more than 15 digits, so a larger precision only affects the
    // integer-part test.
    precision = qBound(1, precision, 18);
    decimals = qBound(0, decimals, 18);
    Decimal d = toDecimal(value);
    if (d.digits.isEmpty())
        return plainForm(d, decimals);
    // The integer part is longer than precision: 1234567 with precision 5 gives "1,2346E6".
    if (d.pointPos > precision)
        return exponentForm(d, precision);
    // At most `precision` significant digits and at most `decimals` decimals.
    roundDigits(d, qMin(precision, d.pointPos + decimals));
    // Example: 99999.7 with precision 5 and decimals 0 rounds to "1" at pointPos 6, which prints
    // as "1E5".
    if (d.pointPos > precision) // rounding carried into a further integer digit
        return exponentForm(d, precision);
    return plainForm(d, decimals);
}

QString amount(double value)
{
    QString text = fixed(value, 18, 2);
    // Pads only; a longer text stays as it is: 3.5 gives "  3,50".
    if (text.size() < 6)
        text.prepend(QString(6 - text.size(), QLatin1Char(' ')));
    return text;
}

QString general(double value)
{
    // NaN and the infinities go through fixed for its "NAN" and "INF" texts.
    if (std::isnan(value) || std::isinf(value))
        return fixed(value, 15, 0);
    Decimal d = toDecimal(value);
    if (d.digits.isEmpty())
        return QStringLiteral("0");
    roundDigits(d, 15);
    // Plain form runs from 10^-5 up to below 10^15: 0.00001 has pointPos -4 and prints "0,00001",
    // while 0.000001 prints "1E-6".
    if (d.pointPos > 15 || d.pointPos < -4)
        return exponentForm(d, 15);
    // The count of digits after the point: "12345" at pointPos 4 gives one decimal, "1234,5".
    const int decimals = qMax(0, int(d.digits.size()) - d.pointPos);
    return plainForm(d, decimals);
}

std::optional<double> parseNumber(const QString &text)
{
    // The groups are sign, integer digits, fraction digits and exponent; one of the two digit
    // groups must be non-empty, so "," or "+" alone fail.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([+-]?)(\\d*)(?:[.,](\\d*))?(?:[eE]([+-]?\\d+))?\\s*$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    QString normal = m.captured(1) + (m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2));
    if (!m.captured(3).isEmpty())
        normal += QLatin1Char('.') + m.captured(3);
    if (!m.captured(4).isEmpty())
        normal += QLatin1Char('e') + m.captured(4);
    bool ok = false;
    const double v = normal.toDouble(&ok);
    // An overflowing exponent such as "1e999" fails or gives infinity; both cases are rejected.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<qint64> parseInteger(const QString &text)
{
    // Up to 18 digits always fit in a qint64.
    static const QRegularExpression pattern(QStringLiteral("^\\s*[+-]?\\d{1,18}\\s*$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    return text.trimmed().toLongLong();
}

QDate parseDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})\\s*$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return QDate();
    // QDate is invalid for impossible days such as 31.02.2026, so this needs no range check of its
    // own.
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

} // namespace fmt
