#pragma once
// What the fuel and other-cost dialogs accept in their fields, and the values their "OK" writes.
// The fields refuse most wrong input while typing (the typing patterns below); everything typed
// or pasted is checked again here before anything is written, with a German message that names
// the field.

#include <QDate>
#include <QString>
#include <optional>

namespace costs {

// Largest odometer reading and the digits allowed before and after the comma of an amount.
constexpr int kMaxOdometer = 9999999;
constexpr int kAmountIntegerDigits = 6;
constexpr int kAmountDecimals = 6;

// What the fields let through while the user types (an incomplete "12," included).
QString odometerTypingPattern(); // digits only, at most 7
QString amountTypingPattern();   // digits with at most one decimal comma

// A field's text read as a value, or the message to show.
struct ReadInt {
    std::optional<int> value;
    QString message;
};
struct ReadDouble {
    std::optional<double> value;
    QString message;
};
// Whole km, 0 to kMaxOdometer; no sign, no thousands dot, no blanks inside.
ReadInt readOdometer(const QString &text, const QString &field);
// Decimal comma, no sign, no thousands dot, at most one comma; as many decimals as typed (up to
// kAmountDecimals), so a price of 1,239 is kept as 1.239.
ReadDouble readAmount(const QString &text, const QString &field);

// The texts of the fuel dialog.
struct FuelForm {
    QDate date;
    QString km;     // "Tachostand"
    QString price;  // "Preis"
    QString liters; // "Menge"
    bool full = false;
};
// The texts of the other-cost dialog.
struct OtherForm {
    QDate date;
    QString km;    // "Tachostand"
    QString price; // "Preis"
    QString text;  // "Text"
};

// The columns a dialog's "OK" writes into the cost list's row.
struct EntryValues {
    QDate date;
    int km = 0;
    double price = 0;
    std::optional<double> liters; // fuel entries only
    QString voll;                 // fuel entries: "ja" / "nein"
    QString text;                 // other costs only
    QString art;                  // "t" / "s"
};

struct FormCheck {
    std::optional<EntryValues> values;
    QString field;   // the field to put the focus in when refused
    QString message; // German, names the field
    bool ok() const { return values.has_value(); }
};
FormCheck checkFuelForm(const FuelForm &form);
FormCheck checkOtherForm(const OtherForm &form);

// OK is offered exactly when the required texts are not empty.
inline bool fuelFormComplete(const QString &km, const QString &price, const QString &liters)
{
    return !km.isEmpty() && !price.isEmpty() && !liters.isEmpty();
}
inline bool otherFormComplete(const QString &km, const QString &price, const QString &text)
{
    return !km.isEmpty() && !price.isEmpty() && !text.isEmpty();
}

// A stored amount as the edit field shows it: decimal comma, at least two decimals, more only
// where the stored value has them ("12,50", "1,239").
QString amountEditText(double value);

// A recurring item's price as the pick puts it into "Preis": Format "%6.2f" without the padding
// (19.999 gives "20,00").
QString pickedPriceText(double price);

} // namespace costs
