/*
 * Asks for the number plate and description of a new vehicle and inserts it through the vehicle
 * query. run() clears the fields and calls suspend to keep the vehicle-change handling quiet. It
 * then starts the new row with vehicles::beginNew and shows the dialog modally. On acceptance it
 * writes NUMMER and BEZ, applies the creation defaults, calls resume and posts; the failure paths
 * cancel the new row, call resume and show the error.
 */
#include "newvehicledialog.h"

#include "app/topleiste.h"
#include "data/dataset.h"
#include "data/vehicles.h"
#include "platform/platform.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NewVehicleDialog::NewVehicleDialog(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("NewVehicleDialog"));
    setWindowTitle(QStringLiteral("Neues Fahrzeug einrichten"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    m_strip = new HeaderStrip(this);
    layout->addWidget(m_strip);

    auto *form = new QFormLayout;
    form->setContentsMargins(14, 10, 14, 4);
    m_nummer = new QLineEdit(this);
    m_nummer->setObjectName(QStringLiteral("nummer"));
    m_nummer->setMaxLength(12);
    m_bez = new QLineEdit(this);
    m_bez->setObjectName(QStringLiteral("bez"));
    m_bez->setMaxLength(60);
    form->addRow(QStringLiteral("Kennzeichen"), m_nummer);
    form->addRow(QStringLiteral("Bezeichnung"), m_bez);
    layout->addLayout(form);

    auto *note = new QLabel(QStringLiteral("Ergänzen Sie die weiteren Fahrzeugdaten bitte in\nder Ansicht <Fahrzeugdaten>"), this);
    note->setAlignment(Qt::AlignCenter);
    note->setTextFormat(Qt::PlainText);
    layout->addWidget(note);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(14, 6, 14, 0);
    buttons->addStretch();
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Abbruch"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // OK follows both fields on every keystroke.
    connect(m_nummer, &QLineEdit::textChanged, this, &NewVehicleDialog::updateOk);
    connect(m_bez, &QLineEdit::textChanged, this, &NewVehicleDialog::updateOk);
    setMinimumWidth(360);
}

void NewVehicleDialog::updateOk()
{
    // Both fields must be non-empty; text made only of spaces still counts as filled.
    m_ok->setEnabled(!m_nummer->text().isEmpty() && !m_bez->text().isEmpty());
}

bool NewVehicleDialog::run(DataSet &stamm, const std::function<void()> &suspend, const std::function<void()> &resume)
{
    Topleiste(m_strip, QStringLiteral("Neues Fahrzeug einrichten"));
    m_nummer->clear();
    m_bez->clear();
    // The cleared fields would not always emit textChanged, so the button state is set directly.
    updateOk();
    m_nummer->setFocus();

    // The handling stays quiet from here until the new row is either cancelled or about to be
    // posted.
    suspend();
    try {
        vehicles::beginNew(stamm, platform().today());
    } catch (const DbError &e) {
        resume();
        platform().showError(e.text());
        return false;
    }
    const bool ok = exec() == QDialog::Accepted;
    if (!ok) {
        // Cancelling drops the appended row before the handling is resumed.
        stamm.cancel();
        resume();
        return false;
    }
    try {
        stamm.setValue(QStringLiteral("NUMMER"), m_nummer->text());
        stamm.setValue(QStringLiteral("BEZ"), m_bez->text());
        vehicles::applyCreationDefaults(stamm);
        // resume comes before post, so the handling reacts to the inserted vehicle once it is
        // stored.
        resume();
        stamm.post();
    } catch (const DbError &e) {
        // A row still in editing is cancelled, so the query is not left in insert state after an
        // error.
        if (stamm.isEditing())
            stamm.cancel();
        resume();
        platform().showError(e.text());
        return false;
    }
    return true;
}
