#pragma once
// The cost report of one vehicle: a table of costs per calendar year and German prose with
// totals, rates, loss of value, mileage and driving time. Built as plain data; the page shows it
// (reportToHtml), saves it (reportToRtf) and prints it (reportPrintLines and the year table).

#include "costentry.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace costs {

// A text grid: rows of cells, row 0 holding the titles.
using TextGrid = QVector<QStringList>;

struct ReportInput {
    QVector<CostEntry> entries;          // all of the vehicle's entries, any order
    std::optional<double> purchasePrice; // KPREIS; empty when never entered
    double currentValue = 0;             // the number in "Aktueller Fahrzeugwert" (an empty field is 0)
    int speed = 70;                      // "Durchschn. Geschw." in km/h; held to the slider's 20..120
    int currency = 0;                    // WAEHR
    int unit = 0;                        // KME
    QString averageText;                 // the summary's average consumption, exactly as shown
    QString caption;                     // the vehicle caption
    QDate today;
};

struct ReportParagraph {
    QString text;        // "\r\n" marks a line break inside the paragraph
    int firstIndent = 0; // first-line indent in points
};

struct CostReport {
    QString title;        // "Report für " + caption
    TextGrid yearTable;   // "Zeit/Jahr", "Kraftstoff", "Sonstiges", "Wertverlust", "Gesamt"; years; "Alle"
    bool enoughData = false;
    // With enough data the seventeen paragraphs shown below title and table (the first one empty).
    // Without, the one line "Kein Bericht, ..." that is then all the report shows; the year table
    // is still filled for printing.
    QVector<ReportParagraph> paragraphs;
};

CostReport buildCostReport(const ReportInput &input);

// The shown content as an RTF document: 7-bit text, characters beyond ASCII escaped for the
// Windows-1252 code page (\'xx) or as Unicode (\uN?); "{", "}" and "\" in user texts print as typed.
QByteArray reportToRtf(const CostReport &report);
// The same content as HTML for a rich-text view (blanks kept, no word wrap).
QString reportToHtml(const CostReport &report);
// The lines the printed report takes: from the empty line before "KOSTEN:" to the end; without
// enough data the single line.
QStringList reportPrintLines(const CostReport &report);

// Text escaped for RTF as described at reportToRtf; line breaks become \line.
QByteArray rtfEscape(const QString &text);

} // namespace costs
