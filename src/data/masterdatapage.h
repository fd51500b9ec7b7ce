#pragma once
// The page "Fahrzeugdaten": the master data of the current vehicle. Text and number fields save
// when the focus leaves them; selection lists, date pickers and radio buttons save at once.

#include <QWidget>

class DataStore;
class OptionalDateEdit;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class VehicleChangeHandling;

class MasterDataPage : public QWidget
{
    Q_OBJECT
public:
    MasterDataPage(DataStore &store, VehicleChangeHandling &handling, QWidget *parent = nullptr);

    // Steps of the vehicle-change handling: selection lists, date pickers, private/company.
    void fillSelectionLists();
    void fillDatePickers();
    void fillPrivate();
    // The bound fields follow the current vehicle row.
    void fillBoundFields();
    void fillPersonLookups();

    // Saves a pending change of the vehicle (as leaving a field does); false when refused.
    bool savePending();

    QLineEdit *nummerField() const { return m_nummer; }
    QLineEdit *fgstnrField() const { return m_fgstnr; }
    QLineEdit *field(const QString &column) const;
    QComboBox *fuelTypeList() const { return m_fuelType; }
    QComboBox *unitList() const { return m_unit; }
    QComboBox *currencyList() const { return m_currency; }
    QComboBox *driverLookup() const { return m_driver; }
    QComboBox *ownerLookup() const { return m_owner; }
    QRadioButton *privateButton() const { return m_private; }
    QRadioButton *companyButton() const { return m_company; }
    OptionalDateEdit *datePicker(const QString &column) const;
    QPlainTextEdit *remarkField() const { return m_remark; }
    QPushButton *driverPickButton() const { return m_driverPick; }
    QPushButton *ownerPickButton() const { return m_ownerPick; }

    // The pick buttons beside the person lookups work once a persons dialog listens.
    void setPersonPickingAvailable(bool available);

    // The three date pickers of the appointment page are vehicle columns too.
    void registerDatePicker(OptionalDateEdit *picker, const QString &column);
    // Asks "Zuordnung löschen ?" and clears the person reference on Yes.
    void clearPerson(const QString &column);

signals:
    void pickPersonRequested(const QString &mode); // "einf" driver, "einf2" responsible person

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Bound {
        QLineEdit *edit;
        QString column;
        enum Kind { Text, Integer, Amount, Number } kind;
    };
    QLineEdit *addBound(class QFormLayout *form, const QString &caption, const QString &column, Bound::Kind kind,
                        int maxLength = 0);
    bool commitField(const Bound &b);
    void setColumnAtOnce(const QString &column, const QVariant &value);
    void setPrivate(bool isPrivate);
    void personChosen(QComboBox *lookup, const QString &column);
    QString boundText(const Bound &b) const;

    DataStore &m_store;
    VehicleChangeHandling &m_handling;
    QList<Bound> m_bound;
    QList<QPair<OptionalDateEdit *, QString>> m_dates;
    QLineEdit *m_nummer = nullptr;
    QLineEdit *m_fgstnr = nullptr;
    QComboBox *m_owner;
    QComboBox *m_driver;
    QPushButton *m_ownerPick;
    QPushButton *m_driverPick;
    QRadioButton *m_private;
    QRadioButton *m_company;
    QComboBox *m_fuelType;
    QComboBox *m_unit;
    QComboBox *m_currency;
    QPlainTextEdit *m_remark;
    bool m_filling = false;
};
