/*
 * Lays out the vehicle master-data page and keeps its widgets in step with the current row of
 * qryStamm. The fill methods copy that row into the widgets; all of them except fillPrivate set
 * m_filling, so the handlers and the event filter ignore the changes they cause. Line edits
 * registered through addBound commit when they lose focus, through eventFilter, commitField and
 * then savePending, which posts. Selection lists, date pickers and radio buttons write their
 * column and post at once, unless a change is already pending. Person lookups and clearPerson only
 * set the column under a VehicleChangeHandling::Suspension, and the pending row is posted when a
 * line edit next loses focus.
 */
#include "masterdatapage.h"

#include "app/vehiclechange.h"
#include "common/formats.h"
#include "common/widgetsui.h"
#include "data/datastore.h"
#include "data/vehicles.h"
#include "platform/platform.h"

#include <QComboBox>
#include <algorithm>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// %1 receives the text the user typed that could not be parsed.
const QString kInvalidNumber = QStringLiteral("\"%1\" ist keine gültige Zahl.");
}

MasterDataPage::MasterDataPage(DataStore &store, VehicleChangeHandling &handling, QWidget *parent)
    : QWidget(parent), m_store(store), m_handling(handling)
{
    setObjectName(QStringLiteral("MasterDataPage"));
    auto *columns = new QHBoxLayout(this);

    auto *data = new QGroupBox(QStringLiteral("Daten"), this);
    auto *form = new QFormLayout(data);
    // The order of addBound calls is the order in which savePending commits the fields.
    m_nummer = addBound(form, QStringLiteral("Kennzeichen"), QStringLiteral("NUMMER"), Bound::Text, 12);
    addBound(form, QStringLiteral("Bezeichnung"), QStringLiteral("BEZ"), Bound::Text, 60);
    m_fgstnr = addBound(form, QStringLiteral("Fahrgestell-Nr."), QStringLiteral("FGSTNR"), Bound::Text, 30);
    addBound(form, QStringLiteral("Standort"), QStringLiteral("STANDORT"), Bound::Text, 200);

    auto personRow = [this, form](const QString &caption, const QString &column, QComboBox *&lookup,
                                  QPushButton *&pick, const QString &mode) {
        auto *row = new QHBoxLayout;
        lookup = new QComboBox(this);
        lookup->setObjectName(column.toLower());
        lookup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        lookup->setMinimumContentsLength(6);
        // The filter catches a right click, which clears the person, and the loss of focus.
        lookup->installEventFilter(this);
        pick = new QPushButton(QStringLiteral("..."), this);
        pick->setObjectName(column.toLower() + QStringLiteral("Pick"));
        pick->setFixedWidth(28);
        pick->setEnabled(false); // until the persons dialog can be opened from here
        pick->setToolTip(QStringLiteral("Person aus der Fahrerdatenbank zuordnen"));
        row->addWidget(lookup, 1);
        row->addWidget(pick);
        form->addRow(caption, row);
        QComboBox *l = lookup;
        // The lambda captures the combo pointer by value, so personChosen gets the combo that
        // fired even though lookup names a different member for each row.
        connect(lookup, &QComboBox::activated, this, [this, l, column] { personChosen(l, column); });
        connect(pick, &QPushButton::clicked, this, [this, mode] { emit pickPersonRequested(mode); });
    };
    personRow(QStringLiteral("Verantw./ Besitzer"), QStringLiteral("VERANTW"), m_owner, m_ownerPick,
              QStringLiteral("einf2"));
    personRow(QStringLiteral("Fahrer"), QStringLiteral("FAHRER"), m_driver, m_driverPick, QStringLiteral("einf"));

    // Both pickers go through registerDatePicker, the same path the appointment page uses for its
    // own vehicle date pickers.
    for (const auto &[caption, column] : {std::pair{"Erstzulassung", "ERSTZUL"}, std::pair{"Kaufdatum", "KDATUM"}}) {
        auto *picker = new OptionalDateEdit(this);
        form->addRow(QString::fromUtf8(caption), picker);
        registerDatePicker(picker, QLatin1String(column));
    }
    addBound(form, QStringLiteral("Kauf-Tachostand"), QStringLiteral("TACHOSTART"), Bound::Integer);
    addBound(form, QStringLiteral("Kauf-Preis"), QStringLiteral("KPREIS"), Bound::Amount);

    auto *kind = new QVBoxLayout;
    m_private = new QRadioButton(QStringLiteral("Privat-Fahrzeug"), this);
    m_private->setObjectName(QStringLiteral("private"));
    m_company = new QRadioButton(QStringLiteral("Firmen-Fahrzeug"), this);
    m_company->setObjectName(QStringLiteral("company"));
    kind->addWidget(m_private);
    kind->addWidget(m_company);
    form->addRow(QString(), kind);
    connect(m_private, &QRadioButton::clicked, this, [this] { setPrivate(true); });
    connect(m_company, &QRadioButton::clicked, this, [this] { setPrivate(false); });
    columns->addWidget(data, 1);

    auto *right = new QVBoxLayout;
    auto *fuel = new QGroupBox(QStringLiteral("Kraftstoff"), this);
    auto *fuelForm = new QFormLayout(fuel);
    auto addList = [this](QFormLayout *f, const QString &caption, const QStringList &items, const QString &column) {
        auto *list = new QComboBox(this);
        list->setObjectName(column.toLower());
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(8);
        list->addItems(items);
        f->addRow(caption, list);
        // activated fires only on a user choice; the selected index itself is stored in the
        // column.
        connect(list, &QComboBox::activated, this, [this, column](int index) {
            if (!m_filling)
                setColumnAtOnce(column, index);
        });
        return list;
    };
    m_fuelType = addList(fuelForm, QStringLiteral("Art"), vehicles::kFuelTypes, QStringLiteral("KRSTART"));
    m_unit = addList(fuelForm, QStringLiteral("Maßeinheit"), vehicles::kUnits, QStringLiteral("KME"));
    addBound(fuelForm, QStringLiteral("Tankinhalt"), QStringLiteral("TINH"), Bound::Integer);
    right->addWidget(fuel);

    auto *misc = new QGroupBox(QStringLiteral("Verschiedenes"), this);
    auto *miscForm = new QFormLayout(misc);
    m_currency = addList(miscForm, QStringLiteral("Währung"), vehicles::kCurrencies, QStringLiteral("WAEHR"));
    addBound(miscForm, QStringLiteral("Aktueller Wert"), QStringLiteral("AKTPREIS"), Bound::Number);
    right->addWidget(misc);

    right->addWidget(new QLabel(QStringLiteral("Bemerkung"), this));
    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName(QStringLiteral("bemerk1"));
    m_remark->installEventFilter(this);
    right->addWidget(m_remark, 1);
    columns->addLayout(right, 1);

    EnterMovesFocus::install(this);
}

