/*
 * Tests that buildCostReport turns a ReportInput (cost entries, purchase price, current value,
 * speed, average text, caption and today's date) into a CostReport with a title, a year table and
 * numbered paragraphs. The tests also check the three renderings built from that report:
 * reportPrintLines, reportToRtf and reportToHtml. Every test starts from sample() and changes at
 * most one thing, so each expected string traces back to the same worked example. The data-driven
 * tests pair a change label with the 1-based paragraph it reaches. A separate test covers the
 * single-paragraph fallback when the data span no time or distance.
 */
#include "costs/costreport.h"

#include <QTest>

using namespace costs;

namespace {

// Builds one entry. Liters are assigned only when positive, so the default 0 leaves e.liters at
// its default. Passing {} as km gives an entry with no odometer reading.
CostEntry entry(const char *art, QDate date, std::optional<int> km, double price, double liters = 0,
                bool full = false, bool service = false)
{
    CostEntry e;
    e.art = QString::fromLatin1(art);
    e.date = date;
    e.km = km;
    e.price = price;
    if (liters > 0)
        e.liters = liters;
    e.full = full;
    e.service = service;
    return e;
}

// Entries in 2014 and 2016 only, over 853 days and 13000 km.
ReportInput sample()
{
    ReportInput in;
    // The entries are out of date order on purpose, so the report must sort or scan them itself.
    // The lowest reading is 10000 on 01.03.2014 and the highest is 23000 on 01.07.2016, which
    // gives 731 + 122 = 853 days.
    in.entries = {entry("t", QDate(2016, 5, 1), 22000, 80, 50, true), entry("t", QDate(2014, 3, 1), 10000, 60, 40, true),
                  entry("s", QDate(2014, 6, 1), 12000, 200, 0, false, true), entry("t", QDate(2016, 3, 1), 20000, 70, 45),
                  entry("s", QDate(2016, 7, 1), 23000, 150)};
    in.purchasePrice = 20000;
    // The depreciation is purchasePrice minus currentValue, 20000 - 15000 = 5000, which shows up
    // in the "Alle" row and in paragraph 4.
    in.currentValue = 15000;
    in.speed = 70;
    // Copied verbatim into paragraph 14, which is why "7,50  Liter" there has two blanks.
    in.averageText = QStringLiteral("7,50 ");
    in.caption = QStringLiteral("B-XY 12/ Golf");
    // Appears only in the closing "-- 12.12.2026 --" paragraph.
    in.today = QDate(2026, 12, 12);
    return in;
}

// Collects the paragraph texts in report order, for comparing against whole lists.
QStringList texts(const CostReport &r)
{
    QStringList list;
    for (const auto &p : r.paragraphs)
        list << p.text;
    return list;
}

} // namespace

