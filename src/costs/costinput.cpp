/*
 * Turns the texts of the fuel and other-cost dialogs into checked entry values, or into one
 * refusal that names a field. readOdometer and readAmount each read a single field.
 * checkCommonFields runs them for date, odometer and price in that order and stops at the first
 * failure; checkFuelForm and checkOtherForm then check their own fields, so a refusal names the
 * first field that fails in that order. The typing patterns take their digit counts from the same
 * constants the readers enforce, and amountEditText produces text that readAmount reads back
 * unchanged.
 */
#include "costinput.h"

#include "common/formats.h"

namespace costs {

namespace {

QString mustBeFilled(const QString &field)
{
    return QStringLiteral("Das Feld \"%1\" muss ausgefüllt sein!").arg(field);
}

// Empty input passes, which readAmount relies on when the whole part or the decimals are missing.
bool allDigits(QStringView s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Digits without the leading zeros that do not count.
QStringView significant(QStringView digits)
{
    // Keeps at least one digit, so "000" becomes "0" and not empty; leading zeros therefore never
    // count against the digit limits.
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits = digits.mid(1);
    return digits;
}

} // namespace

QString odometerTypingPattern()
{
    // The number of digits in kMaxOdometer, 7, gives "\d{0,7}".
    return QStringLiteral("\\d{0,%1}").arg(QString::number(kMaxOdometer).size());
}

QString amountTypingPattern()
{
    // With both constants at 6 this is "\d{0,6}(,\d{0,6})?", which also lets an unfinished "12,"
    // through while typing.
    return QStringLiteral("\\d{0,%1}(,\\d{0,%2})?").arg(kAmountIntegerDigits).arg(kAmountDecimals);
}

ReadInt readOdometer(const QString &text, const QString &field)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {std::nullopt, mustBeFilled(field)};
    if (!allDigits(t))
        return {std::nullopt, QStringLiteral("Im Feld \"%1\" ist nur eine ganze Zahl ohne Vorzeichen und ohne "
                                             "Tausenderpunkt erlaubt (zum Beispiel 45230).")
                                  .arg(field)};
    const QStringView digits = significant(t);
    // The length test runs first, so a long run of digits is refused before toLongLong could
    // overflow. "0012345" is read as "12345" and passes; "10000000" has eight significant digits
    // and fails.
    if (digits.size() > QString::number(kMaxOdometer).size() || digits.toLongLong() > kMaxOdometer)
        return {std::nullopt,
                QStringLiteral("Der Wert im Feld \"%1\" ist zu groß (höchstens %2).").arg(field).arg(kMaxOdometer)};
    // The value is at most kMaxOdometer here, so toInt cannot overflow.
    return {int(digits.toInt()), QString()};
}

ReadDouble readAmount(const QString &text, const QString &field)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {std::nullopt, mustBeFilled(field)};
    // A second comma ends up in decimals and fails allDigits. A lone "," leaves both parts empty
    // and is refused, while "12," and ",5" pass.
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    const QStringView whole = comma < 0 ? QStringView(t) : QStringView(t).left(comma);
    const QStringView decimals = comma < 0 ? QStringView() : QStringView(t).mid(comma + 1);
    if (!allDigits(whole) || !allDigits(decimals) || (whole.isEmpty() && decimals.isEmpty()))
        return {std::nullopt, QStringLiteral("Im Feld \"%1\" ist nur eine Zahl ohne Vorzeichen und ohne "
                                             "Tausenderpunkt mit höchstens einem Komma erlaubt (zum Beispiel 54,37).")
                                  .arg(field)};
    if (significant(whole).size() > kAmountIntegerDigits)
        return {std::nullopt, QStringLiteral("Der Wert im Feld \"%1\" ist zu groß (höchstens %2 Stellen vor dem Komma).")
                                  .arg(field)
                                  .arg(kAmountIntegerDigits)};
    if (decimals.size() > kAmountDecimals)
        return {std::nullopt, QStringLiteral("Im Feld \"%1\" sind höchstens %2 Stellen nach dem Komma erlaubt.")
                                  .arg(field)
                                  .arg(kAmountDecimals)};
    const QString normal = (whole.isEmpty() ? QStringLiteral("0") : whole.toString()) + QLatin1Char('.')
                           + (decimals.isEmpty() ? QStringLiteral("0") : decimals.toString());
    return {normal.toDouble(), QString()};
}

namespace {

FormCheck refuse(const QString &field, const QString &message)
{
    FormCheck check;
    check.field = field;
    check.message = message;
    return check;
}

// Date, "Tachostand" and "Preis", which both dialogs have. Fills `v` or returns the refusal.
std::optional<FormCheck> checkCommonFields(const QDate &date, const QString &kmText, const QString &priceText,
                                           EntryValues &v)
{
    if (!date.isValid())
        return refuse(QStringLiteral("Datum"), mustBeFilled(QStringLiteral("Datum")));
    const ReadInt km = readOdometer(kmText, QStringLiteral("Tachostand"));
    if (!km.value)
        return refuse(QStringLiteral("Tachostand"), km.message);
    const ReadDouble price = readAmount(priceText, QStringLiteral("Preis"));
    if (!price.value)
        return refuse(QStringLiteral("Preis"), price.message);
    v.date = date;
    v.km = *km.value;
    v.price = *price.value;
    return std::nullopt;
}

} // namespace

FormCheck checkFuelForm(const FuelForm &form)
{
    EntryValues v;
    if (auto refused = checkCommonFields(form.date, form.km, form.price, v))
        return *refused;
    const ReadDouble liters = readAmount(form.liters, QStringLiteral("Menge"));
    if (!liters.value)
        return refuse(QStringLiteral("Menge"), liters.message);
    v.liters = *liters.value;
    v.voll = fmt::yesNo(form.full);
    v.art = QStringLiteral("t");
    FormCheck check;
    check.values = v;
    return check;
}

FormCheck checkOtherForm(const OtherForm &form)
{
    EntryValues v;
    if (auto refused = checkCommonFields(form.date, form.km, form.price, v))
        return *refused;
    // A text of blanks only says nothing about the cost.
    if (form.text.trimmed().isEmpty())
        return refuse(QStringLiteral("Text"), mustBeFilled(QStringLiteral("Text")));
    // The limit is measured on the untrimmed text in UTF-16 units, and that untrimmed text is what
    // goes into v.text.
    if (form.text.size() > 255)
        return refuse(QStringLiteral("Text"), QStringLiteral("Das Feld \"Text\" darf höchstens 255 Zeichen lang sein."));
    v.text = form.text;
    v.art = QStringLiteral("s");
    FormCheck check;
    check.values = v;
    return check;
}

QString amountEditText(double value)
{
    QString text = QString::number(value, 'f', kAmountDecimals);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    qsizetype end = text.size();
    // Stopping at point + 3 keeps two decimals: "12.500000" shrinks to "12.50" and "1.239000" to
    // "1.239" before the point becomes a comma.
    while (end > point + 3 && text.at(end - 1) == QLatin1Char('0'))
        --end;
    text.truncate(end);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// Trimming drops the leading blanks that the fixed width pads in.
QString pickedPriceText(double price)
{
    return fmt::amount(price).trimmed();
}

} // namespace costs