QLineEdit *MasterDataPage::addBound(QFormLayout *form, const QString &caption, const QString &column,
                                    Bound::Kind kind, int maxLength)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(column.toLower());
    edit->setMinimumWidth(60);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    // Non-text kinds are numbers and are right aligned; maxLength 0 leaves the default limit.
    if (kind != Bound::Text)
        edit->setAlignment(Qt::AlignRight);
    // The filter is what commits the field when it loses focus.
    edit->installEventFilter(this);
    form->addRow(caption, edit);
    m_bound.append({edit, column, kind});
    return edit;
}

QLineEdit *MasterDataPage::field(const QString &column) const
{
    // Columns match exactly as they were registered, for example "NUMMER"; an unknown column gives
    // nullptr.
    for (const Bound &b : m_bound)
        if (b.column == column)
            return b.edit;
    return nullptr;
}

void MasterDataPage::setPersonPickingAvailable(bool available)
{
    m_ownerPick->setEnabled(available);
    m_driverPick->setEnabled(available);
}

OptionalDateEdit *MasterDataPage::datePicker(const QString &column) const
{
    for (const auto &[picker, c] : m_dates)
        if (c == column)
            return picker;
    return nullptr;
}

void MasterDataPage::registerDatePicker(OptionalDateEdit *picker, const QString &column)
{
    picker->setObjectName(column.toLower());
    m_dates.append({picker, column});
    // An invalid date from the picker is stored as a null value, clearing the column.
    connect(picker, &OptionalDateEdit::optionalDateEdited, this, [this, column](const QDate &date) {
        if (!m_filling)
            setColumnAtOnce(column, date.isValid() ? QVariant(date) : QVariant());
    });
}