class TestCostReport : public QObject
{
    Q_OBJECT
private slots:
    void fullReport()
    {
        const CostReport r = buildCostReport(sample());
        QVERIFY(r.enoughData);
        QCOMPARE(r.title, QStringLiteral("Report für B-XY 12/ Golf"));
        // 2015 has no entries but still gets a row of zeros, so the table covers every year from
        // first to last. Depreciation is filled only in the "Alle" row.
        const TextGrid table = {
            {"Zeit/Jahr", "Kraftstoff", "Sonstiges", "Wertverlust", "Gesamt"},
            {"2014", "60,00", "200,00", "", "260,00"},
            {"2015", "0,00", "0,00", "", "0,00"},
            {"2016", "150,00", "150,00", "", "300,00"},
            {"Alle", "210,00", "350,00", "5000,00", "5560,00"},
        };
        QCOMPARE(r.yearTable, table);
        // Worked figures: 5560 × 365 / 853 = 2379,13 per year, ÷ 12 = 198,26 per month, 5560 / 853
        // = 6,52 per day, and 5560 / 13000 = 0,428 per km. The time line uses 13000 km / 70 km/h =
        // 185,7 hours, which is 7,7 days.
        const QStringList expected = {
            "",
            "KOSTEN:",
            "Die Erfassung von Daten erstreckt sich über einen Zeitraum von 853 Tagen.\r\nDas sind rund 2,3 Jahre "
            "bzw. 28,0 Monate. Während dieser Zeit wurden 13000 km gefahren und\r\nes entstanden Gesamtkosten von "
            "5560,00 EURO die sich aus folgenden Einzelposten zusammensetzen :",
            "210,00 EURO Treibstoffkosten, 350,00 EURO Sonstige-Kosten und  5000,00 EURO Wertverlust.",
            "Hieraus ergeben sich umgerechnet Kosten in Höhe von 2379,13 EURO pro Jahr,\r\nbzw. 198,26 EURO pro "
            "Monat, bzw. 6,52 EURO pro Tag.",
            "Die Gesamt-Kosten pro KM betragen somit 0,428 EURO",
            "",
            "DIVERSE DATEN",
            "Der Kauf-/Verkaufspreis beträgt : 20000 EURO / 15000,00 EURO.",
            "Das bedeutet einen Wertverlust von 25,0 %",
            "Erster erfasster Tachostand : 10000 - Letzter : 23000 - Differenz : 13000",
            "Dies ergibt eine Fahrleistung von 5562,7 KM pro Jahr, 463,5 pro Monat bzw. 15,2 pro Tag.",
            "Bei einer angenommenen Durchschnittsgeschwindigkeit von 70 km/h haben Sie während der o.a. "
            "Zeit\r\ninsgesamt rund 7,7 Tage, oder 185,7 Stunden im Auto verbracht. Das sind umgerechnet 13,1 "
            "Minuten täglich,\r\nbzw. 6,6 Stunden monatlich oder 3,3 Tage jährlich.",
            "Es wurde 3 mal getankt (davon 2 mal voll) und zwar insgesamt 135,0 Liter. \r\nDer "
            "Durchschnittsverbrauch pro 100 KM betrug 7,50  Liter.",
            "Es wurde 1 mal eine Service-Wartung durchgeführt.",
            "",
            "-- 12.12.2026 --",
        };
        QCOMPARE(texts(r), expected);
        QList<int> indents;
        for (const auto &p : r.paragraphs)
            indents << p.firstIndent;
        // Only the leading blank and the two closing paragraphs start at indent 0. All fourteen in
        // between are indented by 10.
        QCOMPARE(indents, QList<int>({0, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 0, 0}));

        const QStringList lines = reportPrintLines(r);
        QCOMPARE(lines.first(), QString());
        QCOMPARE(lines.at(1), QStringLiteral("KOSTEN:"));
        // The six extra lines are the "\r\n" breaks: two in paragraph 3, one in 5, two in 13 and
        // one in 14.
        QCOMPARE(lines.size(), 17 + 6); // six line breaks inside the paragraphs
    }

    // One changed input, the paragraph it shows in, and that paragraph as expected.
    void variations_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("paragraph"); // 1-based, as numbered in the report
        QTest::addColumn<QString>("expected");

