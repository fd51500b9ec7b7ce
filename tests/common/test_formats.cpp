/*
 * Checks the German formatting helpers in fmt against fixed strings: fixed-point numbers with a
 * decimal comma and a limit on significant digits, padded amounts, shortest general numbers,
 * day-first dates, times, yes/no words, and the parsing of typed numbers and dates. Each *_data
 * method fills a table whose rows the slot of the same name fetches one at a time.
 */
#include "common/formats.h"

#include <QTest>

class TestFormats : public QObject
{
    Q_OBJECT
private slots:
    void fixedPoint_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("precision");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << 1234.5678 << 6 << 2 << "1234,57";
        QTest::newRow("half up") << 0.125 << 6 << 2 << "0,13";
        // The double nearest 2.675 lies slightly below it, yet 2,68 is expected, so rounding has
        // to follow the typed decimal digits.
        QTest::newRow("half of a typed 2.675") << 2.675 << 6 << 2 << "2,68";
        QTest::newRow("half away from zero, negative") << -0.125 << 6 << 2 << "-0,13";
        QTest::newRow("negative") << -12.3 << 6 << 2 << "-12,30";
        QTest::newRow("zero decimals rounds half away") << 2.5 << 6 << 0 << "3";
        QTest::newRow("zero decimals negative") << -2.5 << 6 << 0 << "-3";
        QTest::newRow("zero") << 0.0 << 6 << 2 << "0,00";
        // A result that rounds to zero is written without a minus sign.
        QTest::newRow("tiny negative rounds to zero") << -0.001 << 6 << 2 << "0,00";
        // 12345.678 cut to 6 significant digits is 12345.7, which is then filled up to the 2
        // decimals as 12345,70.
        QTest::newRow("precision limits decimals") << 12345.678 << 6 << 2 << "12345,70";
        QTest::newRow("precision exact") << 123456.4 << 6 << 2 << "123456,00";
        // Seven integer digits exceed the precision of 6, so the value switches to a mantissa of 6
        // significant digits and an E exponent.
        QTest::newRow("exponent above precision") << 1234567.0 << 6 << 2 << "1,23457E6";
        QTest::newRow("exponent negative") << -9876543.0 << 6 << 2 << "-9,87654E6";
        // 999999.6 rounds to 1000000, which needs 7 digits, so the exponent form is used and the
        // mantissa's trailing zeros are dropped.
        QTest::newRow("rounding carries into exponent") << 999999.6 << 6 << 2 << "1E6";
        QTest::newRow("carry within precision") << 9.995 << 6 << 2 << "10,00";
        QTest::newRow("small number") << 0.004 << 7 << 2 << "0,00";
        QTest::newRow("small half") << 0.005 << 7 << 2 << "0,01";
        QTest::newRow("more decimals") << 1.5 << 7 << 3 << "1,500";
        QTest::newRow("consumption") << 7.0 << 5 << 2 << "7,00";
    }
    void fixedPoint()
    {
        QFETCH(double, value);
        QFETCH(int, precision);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(fmt::fixed(value, precision, decimals), expected);
    }

    void amountAndGeneral()
    {
        // Amounts have 2 decimals and are right-aligned with spaces to a width of 6; a longer
        // amount is not cut.
        QCOMPARE(fmt::amount(1.5), QStringLiteral("  1,50"));
        QCOMPARE(fmt::amount(0), QStringLiteral("  0,00"));
        QCOMPARE(fmt::amount(-3.456), QStringLiteral(" -3,46"));
        QCOMPARE(fmt::amount(123456.789), QStringLiteral("123456,79"));
        QCOMPARE(fmt::general(1234.5), QStringLiteral("1234,5"));
        QCOMPARE(fmt::general(20000), QStringLiteral("20000"));
        QCOMPARE(fmt::general(0.1), QStringLiteral("0,1"));
        QCOMPARE(fmt::general(-7.25), QStringLiteral("-7,25"));
        // general uses the shortest form and an E exponent for large values.
        QCOMPARE(fmt::general(1e20), QStringLiteral("1E20"));
        QCOMPARE(fmt::general(0), QStringLiteral("0"));
    }

    void dates()
    {
        const QDate d(2026, 12, 12);
        QCOMPARE(fmt::shortDate(d), QStringLiteral("12.12.2026"));
        QCOMPARE(fmt::longDate(d), QStringLiteral("Samstag, 12. Dezember 2026"));
        QCOMPARE(fmt::longDate(QDate(2027, 3, 1)), QStringLiteral("Montag, 1. März 2027"));
        // The year is padded to four digits.
        QCOMPARE(fmt::shortDate(QDate(5, 1, 2)), QStringLiteral("02.01.0005"));
        // An invalid date gives an empty string.
        QCOMPARE(fmt::shortDate(QDate()), QString());
        QCOMPARE(fmt::shortTime(QTime(9, 5, 7)), QStringLiteral("09:05"));
        QCOMPARE(fmt::longTime(QTime(9, 5, 7)), QStringLiteral("09:05:07"));
        QCOMPARE(fmt::parseDate(QStringLiteral("1.2.2026")), QDate(2026, 2, 1));
        // A day the month does not have yields an invalid date, and ISO text is refused as well.
        QCOMPARE(fmt::parseDate(QStringLiteral("31.02.2026")), QDate());
        QCOMPARE(fmt::parseDate(QStringLiteral("2026-02-01")), QDate());
    }

    void parsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << "1,5" << true << 1.5;
        QTest::newRow("point") << "1.5" << true << 1.5;
        QTest::newRow("integer") << "42" << true << 42.0;
        QTest::newRow("minus") << "-3,25" << true << -3.25;
        QTest::newRow("leading comma") << ",5" << true << 0.5;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        // A point and a comma together are refused, so the point is not read as a thousands
        // separator.
        QTest::newRow("thousands dot and comma") << "1.234,5" << false << 0.0;
        QTest::newRow("letters") << "12a" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("only sign") << "-" << false << 0.0;
        // An exponent beyond the double range counts as a failure.
        QTest::newRow("overflow") << "1e999" << false << 0.0;
    }
    void parsing()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const auto parsed = fmt::parseNumber(text);
        QCOMPARE(parsed.has_value(), ok);
        // The value column is only checked for accepted rows.
        if (ok)
            QCOMPARE(*parsed, value);
    }

    void yesNo()
    {
        QVERIFY(fmt::isYes(QStringLiteral("ja")));
        QVERIFY(!fmt::isYes(QStringLiteral("JA")));
        QVERIFY(!fmt::isYes(QString()));
        QCOMPARE(fmt::yesNo(false), QStringLiteral("nein"));
    }
};

QTEST_GUILESS_MAIN(TestFormats)
#include "test_formats.moc"
