/*
 * A modal tool dialog edits one fuel entry of the host page's shared qryData. begin puts that data
 * set into insert mode through beginFuelEntry, or into edit mode, and fills the fields from the
 * current row. save checks the form, writes the values into the row, may ask about the odometer,
 * stores the entry and tells the host. remove deletes the entry, and reject cancels any pending
 * edit. The row being edited is the list's current row, so the list must stay on it from begin
 * until save, remove or reject.
 */
#include "fueldialog.h"

#include "app/topleiste.h"
#include "common/widgetsui.h"
#include "costs/costentrystore.h"
#include "costs/costinput.h"
#include "costs/costlist.h"
#include "costs/costspage.h"
#include "costs/summarypanel.h"
#include "data/datastore.h"
#include "platform/platform.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

FuelDialog::FuelDialog(CostsPage &host) : QDialog(&host, Qt::Tool), m_host(host)
{
    setObjectName(QStringLiteral("FuelDialog"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    m_strip = new HeaderStrip(this);
    layout->addWidget(m_strip);

    auto *form = new QFormLayout;
    form->setContentsMargins(14, 10, 14, 4);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("datum"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_date->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
    auto makeField = [this](const char *name, const QString &pattern) {
        auto *field = new QLineEdit(this);
        field->setObjectName(QLatin1String(name));
        field->setAlignment(Qt::AlignRight);
        // The validators take the typing patterns, which allow unfinished input; the full check
        // happens in save through checkFuelForm.
        field->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), field));
        // Every change of a field re-evaluates whether OK is enabled.
        connect(field, &QLineEdit::textChanged, this, &FuelDialog::updateOk);
        return field;
    };
    m_km = makeField("tachostand", costs::odometerTypingPattern());
    m_price = makeField("preis", costs::amountTypingPattern());
    m_liters = makeField("menge", costs::amountTypingPattern());
    m_full = new QCheckBox(QStringLiteral("Vollgetankt"), this);
    m_full->setObjectName(QStringLiteral("vollgetankt"));
    m_full->setLayoutDirection(Qt::RightToLeft); // caption to the left of the box
    form->addRow(QStringLiteral("Datum"), m_date);
    form->addRow(QStringLiteral("Tachostand"), m_km);
    form->addRow(QStringLiteral("Preis"), m_price);
    form->addRow(QStringLiteral("Menge"), m_liters);
    auto *fullRow = new QHBoxLayout;
    fullRow->addWidget(m_full);
    fullRow->addStretch();
    form->addRow(fullRow);
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(14, 8, 14, 0);
    m_delete = new QPushButton(QStringLiteral("Löschen"), this);
    m_delete->setObjectName(QStringLiteral("loeschen"));
    m_delete->setAutoDefault(false);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    // Only OK is the default button; Löschen and Abbruch are not auto-default.
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Abbruch"), this);
    m_cancel->setObjectName(QStringLiteral("abbruch"));
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &FuelDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &FuelDialog::reject);
    connect(m_delete, &QPushButton::clicked, this, &FuelDialog::remove);

    EnterMovesFocus::install(this);
    setMinimumWidth(300);
}

bool FuelDialog::begin(const QString &mode)
{
    DataSet &list = m_host.store().qryData;
    // Any mode other than "neu" is treated as editing the current entry.
    m_new = mode == QLatin1String("neu");
    try {
        if (m_new) {
            // The new row starts with the vehicle ID, today's date and the odometer text shown in
            // the summary panel.
            costs::beginFuelEntry(list, m_host.vehicleId(), platform().today(),
                                  m_host.summaryText(SummaryPanel::Odometer));
            // "Vollgetankt" keeps the state it had when the dialog was last closed.
        } else {
            // Editing needs a current row; without one the dialog is not shown and run returns
            // false.
            if (list.isEmpty() || list.currentRow() < 0)
                return false;
            list.edit();
            // A VOLL text starting with "ja" counts as checked.
            m_full->setChecked(list.value(QStringLiteral("VOLL")).toString().startsWith(QLatin1String("ja")));
        }
    } catch (const DbError &e) {
        platform().showError(e.text());
        return false;
    }
    setWindowTitle(m_host.vehicleCaption());
    Topleiste(m_strip, m_new ? QStringLiteral("Neue Tankeingabe") : QStringLiteral("Tankeingabe editieren"));
    const QDate date = list.value(QStringLiteral("DATUM")).toDate();
    // A null or invalid DATUM, as on a fresh row without a date, shows today instead.
    m_date->setDate(date.isValid() ? date : platform().today());
    const QVariant km = list.value(QStringLiteral("KMSTND"));
    // A null value leaves the field empty instead of showing 0; a stored odometer shows as a whole
    // number.
    m_km->setText(km.isNull() ? QString() : QString::number(km.toLongLong()));
    const QVariant price = list.value(QStringLiteral("PREIS"));
    m_price->setText(price.isNull() ? QString() : costs::amountEditText(price.toDouble()));
    const QVariant liters = list.value(QStringLiteral("LITER"));
    m_liters->setText(liters.isNull() ? QString() : costs::amountEditText(liters.toDouble()));
    // Löschen is shown only for an existing entry.
    m_delete->setVisible(!m_new);
    // setText emits textChanged only when the text changes, so OK is set here explicitly for the
    // loaded values.
    updateOk();
    m_date->setFocus();
    return true;
}