QString MasterDataPage::boundText(const Bound &b) const
{
    const QVariant v = m_store.qryStamm.value(b.column);
    switch (b.kind) {
    case Bound::Amount:
        // A null amount shows as a zero amount. trimmed() removes the padding of the fixed-width
        // amount format, so the text compares equal to what the user sees.
        return fmt::amount(v.isNull() ? 0.0 : v.toDouble()).trimmed();
    case Bound::Number:
        return v.isNull() ? QString() : fmt::general(v.toDouble());
    case Bound::Integer:
        return v.isNull() ? QString() : QString::number(v.toLongLong());
    case Bound::Text:
        break;
    }
    return v.toString();
}

void MasterDataPage::fillBoundFields()
{
    m_filling = true;
    for (const Bound &b : m_bound) {
        b.edit->setText(boundText(b));
        // Setting the text moves the cursor to the end, so it is moved back to show the start of
        // long texts; the modified flags tell the focus-out handling that the user has not yet
        // edited anything.
        b.edit->setCursorPosition(0);
        b.edit->setModified(false);
    }
    m_remark->setPlainText(m_store.qryStamm.value(QStringLiteral("BEMERK1")).toString());
    m_remark->document()->setModified(false);
    m_filling = false;
}

void MasterDataPage::fillSelectionLists()
{
    m_filling = true;
    auto set = [this](QComboBox *list, const QString &column) {
        const QVariant v = m_store.qryStamm.value(column);
        // The stored number is the item index, clamped into range; with three items a stored 7
        // selects index 2, a stored -5 selects nothing, and so does a null value.
        list->setCurrentIndex(v.isNull() ? -1 : qBound(-1, v.toInt(), list->count() - 1));
    };
    set(m_fuelType, QStringLiteral("KRSTART"));
    set(m_unit, QStringLiteral("KME"));
    set(m_currency, QStringLiteral("WAEHR"));
    m_filling = false;
}

void MasterDataPage::fillDatePickers()
{
    m_filling = true;
    for (const auto &[picker, column] : m_dates)
        picker->setOptionalDate(m_store.qryStamm.value(column).toDate());
    m_filling = false;
}

// No m_filling guard is needed here, because setChecked does not emit clicked, the only signal
// connected to setPrivate.
void MasterDataPage::fillPrivate()
{
    const bool isPrivate = fmt::isYes(m_store.qryStamm.value(QStringLiteral("PRIVAT")).toString());
    m_private->setChecked(isPrivate);
    m_company->setChecked(!isPrivate);
}

void MasterDataPage::fillPersonLookups()
{
    m_filling = true;
    const DataSet &pers = m_store.qryPers;
    for (QComboBox *lookup : {m_owner, m_driver}) {
        // Both combos are rebuilt from every persons row, with the ID as a decimal string for item
        // data, so findData can match the text stored in VERANTW or FAHRER.
        lookup->clear();
        for (int r = 0; r < pers.rowCount(); ++r) {
            const QString name = pers.value(r, QStringLiteral("VORNAME")).toString() + QLatin1Char(' ')
                                 + pers.value(r, QStringLiteral("NAME")).toString();
            lookup->addItem(name, QString::number(pers.value(r, QStringLiteral("ID")).toInt()));
        }
    }
    auto select = [this](QComboBox *lookup, const QString &column) {
        const QString id = m_store.qryStamm.value(column).toString();
        // Both an empty reference and "0", the value clearPerson writes, mean no person; an ID
        // without a matching person also leaves the combo empty, because findData returns -1.
        lookup->setCurrentIndex(id.isEmpty() || id == QLatin1String("0") ? -1 : lookup->findData(id));
    };
    select(m_owner, QStringLiteral("VERANTW"));
    select(m_driver, QStringLiteral("FAHRER"));
    m_filling = false;
}

bool MasterDataPage::commitField(const Bound &b)
{
    // Without a current row there is nothing to write to, so the edit is accepted silently.
    if (m_filling || m_store.qryStamm.currentRow() < 0)
        return true;
    const QString text = b.edit->text();
    QVariant value;
    if (b.kind == Bound::Text) {
        value = text;
    } else if (!text.trimmed().isEmpty()) {
        const auto number = fmt::parseNumber(text);
        const bool whole = b.kind == Bound::Integer;
        // A Whole field refuses a number with a fraction (a parsed 12.5) and one beyond the 32-bit
        // int range (3000000000), as well as text that does not parse.
        if (!number || (whole && (*number != qint64(*number) || qAbs(*number) > 2147483647.0))) {
            platform().showError(kInvalidNumber.arg(text));
            // The row is put into editing so it stays pending while the focus is sent back to the
            // refused field.
            if (!m_store.qryStamm.isEditing())
                m_store.qryStamm.edit();
            b.edit->setFocus();
            b.edit->selectAll();
            return false;
        }
        value = whole ? QVariant(int(*number)) : QVariant(*number);
    }
    // The column is written only when the text differs from what the current value displays as, so
    // leaving a field with its text unchanged puts nothing into editing.
    if (text != boundText(b))
        m_store.qryStamm.setValue(b.column, value);
    return true;
}

