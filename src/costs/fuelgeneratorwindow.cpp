/*
 * Modal window that estimates a forgotten full fill-up while the odometer reading is typed, and
 * inserts it on confirmation. begin loads the vehicle's entries once into m_basis and resets the
 * field. Every text change reruns estimate, which stores m_estimate and m_reading for insert and
 * shows the result. insert appends the generated entry to the host's qryData, reports its id to
 * the host and closes the window. begin must run before the window is shown, because estimate
 * reads m_basis.
 */
#include "fuelgeneratorwindow.h"

#include "app/topleiste.h"
#include "common/widgetsui.h"
#include "costs/costentrystore.h"
#include "costs/costinput.h"
#include "costs/coststore.h"
#include "costs/costspage.h"
#include "costs/summarypanel.h"
#include "data/datastore.h"
#include "platform/platform.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Joined with newlines into one plain-text label; the empty string becomes a blank line between
// the two paragraphs.
const char *const kExplanation[] = {
    "Falls Sie versäumt haben Tankdaten zu erfassen, ", "können Sie anhand der Durchschnittswerte Daten",
    "generieren. Tanken Sie bitte voll und geben ",     "Sie bei <Eingabe> den Tachostand ein.",
    "",                                                 "Das Programm errechnet dann aufgrund der schon ",
    "vorhandenen Daten eine geschätzte Tankmenge",      "und den entsprechenden Preis.",
};

// Builds an output field for computed values. NoFocus keeps it out of the tab chain, so focus
// moves only between the reading field and the buttons.
QLineEdit *readOnlyField(const char *name, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(Qt::AlignRight);
    field->setMinimumWidth(120);
    return field;
}

} // namespace

FuelGeneratorWindow::FuelGeneratorWindow(CostsPage &host) : QDialog(&host), m_host(host)
{
    setObjectName(QStringLiteral("FuelGeneratorWindow"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    m_strip = new HeaderStrip(this);
    layout->addWidget(m_strip);

    QStringList lines;
    for (const char *line : kExplanation)
        lines << QString::fromUtf8(line);
    auto *explanation = new QLabel(lines.join(QLatin1Char('\n')), this);
    explanation->setObjectName(QStringLiteral("erklaerung"));
    explanation->setTextFormat(Qt::PlainText);
    explanation->setAlignment(Qt::AlignCenter);
    explanation->setFrameShape(QFrame::StyledPanel);
    explanation->setMargin(8);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 0);
    body->addWidget(explanation);

    auto *input = new QGroupBox(QStringLiteral("Eingabe"), this);
    auto *il = new QFormLayout(input);
    m_km = new QLineEdit(input);
    m_km->setObjectName(QStringLiteral("tachostand"));
    m_km->setAlignment(Qt::AlignRight);
    // The typing pattern only limits keystrokes; whether the text is a usable reading is decided
    // by readOdometer in estimate.
    m_km->setValidator(new QRegularExpressionValidator(QRegularExpression(costs::odometerTypingPattern()), m_km));
    m_km->setMinimumWidth(120);
    auto *kmRow = new QHBoxLayout;
    kmRow->addWidget(m_km);
    kmRow->addWidget(new QLabel(QStringLiteral("KM"), input));
    kmRow->addStretch();
    il->addRow(QStringLiteral("Tachostand"), kmRow);
    body->addWidget(input);
    // Each keystroke recomputes the estimate, so the computed fields and the OK button always
    // match the text shown.
    connect(m_km, &QLineEdit::textChanged, this, &FuelGeneratorWindow::estimate);

    auto *computed = new QGroupBox(QStringLiteral("Errechnete Werte"), this);
    auto *cl = new QFormLayout(computed);
    m_distance = readOnlyField("strecke", computed);
    m_quantity = readOnlyField("tankmenge", computed);
    m_price = readOnlyField("preis", computed);
    cl->addRow(QStringLiteral("Strecke seit dem letzten Volltanken"), m_distance);
    cl->addRow(QStringLiteral("Errechnete Tankmenge"), m_quantity);
    cl->addRow(QStringLiteral("Errechneter Preis"), m_price);
    body->addWidget(computed);

    m_reason = new QLabel(this);
    m_reason->setObjectName(QStringLiteral("grund"));
    m_reason->setWordWrap(true);
    m_reason->setStyleSheet(QStringLiteral("color: #a02020;"));
    m_reason->hide();
    body->addWidget(m_reason);
    layout->addLayout(body);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 8, 12, 0);
    buttons->addStretch();
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    // OK is the default button for Enter, but it stays disabled until an estimate is ok; insert
    // checks m_estimate.ok again.
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Abbruch"), this);
    m_cancel->setObjectName(QStringLiteral("abbruch"));
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    // With a fixed size the window follows its layout, so showing or hiding the reason label
    // resizes it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_ok, &QPushButton::clicked, this, &FuelGeneratorWindow::insert);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(400);
}

