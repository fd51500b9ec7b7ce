/*
 * Page that shows the current vehicle's cost report as HTML and saves it as RTF. buildReport loads
 * the vehicle figures and cost entries for the id from the callback, adds the slider's speed, the
 * current value field and the average text, and keeps the result in m_report for saveReport. It
 * runs when the page is shown, after slider releases and slider actions, and after the current
 * value is committed. The current value field writes AKTPREIS to qryStamm on focus-out, with
 * vehicle change handling suspended.
 */
#include "reportpage.h"

#include "app/vehiclechange.h"
#include "common/formats.h"
#include "costs/coststore.h"
#include "data/datastore.h"
#include "data/vehicles.h"
#include "platform/platform.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QSlider>
#include <QTextEdit>
#include <QVBoxLayout>

// vehicleId is asked on each build; averageText may be an empty function, which buildReport
// checks.
ReportPage::ReportPage(DataStore &store, VehicleChangeHandling &handling, std::function<QString()> averageText,
                       std::function<int()> vehicleId, QWidget *parent)
    : QWidget(parent), m_store(store), m_handling(handling), m_averageText(std::move(averageText)),
      m_vehicleId(std::move(vehicleId))
{
    setObjectName(QStringLiteral("ReportPage"));
    auto *layout = new QVBoxLayout(this);

    auto *buttons = new QHBoxLayout;
    m_save = new QPushButton(QStringLiteral("Speichern"), this);
    m_save->setObjectName(QStringLiteral("saveReport"));
    m_save->setToolTip(QStringLiteral("Report speichern"));
    m_print = new QPushButton(QStringLiteral("Drucken"), this);
    m_print->setObjectName(QStringLiteral("printReport"));
    m_print->setToolTip(QStringLiteral("Report drucken"));
    m_print->setEnabled(false); // until printing exists
    buttons->addWidget(m_save);
    buttons->addWidget(m_print);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, &ReportPage::saveReport);

    m_area = new QTextEdit(this);
    m_area->setObjectName(QStringLiteral("reportArea"));
    m_area->setReadOnly(true);
    m_area->setLineWrapMode(QTextEdit::NoWrap);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_area, 1);

    auto *foot = new QHBoxLayout;
    foot->addWidget(new QLabel(QStringLiteral("Durchschn. Geschw."), this));
    m_speed = new QSlider(Qt::Horizontal, this);
    m_speed->setObjectName(QStringLiteral("speed"));
    // 20 to 120 km/h, starting at 70 to match the label's initial text.
    m_speed->setRange(20, 120);
    m_speed->setValue(70);
    m_speed->setPageStep(10);
    m_speed->setTickPosition(QSlider::TicksBelow);
    m_speed->setTickInterval(10);
    m_speed->setMinimumWidth(160);
    auto *speedText = new QLabel(QStringLiteral("70 km/h"), this);
    speedText->setMinimumWidth(60);
    // The label follows every value change, including while dragging. The report is rebuilt only
    // on release or on a non-drag action.
    connect(m_speed, &QSlider::valueChanged, speedText,
            [speedText](int v) { speedText->setText(QStringLiteral("%1 km/h").arg(v)); });
    connect(m_speed, &QSlider::sliderReleased, this, &ReportPage::buildReport);
    // Keys and clicks on the groove move the slider without a release of the handle.
    connect(m_speed, &QSlider::actionTriggered, this, [this](int action) {
        // Dragging is left to sliderReleased. The build is queued because actionTriggered is
        // emitted before the new value is applied, so a direct call would still see the old speed.
        if (action != QAbstractSlider::SliderMove)
            QMetaObject::invokeMethod(this, &ReportPage::buildReport, Qt::QueuedConnection);
    });
    foot->addWidget(m_speed);
    foot->addWidget(speedText);
    foot->addSpacing(20);
    foot->addWidget(new QLabel(QStringLiteral("Aktueller Fahrzeugwert"), this));
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("currentValue"));
    // Digits only, without separators or decimals, so the text always parses as a whole number or
    // is empty.
    m_value->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_value));
    m_value->setAlignment(Qt::AlignRight);
    m_value->setMaximumWidth(120);
    // The filter commits the value whenever the field loses focus.
    m_value->installEventFilter(this);
    foot->addWidget(m_value);
    foot->addStretch();
    layout->addLayout(foot);
}

