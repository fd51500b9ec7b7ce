/*
 * Builds the vehicle cost report as data, then renders that one CostReport in three ways: as RTF
 * bytes, as HTML for Qt's rich text and as plain lines for printing. buildCostReport sorts the
 * entries and totals fuel and other costs, overall and per year. It turns the span of dates and
 * odometer readings into the German paragraphs. When that span is empty, it leaves enoughData
 * false and gives only a notice. The renderers draw the title and year table only when enoughData
 * is set, draw every paragraph, and turn the "\r\n" inside paragraph texts into their own line
 * breaks.
 */
#include "costreport.h"

#include "common/formats.h"

#include <QMap>
#include <algorithm>
#include <climits>

namespace costs {

namespace {

const char *const kTooLittleData = "Kein Bericht, da nicht ausreichend Daten zur Verfügung stehen.";
constexpr int kIndent = 10;

QString fx(double value, int precision, int decimals)
{
    return fmt::fixed(value, precision, decimals);
}

QString num(qint64 value)
{
    return QString::number(value);
}

// Loss of value in percent of the purchase price. Without a positive purchase price there is
// nothing to divide by: a vehicle that still carries the values of its creation (no price,
// current value 1 or nothing) has lost nothing, 0,0 %; any other current value gets "-", the
// program's mark for a figure that cannot be computed.
QString lossPercent(double purchase, double current)
{
    // Example: a purchase price of 20000 and a current value of 8000 give 100 - 8000 * 100 / 20000
    // = 60, shown with one decimal.
    if (purchase > 0)
        return fx(100 - current * 100 / purchase, 3, 1);
    return current <= 1 ? fx(0, 3, 1) : QStringLiteral("-");
}

// Unicode code points of the bytes 0x80..0x9F of Windows-1252; 0 where the code page has none.
const char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

int cp1252Byte(char16_t c)
{
    // Bytes 0xA0 to 0xFF of the code page equal their Unicode code points, so no lookup is needed
    // for them.
    if (c >= 0xA0 && c <= 0xFF)
        return c;
    // Zero entries are skipped, so no character maps onto a byte that the code page leaves
    // undefined.
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] != 0 && kCp1252High[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

QByteArray rtfEscape(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() + 16);
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // Only the "\r" of a pair is dropped; the "\n" after it gives the \line. A lone "\r" or
        // "\n" gives one \line as well.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue; // "\r\n" is one break
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c == u'\n' || c == u'\r') {
            // Control words end in a space, so the text that follows is not read as part of the
            // word.
            out += "\\line ";
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c < 0x20) {
            // other control characters have no printed form
        } else if (c < 0x80) {
            out += char(c);
        } else if (const int b = cp1252Byte(c); b >= 0) {
            // Example: "ä" is 0xE4 and becomes \'e4.
            out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
        } else {
            // UTF-16 unit as a signed 16-bit number; a reader without Unicode shows the "?".
            out += "\\u" + QByteArray::number(qint16(c)) + '?';
        }
    }
    return out;
}