bool FuelGeneratorWindow::begin()
{
    try {
        // On a database error the message is shown and false is returned, so run never opens the
        // window.
        m_basis = costs::generatorBasis(costs::loadCostEntries(m_host.store().db, m_host.vehicleId()));
    } catch (const DbError &e) {
        platform().showError(e.text());
        return false;
    }
    setWindowTitle(m_host.vehicleCaption());
    Topleiste(m_strip, QStringLiteral("Tankdaten generieren"));
    // Signals are blocked so clearing does not run estimate by itself. estimate is then called
    // once explicitly, which also refreshes when the field was already empty and clear would emit
    // nothing.
    m_km->blockSignals(true);
    m_km->clear();
    m_km->blockSignals(false);
    estimate();
    m_km->setFocus();
    return true;
}

bool FuelGeneratorWindow::run()
{
    if (!begin())
        return false;
    return exec() == QDialog::Accepted;
}

void FuelGeneratorWindow::estimate()
{
    std::optional<int> reading;
    // An empty or unreadable text leaves reading empty. estimateFuel then returns a not-ok
    // estimate whose reason is empty unless the averages or a full fill-up are missing.
    if (!m_km->text().isEmpty()) {
        const costs::ReadInt r = costs::readOdometer(m_km->text(), QStringLiteral("Tachostand"));
        if (r.value)
            reading = *r.value;
    }
    m_estimate = costs::estimateFuel(m_basis, m_host.summaryText(SummaryPanel::Average),
                                     m_host.summaryText(SummaryPanel::FuelPerKm), reading);
    // 0 when there is no reading; insert uses m_reading only when the estimate is ok, which
    // requires a reading.
    m_reading = reading.value_or(0);
    showEstimate(m_estimate);
}

void FuelGeneratorWindow::showEstimate(const costs::FuelEstimate &e)
{
    // A not-ok estimate shows zeros here, because FuelEstimate keeps distance, quantity and price
    // at 0.
    m_distance->setText(e.distanceText() + QStringLiteral(" KM"));
    m_quantity->setText(e.quantityText() + QStringLiteral(" L"));
    m_price->setText(e.priceText() + QStringLiteral(" €"));
    m_reason->setText(e.reason);
    m_reason->setVisible(!e.reason.isEmpty());
    m_ok->setEnabled(e.ok);
}

void FuelGeneratorWindow::insert()
{
    if (!m_estimate.ok)
        return;
    // Cancel keeps the window open with its input. No closes it without inserting. Only Yes goes
    // on to the insert.
    switch (platform().askYesNoCancel(QStringLiteral("Wollen Sie den errechneten Eintrag einfügen?"))) {
    case Platform::Answer::Cancel:
        return;
    case Platform::Answer::No:
        reject();
        return;
    case Platform::Answer::Yes:
        break;
    }
    DataSet &list = m_host.store().qryData;
    int savedId = 0;
    WaitCursor wait;
    try {
        // append, fill and post run in this order on the host's list. On a DbError a pending
        // append is cancelled, so qryData does not stay in insert state, and the window stays
        // open.
        list.append();
        costs::fillEntry(list, costs::generatedEntry(m_estimate, m_reading, platform().today(), m_host.vehicleId()));
        list.post();
        // Read after post from the current row and handed to the host before the window closes.
        savedId = list.currentId();
    } catch (const DbError &e) {
        if (list.isEditing())
            list.cancel();
        platform().showError(e.text());
        return;
    }
    m_host.entrySaved(savedId);
    accept();
}