bool FuelDialog::run(const QString &mode)
{
    if (!begin(mode))
        return false;
    // Returns true after a save and also after a delete, since both end in accept(); it returns
    // false when begin fails or the dialog is cancelled.
    return exec() == QDialog::Accepted;
}

void FuelDialog::updateOk()
{
    m_ok->setEnabled(costs::fuelFormComplete(m_km->text(), m_price->text(), m_liters->text()));
}

// Takes the field name from the form check; an unknown or empty name puts the focus on the date.
void FuelDialog::focusField(const QString &field)
{
    if (field == QLatin1String("Tachostand"))
        m_km->setFocus();
    else if (field == QLatin1String("Preis"))
        m_price->setFocus();
    else if (field == QLatin1String("Menge"))
        m_liters->setFocus();
    else
        m_date->setFocus();
}

void FuelDialog::save()
{
    // Guards calls that reach save while the form is incomplete.
    if (!m_ok->isEnabled())
        return;
    DataSet &list = m_host.store().qryData;
    const costs::FormCheck check = costs::checkFuelForm(
        {m_date->date(), m_km->text(), m_price->text(), m_liters->text(), m_full->isChecked()});
    if (!check.ok()) {
        platform().showError(check.message);
        focusField(check.field);
        return;
    }
    int savedId = 0;
    try {
        {
            WaitCursor wait;
            // The values go into the row under a scoped wait cursor, so the cursor is normal again
            // when the odometer question appears.
            costs::putEntryValues(list, *check.values);
        }
        if (const auto question = costs::fuelOdometerQuestion(list)) {
            // Declining keeps the dialog open with the row still being edited and the focus on the
            // odometer.
            if (!platform().askYesNo(*question)) {
                m_km->setFocus();
                return;
            }
        }
        WaitCursor wait;
        costs::saveFuelEntry(list, m_host.store().db, m_full->isChecked());
        savedId = list.currentId();
    } catch (const DbError &e) {
        platform().showError(e.text());
        if (list.isEditing())
            return; // the input is kept; the user may correct it or cancel
        // With no edit pending, the dialog closes through QDialog::reject directly, skipping this
        // class's cancel.
        QDialog::reject();
        return;
    }
    WaitCursor wait;
    // entrySaved catches its own database errors, so accept() always follows a successful save.
    m_host.entrySaved(savedId);
    accept();
}

void FuelDialog::remove()
{
    // A new entry has nothing stored to delete, and its Löschen button is hidden.
    if (m_new)
        return;
    if (!platform().askYesNo(QStringLiteral("Möchten Sie den Eintrag aus der Datenbank löschen?")))
        return;
    DataSet &list = m_host.store().qryData;
    try {
        WaitCursor wait;
        // The pending edit is cancelled first, so the delete works on the stored row.
        if (list.isEditing())
            list.cancel();
        costs::deleteCostEntry(list, m_host.store().db);
    } catch (const DbError &e) {
        platform().showError(e.text());
    }
    // The summary refresh and closing the dialog happen even when the delete failed.
    m_host.entryDeleted();
    accept();
}

// Escape and Abbruch both end here; cancelling the insert or edit keeps qryData from being left in
// editing mode.
void FuelDialog::reject()
{
    DataSet &list = m_host.store().qryData;
    if (list.isEditing())
        list.cancel();
    QDialog::reject();
}