CostReport buildCostReport(const ReportInput &in)
{
    QVector<CostEntry> entries = in.entries;
    // The sort works on a copy, so the caller's entries keep their order.
    sortByDateAndKm(entries);

    QDate earliest, latest;
    // These are start values that any reading replaces. Because highest starts at 0 and no reading
    // is below 0, the first reading always replaces it.
    int lowest = INT_MAX, highest = 0;
    int fillUps = 0, fullFillUps = 0, services = 0;
    double quantity = 0, fuel = 0, other = 0;
    QMap<int, std::pair<double, double>> perYear; // year -> fuel, other
    for (const CostEntry &e : entries) {
        // An entry without a date has no year and cannot widen the span; its costs still count.
        if (e.date.isValid()) {
            if (!earliest.isValid() || e.date < earliest)
                earliest = e.date;
            if (!latest.isValid() || e.date > latest)
                latest = e.date;
        }
        // An empty reading counts as 0 here, so it pulls the lowest reading down.
        const int km = e.km.value_or(0);
        lowest = std::min(lowest, km);
        highest = std::max(highest, km);
        if (e.isFuel()) {
            ++fillUps;
            quantity += e.litersOrZero();
            if (e.full)
                ++fullFillUps;
            fuel += e.price;
            if (e.date.isValid())
                perYear[e.date.year()].first += e.price;
        } else {
            // The else branch puts every entry that is not fuel into the other costs. Only entries
            // with isOther and service set count as services.
            if (e.isOther() && e.service)
                ++services;
            other += e.price;
            if (e.date.isValid())
                perYear[e.date.year()].second += e.price;
        }
    }

    // Without a purchase price, 0 is used, so the loss is the negative of the current value.
    const double purchase = in.purchasePrice.value_or(0);
    const double x = in.currentValue;
    const double loss = purchase - x;
    const double T = loss + fuel + other;

    CostReport r;
    r.title = QStringLiteral("Report für ") + in.caption;
    r.yearTable.append({QStringLiteral("Zeit/Jahr"), QStringLiteral("Kraftstoff"), QStringLiteral("Sonstiges"),
                        QStringLiteral("Wertverlust"), QStringLiteral("Gesamt")});
    if (earliest.isValid()) {
        for (int year = earliest.year(); year <= latest.year(); ++year) {
            // Years without entries inside the span still get a row, with zeros from the default
            // pair. The loss column stays empty per year; only the total row carries it.
            const auto [f, o] = perYear.value(year);
            r.yearTable.append({num(year), fx(f, 6, 2), fx(o, 6, 2), QString(), fx(f + o, 6, 2)});
        }
    }
    r.yearTable.append({QStringLiteral("Alle"), fx(fuel, 6, 2), fx(other, 6, 2), fx(loss, 6, 2), fx(T, 6, 2)});

    // Example: entries 366 days apart with readings of 10000 and 25000 km give days 366 and km
    // 15000.
    const qint64 days = earliest.isValid() ? earliest.daysTo(latest) : 0;
    const qint64 km = entries.isEmpty() ? 0 : qint64(highest) - lowest;
    // If all entries fall on one day, no entry has a date, or the readings never change, there is
    // nothing to divide by. The report then stops at the notice with enoughData false, although
    // the year table is already filled.
    if (entries.isEmpty() || days <= 0 || km == 0) {
        r.paragraphs.append({QString::fromUtf8(kTooLittleData), 0});
        return r;
    }
    r.enoughData = true;

    const QString cur = currencyWord(in.currency);
    const QString unit = unitWord(in.unit);
    // The speed is clamped to 20..120 km/h. Example: 15000 km at 50 km/h gives h = 300 hours,
    // which is 12.5 days.
    const int v = std::clamp(in.speed, 20, 120);
    const double d = double(days);
    const double h = double(km) / v;
    // This is the break inside a paragraph; each renderer turns it into its own line break.
    const QString br = QStringLiteral("\r\n");
    const QString purchaseText = in.purchasePrice ? fmt::general(*in.purchasePrice) : QString();

    // The indent defaults to kIndent; the blank separators and the closing date line pass 0.
    auto add = [&r](const QString &text, int indent = kIndent) { r.paragraphs.append({text, indent}); };
    add(QString(), 0);
    add(QStringLiteral("KOSTEN:"));
    // A month is taken as 30.416 days. With 366 days this gives about 1.0 years and 12.0 months.
    add(QStringLiteral("Die Erfassung von Daten erstreckt sich über einen Zeitraum von ") + num(days)
        + QStringLiteral(" Tagen.") + br + QStringLiteral("Das sind rund ") + fx(d / 365, 4, 1)
        + QStringLiteral(" Jahre bzw. ") + fx(d / 30.416, 4, 1) + QStringLiteral(" Monate. ")
        + QStringLiteral("Während dieser Zeit wurden ") + num(km) + QStringLiteral(" km gefahren und") + br
        + QStringLiteral("es entstanden Gesamtkosten von ") + fx(T, 9, 2) + QLatin1Char(' ') + cur
        + QStringLiteral(" die sich aus folgenden Einzelposten zusammensetzen :"));
    add(fx(fuel, 7, 2) + QLatin1Char(' ') + cur + QStringLiteral(" Treibstoffkosten, ") + fx(other, 7, 2)
        + QLatin1Char(' ') + cur + QStringLiteral(" Sonstige-Kosten und ") + QLatin1Char(' ') + fx(loss, 7, 2)
        + QLatin1Char(' ') + cur + QStringLiteral(" Wertverlust."));
    add(QStringLiteral("Hieraus ergeben sich umgerechnet Kosten in Höhe von ") + fx(T / (d / 365), 9, 2)
        + QLatin1Char(' ') + cur + QStringLiteral(" pro Jahr,") + br + QStringLiteral("bzw. ")
        + fx(T / (d / 30.416), 9, 2) + QLatin1Char(' ') + cur + QStringLiteral(" pro Monat, bzw. ")
        + fx(T / d, 9, 2) + QLatin1Char(' ') + cur + QStringLiteral(" pro Tag."));
    // The cost per km divides by the reading difference, which the check above has made nonzero.
    add(QStringLiteral("Die Gesamt-Kosten pro KM betragen somit ") + fx(T / km, 6, 3) + QLatin1Char(' ') + cur);
    add(QString());
    add(QStringLiteral("DIVERSE DATEN"));
    // The purchase price is printed empty when none is stored, while the loss uses 0 for it.
    add(QStringLiteral("Der Kauf-/Verkaufspreis beträgt : ") + purchaseText + QLatin1Char(' ') + cur
        + QStringLiteral(" / ") + fx(x, 7, 2) + QLatin1Char(' ') + cur + QLatin1Char('.'));
    add(QStringLiteral("Das bedeutet einen Wertverlust von ") + lossPercent(purchase, x) + QStringLiteral(" %"));
    add(QStringLiteral("Erster erfasster Tachostand : ") + num(lowest) + QStringLiteral(" - Letzter : ")
        + num(highest) + QStringLiteral(" - Differenz : ") + num(km));
    add(QStringLiteral("Dies ergibt eine Fahrleistung von ") + fx(km / d * 365, 9, 1)
        + QStringLiteral(" KM pro Jahr, ") + fx(km / d * 30.416, 8, 1) + QStringLiteral(" pro Monat bzw. ")
        + fx(km / d, 6, 1) + QStringLiteral(" pro Tag."));
    add(QStringLiteral("Bei einer angenommenen Durchschnittsgeschwindigkeit von ") + num(v)
        + QStringLiteral(" km/h haben Sie während der ") + QStringLiteral("o.a. Zeit") + br
        + QStringLiteral("insgesamt rund ") + fx(h / 24, 6, 1) + QStringLiteral(" Tage, oder ") + fx(h, 6, 1)
        + QStringLiteral(" Stunden im Auto verbracht. ") + QStringLiteral("Das sind umgerechnet ")
        + fx(h * 60 / d, 6, 1) + QStringLiteral(" Minuten täglich,") + br + QStringLiteral("bzw. ")
        + fx(h / d * 30.416, 4, 1) + QStringLiteral(" Stunden monatlich oder ") + fx(h / d * 365 / 24, 4, 1)
        + QStringLiteral(" Tage jährlich."));
    add(QStringLiteral("Es wurde ") + num(fillUps) + QStringLiteral(" mal getankt (davon ") + num(fullFillUps)
        + QStringLiteral(" mal voll) ") + QStringLiteral("und zwar insgesamt ") + fx(quantity, 9, 1)
        + QLatin1Char(' ') + unit + QStringLiteral(". ") + br
        + QStringLiteral("Der Durchschnittsverbrauch pro 100 KM betrug ") + in.averageText + QLatin1Char(' ')
        + unit + QLatin1Char('.'));
    add(QStringLiteral("Es wurde ") + num(services) + QStringLiteral(" mal eine Service-Wartung durchgeführt."));
    add(QString(), 0);
    add(QStringLiteral("-- ") + fmt::shortDate(in.today) + QStringLiteral(" --"), 0);
    return r;
}