void ReportPage::showCurrentValue()
{
    const QVariant v = m_store.qryStamm.value(QStringLiteral("AKTPREIS"));
    m_value->setText(v.isNull() ? QString() : fmt::general(v.toDouble()));
    // Marks the loaded text as unmodified, so it counts as the stored value.
    m_value->setModified(false);
}

void ReportPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    buildReport();
}

bool ReportPage::eventFilter(QObject *watched, QEvent *event)
{
    // Runs on every focus-out; commitCurrentValue writes only when the number differs from the
    // stored one.
    if (watched == m_value && event->type() == QEvent::FocusOut)
        commitCurrentValue();
    return QWidget::eventFilter(watched, event);
}

void ReportPage::commitCurrentValue()
{
    const QString text = m_value->text().trimmed();
    // An empty field or no vehicle row saves nothing, and the stored AKTPREIS stays as it is.
    if (text.isEmpty() || m_store.qryStamm.currentRow() < 0)
        return;
    const auto number = fmt::parseNumber(text);
    if (!number) {
        platform().showError(QStringLiteral("\"%1\" ist kein gültiger Fahrzeugwert.").arg(text));
        return;
    }
    try {
        // The value belongs to the vehicle record; saving it must not reload every page.
        VehicleChangeHandling::Suspension quiet(m_handling);
        const QVariant stored = m_store.qryStamm.value(QStringLiteral("AKTPREIS"));
        // Example: stored 15000 and entered "15000" post nothing. A null stored value is always
        // written.
        if (stored.isNull() || stored.toDouble() != *number) {
            m_store.qryStamm.setValue(QStringLiteral("AKTPREIS"), *number);
            m_store.qryStamm.post();
        }
    } catch (const DbError &e) {
        // The pending change is cancelled so qryStamm does not stay in edit state after the failed
        // post.
        if (m_store.qryStamm.isEditing())
            m_store.qryStamm.cancel();
        platform().showError(e.text());
        return;
    }
    m_value->setModified(false);
    // The report is rebuilt with the committed value only when the store step succeeded.
    buildReport();
}

void ReportPage::buildReport()
{
    const int id = m_vehicleId();
    // Without a vehicle id or record, the kept report is reset and the area is cleared.
    if (id <= 0 || m_store.qryStamm.currentRow() < 0) {
        m_report = {};
        m_area->clear();
        return;
    }
    try {
        const costs::VehicleFigures vehicle = costs::loadVehicleFigures(m_store.db, id);
        // An empty field is set to "0", so the field shows the value the report uses.
        if (m_value->text().trimmed().isEmpty())
            m_value->setText(QStringLiteral("0"));
        costs::ReportInput input;
        input.entries = costs::loadCostEntries(m_store.db, id);
        input.purchasePrice = vehicle.purchasePrice;
        // Text that does not parse counts as 0.
        input.currentValue = fmt::parseNumber(m_value->text()).value_or(0.0);
        input.speed = m_speed->value();
        input.currency = vehicle.currency;
        input.unit = vehicle.unit;
        input.averageText = m_averageText ? m_averageText() : QString();
        input.caption = vehicles::caption(vehicle.nummer, vehicle.bez);
        input.today = platform().today();
        m_report = costs::buildCostReport(input);
    } catch (const DbError &e) {
        // On a database error the previous report and its display are kept.
        platform().showError(e.text());
        return;
    }
    m_area->setHtml(costs::reportToHtml(m_report));
    // Moving the cursor to the start scrolls the view back to the top after each rebuild.
    m_area->moveCursor(QTextCursor::Start);
}

void ReportPage::saveReport()
{
    if (m_store.qryStamm.currentRow() < 0)
        return;
    const QString nummer = m_store.qryStamm.value(QStringLiteral("NUMMER")).toString();
    // The suggested name is "Report-" plus the vehicle's NUMMER plus ".rtf".
    QString path = platform().saveFileName(QStringLiteral("Report speichern unter..."), QStringLiteral("RTF-Datei|*.rtf"),
                                           QStringLiteral("Report-") + nummer + QStringLiteral(".rtf"));
    if (path.isEmpty())
        return;
    // The suffix is added only when there is none, so "report.txt" stays as chosen.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".rtf");
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file
    // unchanged.
    QSaveFile file(path);
    const QByteArray rtf = costs::reportToRtf(m_report);
    // A failed open, a short write or a failed commit all give one message with the path and the
    // file's error text.
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size() || !file.commit())
        platform().showError(QStringLiteral("Der Report kann nicht gespeichert werden:\n%1\n%2").arg(path, file.errorString()));
}
