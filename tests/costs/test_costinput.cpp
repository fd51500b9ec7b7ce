/*
 * Checks how the cost dialogs read typed text. readAmount and readOdometer turn a field's text
 * into a value or into a German message naming the field, and the typing patterns limit what can
 * be entered while typing. checkFuelForm and checkOtherForm check a whole form field by field and
 * report the first field refused, and the edit and pick texts turn stored prices back into field
 * text.
 */
#include "costs/costinput.h"

#include <QRegularExpression>
#include <QTest>

using namespace costs;

class TestCostInput : public QObject
{
    Q_OBJECT
private slots:
    // What "Preis" and "Menge" accept, and the message for everything else.
    void amounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");   // when accepted
        QTest::addColumn<QString>("message"); // empty when accepted
        // Letters, signs, points, exponents, extra commas and a lone comma all get this one
        // message.
        const QString invalid = QStringLiteral("Im Feld \"Preis\" ist nur eine Zahl ohne Vorzeichen und ohne "
                                               "Tausenderpunkt mit höchstens einem Komma erlaubt (zum Beispiel 54,37).");
        QTest::newRow("decimal comma") << "54,37" << 54.37 << "";
        QTest::newRow("more than two decimals kept") << "1,239" << 1.239 << "";
        QTest::newRow("whole number") << "70" << 70.0 << "";
        QTest::newRow("comma first") << ",5" << 0.5 << "";
        QTest::newRow("comma last") << "12," << 12.0 << "";
        // Blanks around the number are trimmed before it is read.
        QTest::newRow("blanks around") << " 12,50 " << 12.5 << "";
        // Seven digits stand before the comma here, but the 6-digit limit counts only those after
        // the leading zeros.
        QTest::newRow("leading zeros do not count as digits") << "0001234,5" << 1234.5 << "";
        QTest::newRow("largest") << "999999,999999" << 999999.999999 << "";
        QTest::newRow("empty") << "" << 0.0 << "Das Feld \"Preis\" muss ausgefüllt sein!";
        QTest::newRow("blanks only") << "   " << 0.0 << "Das Feld \"Preis\" muss ausgefüllt sein!";
        QTest::newRow("letters") << "12a" << 0.0 << invalid;
        QTest::newRow("two commas") << "1,2,3" << 0.0 << invalid;
        QTest::newRow("thousands dot") << "1.234,50" << 0.0 << invalid;
        QTest::newRow("decimal point") << "12.50" << 0.0 << invalid;
        QTest::newRow("minus sign") << "-5" << 0.0 << invalid;
        QTest::newRow("plus sign") << "+5" << 0.0 << invalid;
        QTest::newRow("exponent") << "1e5" << 0.0 << invalid;
        QTest::newRow("comma alone") << "," << 0.0 << invalid;
        // 1234567 has seven digits before the comma, while seven digits after it get a message of
        // their own.
        QTest::newRow("huge") << "1234567" << 0.0
                              << "Der Wert im Feld \"Preis\" ist zu groß (höchstens 6 Stellen vor dem Komma).";
        QTest::newRow("too many decimals") << "1,1234567" << 0.0
                                           << "Im Feld \"Preis\" sind höchstens 6 Stellen nach dem Komma erlaubt.";
    }
    void amounts()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(QString, message);
        const ReadDouble r = readAmount(text, QStringLiteral("Preis"));
        QCOMPARE(r.message, message);
        // A value comes back exactly when there is no message.
        QCOMPARE(r.value.has_value(), message.isEmpty());
        if (r.value)
            QCOMPARE(*r.value, value);
    }

    void odometer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("message");
        const QString invalid = QStringLiteral("Im Feld \"Tachostand\" ist nur eine ganze Zahl ohne Vorzeichen und "
                                               "ohne Tausenderpunkt erlaubt (zum Beispiel 45230).");
        QTest::newRow("reading") << "45230" << 45230 << "";
        QTest::newRow("zero") << "0" << 0 << "";
        QTest::newRow("largest") << "9999999" << 9999999 << "";
        // Leading zeros are dropped, so 00012 reads as 12.
        QTest::newRow("leading zeros") << "00012" << 12 << "";
        QTest::newRow("empty") << "" << 0 << "Das Feld \"Tachostand\" muss ausgefüllt sein!";
        QTest::newRow("letters") << "12km" << 0 << invalid;
        QTest::newRow("thousands dot") << "45.230" << 0 << invalid;
        QTest::newRow("decimals") << "45230,5" << 0 << invalid;
        QTest::newRow("minus sign") << "-100" << 0 << invalid;
        // Readings allow only digits, so an inner blank is refused.
        QTest::newRow("blank inside") << "45 230" << 0 << invalid;
        // Long digit strings get the size message rather than the format one, and 10000000 is the
        // first value refused.
        QTest::newRow("beyond the column") << "99999999999" << 0
                                           << "Der Wert im Feld \"Tachostand\" ist zu groß (höchstens 9999999).";
        QTest::newRow("one too many") << "10000000" << 0
                                      << "Der Wert im Feld \"Tachostand\" ist zu groß (höchstens 9999999).";
    }
    void odometer()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(QString, message);
        const ReadInt r = readOdometer(text, QStringLiteral("Tachostand"));
        QCOMPARE(r.message, message);
        QCOMPARE(r.value.has_value(), message.isEmpty());
        if (r.value)
            QCOMPARE(*r.value, value);
    }

    // The typing patterns let through exactly what can still become a valid value.
    void typingPatternsAgreeWithTheCheck()
    {
        // Anchored, so the whole text must match, not just a part of it.
        const QRegularExpression amount(QRegularExpression::anchoredPattern(amountTypingPattern()));
        // Empty and unfinished inputs such as 12, pass, since more may still be typed.
        for (const char *ok : {"", "12", "12,", "12,5", ",5", "999999,999999"})
            QVERIFY2(amount.match(QLatin1String(ok)).hasMatch(), ok);
        // A leading blank is refused while typing, even though readAmount trims blanks.
        for (const char *bad : {"a", "-1", "1.000", "1,2,3", "1234567", "1,1234567", " 1"})
            QVERIFY2(!amount.match(QLatin1String(bad)).hasMatch(), bad);
        const QRegularExpression km(QRegularExpression::anchoredPattern(odometerTypingPattern()));
        for (const char *ok : {"", "0", "9999999"})
            QVERIFY2(km.match(QLatin1String(ok)).hasMatch(), ok);
        for (const char *bad : {"10000000", "1,5", "1.000", "-1", "x"})
            QVERIFY2(!km.match(QLatin1String(bad)).hasMatch(), bad);
    }

    // The first refused field wins, so the dialog can put the focus there; nothing comes back
    // half.
    void formsNameTheRefusedField()
    {
        const QDate d(2026, 3, 1);
        // The fields are date, reading, price, quantity and the full-tank flag; the flag becomes
        // ja or nein and the kind is t.
        FormCheck c = checkFuelForm({d, "10600", "40,25", "25", true});
        QVERIFY(c.ok());
        QCOMPARE(c.values->km, 10600);
        QCOMPARE(c.values->price, 40.25);
        QCOMPARE(c.values->liters, std::optional<double>(25.0));
        QCOMPARE(c.values->voll, QStringLiteral("ja"));
        QCOMPARE(c.values->art, QStringLiteral("t"));
        QCOMPARE(checkFuelForm({d, "10600", "40,25", "25", false}).values->voll, QStringLiteral("nein"));

        // Reading and price are both wrong, but the reading is checked first and is the one named.
        c = checkFuelForm({d, "10.600", "4x", "", true});
        QVERIFY(!c.ok());
        QCOMPARE(c.field, QStringLiteral("Tachostand"));
        // A quantity with two commas names Menge, and the message quotes that field.
        c = checkFuelForm({d, "10600", "40,25", "2,5,0", true});
        QCOMPARE(c.field, QStringLiteral("Menge"));
        QVERIFY(c.message.contains(QStringLiteral("\"Menge\"")));
        // Far past and far future dates are dates like any other.
        QVERIFY(checkFuelForm({QDate(1900, 1, 1), "1", "1", "1", false}).ok());
        QVERIFY(checkFuelForm({QDate(9999, 12, 31), "1", "1", "1", false}).ok());

        // The other form takes date, reading, price and text; its kind is s and it has no
        // quantity.
        c = checkOtherForm({d, "10400", "120", "Inspektion"});
        QVERIFY(c.ok());
        QCOMPARE(c.values->text, QStringLiteral("Inspektion"));
        QCOMPARE(c.values->art, QStringLiteral("s"));
        QVERIFY(!c.values->liters);
        c = checkOtherForm({d, "10400", "120", "   "});
        QCOMPARE(c.field, QStringLiteral("Text"));
        QCOMPARE(c.message, QStringLiteral("Das Feld \"Text\" muss ausgefüllt sein!"));
        // A text of 256 characters is refused.
        QCOMPARE(checkOtherForm({d, "10400", "120", QString(256, QLatin1Char('x'))}).field, QStringLiteral("Text"));
        QCOMPARE(checkOtherForm({d, "", "120", "x"}).field, QStringLiteral("Tachostand"));
    }

    void editAndPickTexts()
    {
        // Edit texts have at least 2 decimals and keep any further ones, down to 0,000001.
        QCOMPARE(amountEditText(12.5), QStringLiteral("12,50"));
        QCOMPARE(amountEditText(1.239), QStringLiteral("1,239"));
        QCOMPARE(amountEditText(70), QStringLiteral("70,00"));
        QCOMPARE(amountEditText(0.000001), QStringLiteral("0,000001"));
        // The field shows what a later OK stores unchanged.
        QCOMPARE(*readAmount(amountEditText(1.239), "Preis").value, 1.239);
        // Picked prices are rounded to 2 decimals, so 19.999 becomes 20,00.
        QCOMPARE(pickedPriceText(19.999), QStringLiteral("20,00"));
        QCOMPARE(pickedPriceText(5), QStringLiteral("5,00"));
    }
};

// No application object is created; these checks run without one.
QTEST_APPLESS_MAIN(TestCostInput)
#include "test_costinput.moc"