QByteArray reportToRtf(const CostReport &report)
{
    QByteArrayList lines;
    lines << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;\\f1 Courier;\\f2 Verdana;\\f3 Times New Roman;}}");
    lines << QByteArray("{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green128\\blue0;"
                        "\\red0\\green0\\blue168;\\red255\\green128\\blue0;\\red\\green182\\blue255;}");
    if (report.enoughData) {
        lines << "\\li160\\f0\\fs22\\b\\ql\\cf4 " + rtfEscape(report.title) + "\\par\\par";
        lines << QByteArray("\\pard\\plain");
        lines << QByteArray("\\trowd\\trleft160\\trgaph60\\sb75\\sa75\\cellx6000");
        lines << QByteArray("\\fs18\\b\\intbl Kosten / Jahr\\cell\\row");
        lines << QByteArray("\\trowd\\trleft160\\trgaph60\\sb15\\sa15\\cellx1000\\cellx2100\\cellx3100\\cellx4600"
                            "\\cellx6000");
        lines << QByteArray("\\fs16\\intbl Zeit/Jahr\\cell Krafstoff\\cell Sonstiges\\cell Wertverlust\\cell "
                            "Gesamt\\cell\\row\\b0");
        // Row 0 of yearTable holds the column titles, which are written above by hand, so the loop
        // starts at 1.
        for (int row = 1; row < report.yearTable.size(); ++row) {
            const QStringList &cells = report.yearTable.at(row);
            QByteArray line("\\fs16\\intbl ");
            // The space after \cell keeps a cell that starts with a digit, such as a year, from
            // being read as the number of that control word.
            for (int c = 0; c < cells.size(); ++c)
                line += (c ? " " : "") + rtfEscape(cells.at(c)) + "\\cell";
            lines << line + "\\row";
        }
        lines << QByteArray();
    }
    for (const ReportParagraph &p : report.paragraphs) {
        QByteArray line("\\pard\\plain\\f0\\fs20");
        // kIndent 10 gives \fi200; an indent of 0 writes no \fi.
        if (p.firstIndent)
            line += "\\fi" + QByteArray::number(p.firstIndent * 20); // points to twips
        line += ' ' + rtfEscape(p.text) + "\\par";
        lines << line;
    }
    lines << QByteArray("}");
    // RTF ignores these CRLFs; breaks inside the text are already \line.
    return lines.join("\r\n");
}

