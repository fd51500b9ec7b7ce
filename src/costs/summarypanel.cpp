/*
 * Builds a three-column grid of nine label and value pairs and reads or sets each value label's
 * text and tooltip. showSummary copies a computed VehicleSummary into the labels by index, so the
 * panel's Figure order must follow SummaryItem's.
 */
#include "summarypanel.h"

#include "costs/summary.h"

#include <QGridLayout>
#include <QLabel>

namespace {
const char *const kLabels[SummaryPanel::FigureCount] = {
    "Tachostand (KM)", "Durchschn. Verbrauch", "Reichweite (KM)", "Gesamtkosten", "Kraftstoffkosten",
    "Sonstige Kosten", "Kosten / KM",          "Kraftstoffkosten / KM", "Kosten / Monat"};
const char *const kNames[SummaryPanel::FigureCount] = {"odometer", "average", "range", "total", "fuel",
                                                       "other", "perKm", "fuelPerKm", "perMonth"};
}

SummaryPanel::SummaryPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SummaryPanel"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    for (int i = 0; i < FigureCount; ++i) {
        // Figures fill the columns top to bottom, so figure 4 lands in column 1, row 1. Each
        // column takes three grid columns (label, value, spacer), which puts figure 4's value at
        // grid column 4.
        const int column = i / 3, row = i % 3;
        auto *label = new QLabel(QString::fromUtf8(kLabels[i]), this);
        auto *value = new QLabel(this);
        value->setObjectName(QLatin1String(kNames[i]));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = value->font();
        f.setBold(true);
        value->setFont(f);
        value->setMinimumWidth(90);
        value->setFrameShape(QFrame::StyledPanel);
        value->setFrameShadow(QFrame::Sunken);
        label->setBuddy(value);
        grid->addWidget(label, row, column * 3);
        grid->addWidget(value, row, column * 3 + 1);
        m_values[i] = value;
    }
    // Grid columns 2 and 5 are the gaps between figure columns; only the value columns stretch.
    grid->setColumnMinimumWidth(2, 16);
    grid->setColumnMinimumWidth(5, 16);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    grid->setColumnStretch(7, 1);
}

QString SummaryPanel::text(Figure figure) const
{
    return m_values[figure]->text();
}

QString SummaryPanel::hint(Figure figure) const
{
    return m_values[figure]->toolTip();
}

void SummaryPanel::setFigure(Figure figure, const QString &text, const QString &hint)
{
    m_values[figure]->setText(text);
    // A null hint leaves the current tooltip in place, while an empty but non-null one clears it.
    if (!hint.isNull())
        m_values[figure]->setToolTip(hint);
}

void SummaryPanel::clear()
{
    for (QLabel *v : m_values)
        v->clear();
}

void SummaryPanel::showSummary(const costs::VehicleSummary &summary)
{
    // The assert checks only that both enums count nine figures, not that their orders agree.
    static_assert(int(FigureCount) == costs::kSummaryItemCount);
    for (int i = 0; i < FigureCount; ++i) {
        const costs::SummaryFigure &f = summary.figures[size_t(i)];
        m_values[i]->setText(f.text);
        m_values[i]->setToolTip(f.hint);
    }
}
