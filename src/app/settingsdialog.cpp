/*
 * Builds the "Einstellungen" dialog, fills its controls from the AppContext's in-memory values
 * each time it is shown, and on closing writes them to the settings file and copies them back into
 * the context. Control runs showEvent to fillFromMemory, then done to storeAndApply before the
 * base done. Because accept, reject and Escape all end in done, every way of closing stores the
 * values.
 */
#include "settingsdialog.h"

#include "app/appcontext.h"
#include "app/settings.h"
#include "app/topleiste.h"
#include "common/widgetsui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

SettingsDialog::SettingsDialog(AppContext &ctx, QWidget *parent)
    : QDialog(parent, Qt::Tool), m_ctx(ctx)
{
    setObjectName(QStringLiteral("SettingsDialog"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    m_strip = new HeaderStrip(this);
    layout->addWidget(m_strip);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(14, 8, 14, 0);
    layout->addLayout(body);

    m_sound = new QCheckBox(QStringLiteral("Sound bei Programmstart"), this);
    m_sound->setObjectName(QStringLiteral("sound"));
    m_symbols = new QCheckBox(QStringLiteral("Terminsymbole anzeigen"), this);
    m_symbols->setObjectName(QStringLiteral("symbols"));
    body->addWidget(m_sound);
    body->addWidget(m_symbols);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(20, 4, 0, 0);
    // Each row is a spin box for 0 to 200 days with a 16-pixel symbol beside it. The stretch on
    // column 2 keeps both at the left.
    auto makeField = [this, grid](int row, int state, const char *name) {
        auto *field = new QSpinBox(this);
        field->setObjectName(QLatin1String(name));
        field->setRange(0, 200);
        field->setAlignment(Qt::AlignRight);
        field->setFixedWidth(70);
        auto *symbol = new QLabel(this);
        symbol->setPixmap(dueDateIcon(state, 16).pixmap(16, 16));
        grid->addWidget(field, row, 0);
        grid->addWidget(symbol, row, 1);
        return field;
    };
    m_green = makeField(0, 2, "green");
    m_yellow = makeField(1, 1, "yellow");
    m_red = makeField(2, 0, "red");
    grid->setColumnStretch(2, 1);
    body->addLayout(grid);
    auto *note = new QLabel(QStringLiteral("(Anzeige in x Tagen vor dem Termin)"), this);
    note->setContentsMargins(20, 0, 0, 6);
    body->addWidget(note);

    m_window = new QCheckBox(QStringLiteral("Fensterposition bei Programmende speichern\nund beim Start wiederherstellen"), this);
    m_window->setObjectName(QStringLiteral("window"));
    body->addWidget(m_window);
    body->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("close"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    buttons->setContentsMargins(14, 8, 14, 0);
    layout->addLayout(buttons);

    setMinimumWidth(340);
}

void SettingsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The controls are refilled after the base show on every opening, so they reflect any context
    // changes made since the last time.
    fillFromMemory();
}

void SettingsDialog::fillFromMemory()
{
    Topleiste(m_strip, QStringLiteral("Einstellungen"));
    m_sound->setChecked(m_ctx.sound);
    m_window->setChecked(m_ctx.saveWindow);
    m_symbols->setChecked(m_ctx.remVisible);
    m_green->setValue(m_ctx.remGreen);
    m_yellow->setValue(m_ctx.remYellow);
    m_red->setValue(m_ctx.remRed);
}

void SettingsDialog::done(int result)
{
    // Storing sits in done rather than on the close button, so a reject or Escape also saves.
    storeAndApply();
    QDialog::done(result);
}

void SettingsDialog::storeAndApply()
{
    const SettingsFile ini(m_ctx.settingsPath());
    // write creates a missing file, so without this check a missing settings file would be
    // recreated holding only these keys. In that case the context is left unchanged.
    if (!ini.exists())
        return;
    // Each failed write ends the sequence. write has already shown its error, so the user sees one
    // message, and the later keys and context fields keep their old values.
    if (!ini.write(settings::kProgramm, QStringLiteral("Version"), QStringLiteral("611")))
        return;
    if (!ini.write(settings::kProgramm, QStringLiteral("sound"), m_sound->isChecked() ? "ja" : "nein"))
        return;
    const bool symbols = m_symbols->isChecked();
    if (!ini.write(settings::kTermin, QStringLiteral("rem"), symbols ? "ja" : "nein"))
        return;
    // The context and the signal change only after "rem" is in the file, so the symbol columns
    // follow what was stored.
    m_ctx.remVisible = symbols;
    emit symbolsVisibilityChanged(symbols);
    // The spin boxes' text is written, for example "5". The context takes the numbers only when
    // all three writes succeed.
    if (!ini.write(settings::kTermin, settings::kRemGreen.key, m_green->text())
        || !ini.write(settings::kTermin, settings::kRemYellow.key, m_yellow->text())
        || !ini.write(settings::kTermin, settings::kRemRed.key, m_red->text()))
        return;
    m_ctx.remGreen = m_green->value();
    m_ctx.remYellow = m_yellow->value();
    m_ctx.remRed = m_red->value();
    const bool keep = m_window->isChecked();
    if (!ini.write(settings::kFenster, QStringLiteral("speichern"), keep ? "ja" : "nein"))
        return;
    m_ctx.saveWindow = keep;
}
