/*
 * Modal tool dialog that edits the host's qryData row in place for other costs. begin either
 * starts a new row through beginOtherCost or puts the current row into edit, loads the vehicle's
 * recurring items into m_recurring and the combo box, and fills the fields from the row. save
 * checks the form, writes the values and posts. remove cancels the pending edit and deletes the
 * row, and reject cancels it. The recurring-item buttons work on qryWV, separate from the cost
 * row. begin must run before the dialog is shown, since the row stays in insert or edit state
 * while it is open.
 */
#include "othercostdialog.h"

#include "app/topleiste.h"
#include "common/widgetsui.h"
#include "costs/costentrystore.h"
#include "costs/costinput.h"
#include "costs/costlist.h"
#include "costs/costspage.h"
#include "costs/summarypanel.h"
#include "data/datastore.h"
#include "platform/platform.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

OtherCostDialog::OtherCostDialog(CostsPage &host) : QDialog(&host, Qt::Tool), m_host(host)
{
    setObjectName(QStringLiteral("OtherCostDialog"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    m_strip = new HeaderStrip(this);
    layout->addWidget(m_strip);

    auto *group = new QGroupBox(QStringLiteral("Wiederkehrende Vorgänge"), this);
    auto *gl = new QHBoxLayout(group);
    m_items = new QComboBox(group);
    m_items->setObjectName(QStringLiteral("vorgaenge"));
    m_items->setToolTip(QStringLiteral("Vorgang auswählen"));
    m_items->setMinimumContentsLength(18);
    m_items->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_saveItem = new QPushButton(QStringLiteral("Vorgang speichern"), group);
    m_saveItem->setObjectName(QStringLiteral("vorgangSpeichern"));
    m_saveItem->setToolTip(QStringLiteral("Vorgang speichern"));
    m_saveItem->setAutoDefault(false);
    m_deleteItem = new QPushButton(QStringLiteral("Vorgang löschen"), group);
    m_deleteItem->setObjectName(QStringLiteral("vorgangLoeschen"));
    m_deleteItem->setToolTip(QStringLiteral("Vorgang löschen"));
    m_deleteItem->setAutoDefault(false);
    gl->addWidget(m_items, 1);
    gl->addWidget(m_saveItem);
    gl->addWidget(m_deleteItem);
    auto *groupRow = new QHBoxLayout;
    groupRow->setContentsMargins(10, 8, 10, 0);
    groupRow->addWidget(group);
    layout->addLayout(groupRow);
    // activated fires only on a user's choice, not on setCurrentIndex in begin or saveItem, so
    // those index changes never overwrite text and price.
    connect(m_items, &QComboBox::activated, this, &OtherCostDialog::pickItem);
    connect(m_saveItem, &QPushButton::clicked, this, &OtherCostDialog::saveItem);
    connect(m_deleteItem, &QPushButton::clicked, this, &OtherCostDialog::deleteItem);

    auto *form = new QFormLayout;
    form->setContentsMargins(14, 10, 14, 4);
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("datum"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // QDateEdit always holds a date within this range, which is why the date field takes no part
    // in enabling OK.
    m_date->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
    m_date->setMaximumWidth(140);
    m_km = new QLineEdit(this);
    m_km->setObjectName(QStringLiteral("tachostand"));
    m_km->setAlignment(Qt::AlignRight);
    m_km->setValidator(new QRegularExpressionValidator(QRegularExpression(costs::odometerTypingPattern()), m_km));
    m_km->setMaximumWidth(140);
    m_price = new QLineEdit(this);
    m_price->setObjectName(QStringLiteral("preis"));
    m_price->setAlignment(Qt::AlignRight);
    m_price->setValidator(new QRegularExpressionValidator(QRegularExpression(costs::amountTypingPattern()), m_price));
    m_price->setMaximumWidth(140);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setMaxLength(255);
    form->addRow(QStringLiteral("Datum"), m_date);
    form->addRow(QStringLiteral("Tachostand"), m_km);
    form->addRow(QStringLiteral("Preis"), m_price);
    form->addRow(QStringLiteral("Text"), m_text);
    layout->addLayout(form);
    // Only these three fields drive the OK button's state; changing the date never triggers
    // updateOk.
    for (QLineEdit *field : {m_km, m_price, m_text})
        connect(field, &QLineEdit::textChanged, this, &OtherCostDialog::updateOk);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(14, 8, 14, 0);
    m_delete = new QPushButton(QStringLiteral("Löschen"), this);
    m_delete->setObjectName(QStringLiteral("loeschen"));
    m_delete->setAutoDefault(false);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Abbruch"), this);
    m_cancel->setObjectName(QStringLiteral("abbruch"));
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &OtherCostDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &OtherCostDialog::reject);
    connect(m_delete, &QPushButton::clicked, this, &OtherCostDialog::remove);

    EnterMovesFocus::install(this);
    setMinimumWidth(440);
}

bool OtherCostDialog::begin(const QString &mode)
{
    DataStore &store = m_host.store();
    DataSet &list = store.qryData;
    // Any mode other than "neu" means editing the list's current row.
    m_new = mode == QLatin1String("neu");
    try {
        // Items are loaded before the row is touched, so a DbError here returns false without
        // starting an insert or edit.
        m_recurring = costs::loadRecurringItems(store.qryWV, m_host.vehicleId());
        if (m_new) {
            // The new row gets today and the summary's odometer text. The fields below are read
            // back from that row rather than set directly.
            costs::beginOtherCost(list, m_host.vehicleId(), platform().today(),
                                  m_host.summaryText(SummaryPanel::Odometer));
        } else {
            // Editing needs a current row; without one false is returned, with no message and the
            // list unchanged.
            if (list.isEmpty() || list.currentRow() < 0)
                return false;
            list.edit();
        }
    } catch (const DbError &e) {
        platform().showError(e.text());
        return false;
    }
    m_items->clear();
    for (const costs::RecurringItem &item : std::as_const(m_recurring))
        m_items->addItem(item.text);
    // No item is preselected, so deleteItem does nothing until the user picks one.
    m_items->setCurrentIndex(-1);

    setWindowTitle(m_host.vehicleCaption());
    Topleiste(m_strip, m_new ? QStringLiteral("Neue Sonstige-Eingabe") : QStringLiteral("Sonstige Daten editieren"));
    const QDate date = list.value(QStringLiteral("DATUM")).toDate();
    // A null or invalid DATUM falls back to today, because the date edit cannot show an empty
    // date.
    m_date->setDate(date.isValid() ? date : platform().today());
    const QVariant km = list.value(QStringLiteral("KMSTND"));
    // A null KMSTND gives an empty field. Otherwise the value is shown as a whole number without
    // decimals.
    m_km->setText(km.isNull() ? QString() : QString::number(km.toLongLong()));
    const QVariant price = list.value(QStringLiteral("PREIS"));
    m_price->setText(price.isNull() ? QString() : costs::amountEditText(price.toDouble()));
    m_text->setText(list.value(QStringLiteral("TEXT")).toString());
    m_delete->setVisible(!m_new);
    updateOk();
    m_date->setFocus();
    return true;
}

bool OtherCostDialog::run(const QString &mode)
{
    if (!begin(mode))
        return false;
    return exec() == QDialog::Accepted;
}

void OtherCostDialog::updateOk()
{
    m_ok->setEnabled(costs::otherFormComplete(m_km->text(), m_price->text(), m_text->text()));
}

// Maps the field names that checkOtherForm reports to their widgets; an empty or unknown name puts
// focus on the date.
void OtherCostDialog::focusField(const QString &field)
{
    if (field == QLatin1String("Tachostand"))
        m_km->setFocus();
    else if (field == QLatin1String("Preis"))
        m_price->setFocus();
    else if (field == QLatin1String("Text"))
        m_text->setFocus();
    else
        m_date->setFocus();
}

void OtherCostDialog::pickItem(int index)
{
    // Guards against -1 and against an index past m_recurring, which is kept in the combo box's
    // order.
    if (index < 0 || index >= m_recurring.size())
        return;
    const costs::RecurringItem &item = m_recurring.at(index);
    m_text->setText(item.text);
    m_price->setText(costs::pickedPriceText(item.price));
}

void OtherCostDialog::saveItem()
{
    // Both fields must be filled before the price is parsed. A price that does not parse is
    // reported with readAmount's message and gets the focus.
    if (m_text->text().isEmpty() || m_price->text().isEmpty()) {
        platform().showInfo(QStringLiteral("Zum Speichern eines Wiederkehrenden Vorgangs müssen die Felder <Text> und "
                                           "<Preis> ausgefüllt sein!"));
        return;
    }
    const costs::ReadDouble price = costs::readAmount(m_price->text(), QStringLiteral("Preis"));
    if (!price.value) {
        platform().showError(price.message);
        m_price->setFocus();
        return;
    }
    const QString text = m_text->text();
    if (!platform().confirmTask(QStringLiteral("Eintrag einfügen"),
                                QStringLiteral("Bei Klick auf Ja wird der Eintrag eingefügt"),
                                QStringLiteral("Möchten Sie den Vorgang ") + text + QStringLiteral(" speichern?")))
        return;
    try {
        const costs::RecurringItem item =
            costs::addRecurringItem(m_host.store().qryWV, m_host.vehicleId(), text, *price.value);
        // At the end for now; it takes its sorted place the next time the dialog opens.
        m_recurring.append(item);
        // addItem can change the current index, since an empty combo box selects its first item.
        // The previous index is put back so adding never picks an item by itself.
        const int current = m_items->currentIndex();
        m_items->addItem(item.text);
        m_items->setCurrentIndex(current);
    } catch (const DbError &e) {
        platform().showError(e.text());
    }
}

void OtherCostDialog::deleteItem()
{
    const int index = m_items->currentIndex();
    if (index < 0 || index >= m_recurring.size())
        return;
    // The question names the item that goes, whatever the entry's text says by now.
    const costs::RecurringItem item = m_recurring.at(index);
    if (!platform().confirmTask(QStringLiteral("Eintrag löschen"),
                                QStringLiteral("Bei Klick auf Ja wird der Eintrag gelöscht"),
                                QStringLiteral("Möchten Sie den Vorgang ") + item.text + QStringLiteral(" löschen?")))
        return;
    try {
        // The database delete comes first. m_recurring and the combo box drop the index only when
        // it did not throw, so both stay aligned.
        costs::deleteRecurringItem(m_host.store().qryWV, item.id);
        m_recurring.removeAt(index);
        m_items->removeItem(index);
        m_items->setCurrentIndex(-1);
    } catch (const DbError &e) {
        platform().showError(e.text());
    }
}

void OtherCostDialog::save()
{
    // Keeps save to the same condition as the OK button, whichever way it is reached.
    if (!m_ok->isEnabled())
        return;
    DataSet &list = m_host.store().qryData;
    // The full check parses and validates all fields. On failure its message is shown, the named
    // field gets focus, and the row stays in insert or edit state.
    const costs::FormCheck check =
        costs::checkOtherForm({m_date->date(), m_km->text(), m_price->text(), m_text->text()});
    if (!check.ok()) {
        platform().showError(check.message);
        focusField(check.field);
        return;
    }
    int savedId = 0;
    WaitCursor wait;
    try {
        // Writes into the row that begin already put into insert or edit state.
        costs::putEntryValues(list, *check.values);
        list.post();
        savedId = list.currentId();
    } catch (const DbError &e) {
        platform().showError(e.text());
        // While the list is still editing, the dialog stays open so the input can be corrected.
        // Otherwise it closes through QDialog::reject, since there is no pending edit for the
        // overridden reject to cancel.
        if (list.isEditing())
            return; // the input is kept
        QDialog::reject();
        return;
    }
    // The host learns the saved id before the dialog closes as accepted.
    m_host.entrySaved(savedId);
    accept();
}

void OtherCostDialog::remove()
{
    if (m_new)
        return;
    if (!platform().confirmTask(QStringLiteral("Eintrag löschen"),
                                QStringLiteral("Bei Klick auf Ja wird der Eintrag gelöscht."),
                                QStringLiteral("Möchten Sie das aktuell ausgewählte Eintrag löschen?")))
        return;
    DataSet &list = m_host.store().qryData;
    try {
        WaitCursor wait;
        // The edit begun in begin is cancelled first, so the delete starts from the row as stored
        // rather than from a row in edit state.
        if (list.isEditing())
            list.cancel();
        costs::deleteCostEntry(list, m_host.store().db);
    } catch (const DbError &e) {
        platform().showError(e.text());
    }
    m_host.entryDeleted();
    accept();
}

// Reached by Abbruch, Escape and the window frame; save and remove close with accept and do not
// pass here.
void OtherCostDialog::reject()
{
    DataSet &list = m_host.store().qryData;
    if (list.isEditing())
        list.cancel();
    QDialog::reject();
}