        // A current value above the purchase price gives a negative depreciation, 20000 - 22000 =
        // -2000, and so lowers the total.
        QTest::newRow("value above price lowers the total")
            << "value 22000" << 4 << "210,00 EURO Treibstoffkosten, 350,00 EURO Sonstige-Kosten und  -2000,00 EURO Wertverlust.";
        QTest::newRow("value above price: negative percentage") << "value 22000" << 10 << "Das bedeutet einen Wertverlust von -10,0 %";
        QTest::newRow("no average") << "average -" << 14
                                    << "Es wurde 3 mal getankt (davon 2 mal voll) und zwar insgesamt 135,0 Liter. \r\nDer "
                                       "Durchschnittsverbrauch pro 100 KM betrug - Liter.";
        // Setting currency to index 1 swaps the currency label from EURO to SFr. The per-km figure
        // itself does not change.
        QTest::newRow("KG and SFr") << "units" << 6 << "Die Gesamt-Kosten pro KM betragen somit 0,428 SFr";
        // The added entry has no reading and counts as 0. The lowest reading therefore drops from
        // 10000 to 0, and the distance becomes 23000.
        QTest::newRow("entry without reading pulls the lowest to 0")
            << "no reading" << 11 << "Erster erfasster Tachostand : 0 - Letzter : 23000 - Differenz : 23000";
        QTest::newRow("new vehicle defaults: 0,0 %") << "defaults" << 10 << "Das bedeutet einen Wertverlust von 0,0 %";
        // With no purchase price the price slot stays empty, while the value is still printed with
        // two decimals.
        QTest::newRow("new vehicle defaults: price empty") << "defaults" << 9 << "Der Kauf-/Verkaufspreis beträgt :  EURO / 1,00 EURO.";
        // A purchase price of 0 prints "-" instead of a percentage. A reset price, as in the
        // defaults row, prints 0,0 % instead.
        QTest::newRow("no purchase price, a real value: no percentage") << "price 0" << 10 << "Das bedeutet einen Wertverlust von - %";
        QTest::newRow("purchase price with decimals") << "price 19999.5" << 9
                                                      << "Der Kauf-/Verkaufspreis beträgt : 19999,5 EURO / 15000,00 EURO.";
        QTest::newRow("speed 120")
            << "speed 120" << 13
            << "Bei einer angenommenen Durchschnittsgeschwindigkeit von 120 km/h haben Sie während der o.a. Zeit\r\n"
               "insgesamt rund 4,5 Tage, oder 108,3 Stunden im Auto verbracht. Das sind umgerechnet 7,6 Minuten "
               "täglich,\r\nbzw. 3,9 Stunden monatlich oder 1,9 Tage jährlich.";
        // Speed 0 is raised to 20, giving 13000 / 20 = 650,0 hours.
        QTest::newRow("speed held to the slider") << "speed 0" << 13
                                                  << "Bei einer angenommenen Durchschnittsgeschwindigkeit von 20 km/h haben Sie "
                                                     "während der o.a. Zeit\r\ninsgesamt rund 27,1 Tage, oder 650,0 Stunden im "
                                                     "Auto verbracht. Das sind umgerechnet 45,7 Minuten täglich,\r\nbzw. 23,2 "
                                                     "Stunden monatlich oder 11,6 Tage jährlich.";
    }
    void variations()
    {
        QFETCH(QString, change);
        QFETCH(int, paragraph);
        QFETCH(QString, expected);
        ReportInput in = sample();
        // Maps each change label to one edit of the sample. A label that matches no branch leaves
        // the input as sample() returns it.
        if (change == "value 22000")
            in.currentValue = 22000;
        else if (change == "average -")
            in.averageText = QStringLiteral("-");
        else if (change == "units")
            in.currency = in.unit = 1;
        else if (change == "no reading")
            in.entries.append(entry("s", QDate(2015, 1, 1), {}, 10));
        else if (change == "defaults") {
            in.purchasePrice.reset();
            in.currentValue = 1;
        }
        else if (change == "price 0")
            in.purchasePrice = 0;
        else if (change == "price 19999.5")
            in.purchasePrice = 19999.5;
        else if (change.startsWith("speed"))
            in.speed = change.mid(6).toInt();
        const CostReport r = buildCostReport(in);
        QCOMPARE(r.paragraphs.at(paragraph - 1).text, expected);

        // Everything apart from what the change reaches stays as it was.
        if (change.startsWith("speed")) {
            // Only the speed rows are checked this way, because a value or price change reaches
            // more than one paragraph.
            const CostReport base = buildCostReport(sample());
            for (int i = 0; i < base.paragraphs.size(); ++i)
                if (i != paragraph - 1)
                    QCOMPARE(r.paragraphs.at(i).text, base.paragraphs.at(i).text);
        }
    }

    void tooLittleData_data()
    {
        QTest::addColumn<QVector<CostEntry>>("entries");
        QTest::addColumn<int>("tableRows");
        // The expected row count is the header, one row per year from first to last, and "Alle".
        // That gives 2 with no dated entries, 3 for a single year and 4 for 2015–2016.
        QTest::newRow("no entries") << QVector<CostEntry>{} << 2;
        QTest::newRow("all on one day")
            << QVector<CostEntry>{entry("t", QDate(2016, 3, 1), 10000, 50), entry("t", QDate(2016, 3, 1), 10500, 60)} << 3;
        QTest::newRow("no odometer change")
            << QVector<CostEntry>{entry("t", QDate(2015, 3, 1), 10000, 50), entry("s", QDate(2016, 3, 1), 10000, 60)} << 4;
        QTest::newRow("no dates") << QVector<CostEntry>{entry("t", QDate(), 10000, 50), entry("t", QDate(), 12000, 60)} << 2;
    }
    void tooLittleData()
    {
        QFETCH(QVector<CostEntry>, entries);
        QFETCH(int, tableRows);
        ReportInput in = sample();
        in.entries = entries;
        const CostReport r = buildCostReport(in);
        QVERIFY(!r.enoughData);
        QCOMPARE(texts(r), QStringList{"Kein Bericht, da nicht ausreichend Daten zur Verfügung stehen."});
        QCOMPARE(r.yearTable.size(), tableRows); // still filled for printing
        QCOMPARE(r.yearTable.last().first(), QStringLiteral("Alle"));
        // The fallback text has no line breaks, so the print lines equal the paragraphs one for
        // one.
        QCOMPARE(reportPrintLines(r), texts(r));
        const QByteArray rtf = reportToRtf(r);
        // In RTF "ü" is written as \'fc, and the year-table heading is left out when there is too
        // little data.
        QVERIFY(rtf.contains("Kein Bericht, da nicht ausreichend Daten zur Verf\\'fcgung stehen.\\par"));
        QVERIFY(!rtf.contains("Kosten / Jahr"));
    }

    void rtfHoldsTitleTableAndParagraphs()
    {
        ReportInput in = sample();
        // The caption mixes RTF control characters, Latin-1 letters, the euro sign, letters
        // outside Latin-1 and an emoji, to exercise every escaping path.
        in.caption = QStringLiteral("{B}\\X/ Ölwechsel € Łódź 🚗");
        const QByteArray rtf = reportToRtf(buildCostReport(in));
        for (char c : rtf)
            QVERIFY2(uchar(c) < 0x80, "RTF must be 7-bit");
        const QList<QByteArray> lines = rtf.split('\n');
        QCOMPARE(lines.at(0), QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;\\f1 Courier;\\f2 Verdana;\\f3 Times New Roman;}}\r"));
        QCOMPARE(lines.at(2), QByteArray("\\li160\\f0\\fs22\\b\\ql\\cf4 Report f\\'fcr \\{B\\}\\\\X/ \\'d6lwechsel \\'80 "
                                         "\\u321?\\'f3d\\u378? \\u-10179?\\u-8553?\\par\\par\r"));
        QCOMPARE(lines.at(7), QByteArray("\\fs16\\intbl Zeit/Jahr\\cell Krafstoff\\cell Sonstiges\\cell Wertverlust\\cell "
                                         "Gesamt\\cell\\row\\b0\r"));
        // The empty depreciation cell of a year row is still written as a cell, so the columns
        // stay aligned.
        QCOMPARE(lines.at(9), QByteArray("\\fs16\\intbl 2015\\cell 0,00\\cell 0,00\\cell \\cell 0,00\\cell\\row\r"));
        QCOMPARE(lines.at(11), QByteArray("\\fs16\\intbl Alle\\cell 210,00\\cell 350,00\\cell 5000,00\\cell 5560,00\\cell\\row\r"));
        QVERIFY(rtf.contains("\\pard\\plain\\f0\\fs20\\fi200 KOSTEN:\\par"));
        // A "\r\n" inside a paragraph becomes \line instead of starting a new paragraph.
        QVERIFY(rtf.contains("Tagen.\\line Das sind rund"));
        QVERIFY(rtf.contains("\\pard\\plain\\f0\\fs20 -- 12.12.2026 --\\par"));
        QVERIFY(rtf.endsWith("\r\n}"));
        // Unescaped opening and closing braces must balance, or the RTF group structure breaks.
        QCOMPARE(rtf.count('{') - rtf.count("\\{"), rtf.count('}') - rtf.count("\\}"));
    }

    void htmlKeepsBlanksAndEscapesUserText()
    {
        ReportInput in = sample();
        in.caption = QStringLiteral("<b>A&B</b>");
        const QString html = reportToHtml(buildCostReport(in));
        QVERIFY(html.contains(QStringLiteral("Report für &lt;b&gt;A&amp;B&lt;/b&gt;")));
        // white-space:pre keeps double blanks such as "und  5000,00" visible in HTML, and "\r\n"
        // becomes <br/>.
        QVERIFY(html.contains(QStringLiteral("white-space:pre")));
        QVERIFY(html.contains(QStringLiteral("Tagen.<br/>Das sind rund")));
    }
};

// These tests need no widgets, so the GUI-less test main is enough.
QTEST_GUILESS_MAIN(TestCostReport)
#include "test_costreport.moc"