bool MasterDataPage::savePending()
{
    // The first refused field stops the save; the remark and the post are then skipped.
    for (const Bound &b : m_bound)
        if (b.edit->isModified() && !commitField(b))
            return false;
    if (m_remark->document()->isModified())
        m_store.qryStamm.setValue(QStringLiteral("BEMERK1"), m_remark->toPlainText());
    // Nothing pending means there is nothing to post, and the save counts as done.
    if (!m_store.qryStamm.isEditing())
        return true;
    try {
        m_store.qryStamm.post(); // runs the vehicle-change handling, which refreshes every page
    } catch (const DbError &e) {
        platform().showError(e.text());
        return false;
    }
    return true;
}

bool MasterDataPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && !m_filling) {
        for (const Bound &b : m_bound) {
            // Returning false lets the focus-out event reach the line edit as usual, whether or
            // not the commit succeeded.
            if (b.edit == watched && b.edit->isModified()) {
                if (commitField(b))
                    savePending();
                return false;
            }
        }
        if (watched == m_remark && m_remark->document()->isModified())
            savePending();
        else if (qobject_cast<QLineEdit *>(watched) && m_store.qryStamm.isEditing()
                 && std::none_of(m_bound.cbegin(), m_bound.cend(), [](const Bound &b) { return b.edit->isModified(); }))
            savePending(); // a change from a lookup is saved with the next field left
    }
    if (event->type() == QEvent::MouseButtonPress && (watched == m_owner || watched == m_driver)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            clearPerson(watched == m_owner ? QStringLiteral("VERANTW") : QStringLiteral("FAHRER"));
            // Consuming the right click keeps the combo from reacting to it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MasterDataPage::clearPerson(const QString &column)
{
    if (m_store.qryStamm.currentRow() < 0)
        return;
    if (!platform().askYesNo(QStringLiteral("Zuordnung löschen ?")))
        return;
    // The suspension lasts until the end of this method; the cleared reference is not posted here.
    VehicleChangeHandling::Suspension quiet(m_handling);
    m_store.qryStamm.setValue(column, QStringLiteral("0"));
    (column == QLatin1String("VERANTW") ? m_owner : m_driver)->setCurrentIndex(-1);
}

void MasterDataPage::personChosen(QComboBox *lookup, const QString &column)
{
    if (m_filling || m_store.qryStamm.currentRow() < 0)
        return;
    VehicleChangeHandling::Suspension quiet(m_handling);
    // The item data is the person's ID as text; the row is left in editing and saved when a line
    // edit next loses focus.
    m_store.qryStamm.setValue(column, lookup->currentData().toString());
}

void MasterDataPage::setColumnAtOnce(const QString &column, const QVariant &value)
{
    if (m_store.qryStamm.currentRow() < 0)
        return;
    try {
        VehicleChangeHandling::Suspension quiet(m_handling);
        // The post happens only when this call itself began the editing. A change already pending
        // from a text field is joined, and is posted later with that field.
        const bool putIntoEditing = !m_store.qryStamm.isEditing();
        m_store.qryStamm.setValue(column, value);
        if (putIntoEditing)
            m_store.qryStamm.post();
    } catch (const DbError &e) {
        platform().showError(e.text());
    }
}

void MasterDataPage::setPrivate(bool isPrivate)
{
    if (m_filling || m_store.qryStamm.currentRow() < 0)
        return;
    try {
        // Unlike setColumnAtOnce, no Suspension is held here, so the post runs with the
        // vehicle-change handling active.
        const bool putIntoEditing = !m_store.qryStamm.isEditing();
        m_store.qryStamm.setValue(QStringLiteral("PRIVAT"), fmt::yesNo(isPrivate));
        if (putIntoEditing)
            m_store.qryStamm.post();
    } catch (const DbError &e) {
        platform().showError(e.text());
    }
}