QString reportToHtml(const CostReport &report)
{
    auto esc = [](const QString &text) {
        // toHtmlEscaped leaves CR and LF as they are, so the pair can still be found and turned
        // into <br/>.
        QString html = text.toHtmlEscaped();
        html.replace(QLatin1String("\r\n"), QLatin1String("<br/>"));
        return html;
    };
    // white-space:pre keeps runs of blanks in the text as they are.
    QString html = QStringLiteral("<html><body style=\"font-family:Arial; white-space:pre;\">");
    if (report.enoughData) {
        html += QStringLiteral("<p style=\"margin-left:8px; font-size:11pt; font-weight:bold; color:#0000a8;\">")
            + esc(report.title) + QStringLiteral("</p><p></p>");
        html += QStringLiteral("<table style=\"margin-left:8px; font-size:8pt;\" cellspacing=\"0\" cellpadding=\"3\">"
                               "<tr><td colspan=\"5\" style=\"font-size:9pt; font-weight:bold;\">Kosten / Jahr</td></tr>");
        // The same titles as the saved document, which has always spelt them this way.
        html += QStringLiteral("<tr style=\"font-weight:bold;\"><td>Zeit/Jahr</td><td>Krafstoff</td>"
                               "<td>Sonstiges</td><td>Wertverlust</td><td>Gesamt</td></tr>");
        for (int row = 1; row < report.yearTable.size(); ++row) {
            html += QStringLiteral("<tr>");
            for (const QString &cell : report.yearTable.at(row))
                html += QStringLiteral("<td>") + esc(cell) + QStringLiteral("</td>");
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
    }
    // The first-line indent is used as pixels, so kIndent gives 10px.
    for (const ReportParagraph &p : report.paragraphs) {
        // An empty paragraph needs Qt's own marker, or the importer drops it.
        if (p.text.isEmpty())
            html += QStringLiteral("<p style=\"-qt-paragraph-type:empty; margin:0; font-size:10pt;\"><br/></p>");
        else
            html += QStringLiteral("<p style=\"margin:0; font-size:10pt; text-indent:%1px;\">").arg(p.firstIndent)
                + esc(p.text) + QStringLiteral("</p>");
    }
    html += QStringLiteral("</body></html>");
    return html;
}

QStringList reportPrintLines(const CostReport &report)
{
    QStringList lines;
    // An empty paragraph yields one empty line, so the blank separators survive in the printed
    // lines.
    for (const ReportParagraph &p : report.paragraphs)
        lines += p.text.split(QStringLiteral("\r\n"));
    return lines;
}

} // namespace costs
