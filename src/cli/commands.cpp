/*
 * Carries out each command of rovanta-cli against the program's database. run looks the command up
 * in a fixed table, checks its shape and required options, sets whether questions are answered
 * yes, and calls it with a Session. Each command checks its argument values before opening the
 * database, then finds the vehicle by number plate. From there it reuses the program's own
 * loading, summary, entry and report functions. Results go to stdout as tab-separated rows, one
 * per line, and every refusal ends the run by throwing Exit.
 */
#include "commands.h"

#include "cliplatform.h"

#include "app/appcontext.h"
#include "common/formats.h"
#include "costs/costentrystore.h"
#include "costs/costreport.h"
#include "costs/coststore.h"
#include "costs/fuelgenerator.h"
#include "costs/summary.h"
#include "data/datastore.h"
#include "data/schema.h"
#include "data/startup.h"
#include "data/vehicles.h"

#include <QFileInfo>
#include <functional>

namespace cli {

namespace {

// The store and context start empty and openDatabase fills them. args and platform are held by
// reference, so a Session must not outlive them.
struct Session {
    Session(const Args &a, CliPlatform &p) : args(a), platform(p) {}
    const Args &args;
    CliPlatform &platform;
    DataStore store;
    AppContext ctx;
};

// A table cell: the value as the window shows it, kept on one line so that every row of the
// output is one line and every field one column.
QString cell(const QString &text)
{
    QString out = text;
    // For example, "a\tb" comes out as "a b", so a tab inside a value cannot add a column.
    for (QChar &c : out)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return out;
}

void writeRow(const QStringList &cells)
{
    QStringList clean;
    clean.reserve(cells.size());
    for (const QString &c : cells)
        clean << cell(c);
    writeOut(clean.join(QLatin1Char('\t')));
}

bool isEmpty(const QVariant &v)
{
    // Both a missing value and a database NULL give an empty cell.
    return !v.isValid() || v.isNull();
}

QString dateCell(const QVariant &v)
{
    return isEmpty(v) ? QString() : fmt::shortDate(v.toDate());
}

QString wholeCell(const QVariant &v)
{
    return isEmpty(v) ? QString() : QString::number(v.toLongLong());
}

QString amountCell(const QVariant &v)
{
    return isEmpty(v) ? QString() : fmt::amount(v.toDouble());
}

// Opens the database the program opens at start, or the file of --db (through the server of
// --server), with the vehicle list and the tyre table ready.
void openDatabase(Session &s)
{
    const auto file = s.args.value(QStringLiteral("db"));
    const auto server = s.args.value(QStringLiteral("server"));
    // Without --db, the database the program itself opens at start is used, and --server on its
    // own is refused.
    if (!file) {
        if (server)
            badInput(QStringLiteral("--server: nur zusammen mit --db DATEI möglich."));
        startup::prepare({}, s.store, s.ctx);
        // The preparation has already told what went wrong.
        if (!s.ctx.preparedFully || !s.store.db.isOpen())
            throw Exit{DatabaseError, QString()};
        return;
    }

    fmt::installFixedFormats();
    if (file->isEmpty())
        badInput(QStringLiteral("--db: Dateiname fehlt."));
    s.ctx.server = server.value_or(QString());
    // "localhost" is treated as no server, so the path below is made absolute as for a local file.
    if (s.ctx.server == QLatin1String("localhost"))
        s.ctx.server.clear();
    // As at start, the file must exist as seen from this computer, also for a server.
    if (!QFileInfo(*file).isFile())
        badInput(QStringLiteral("--db: Die Datenbankdatei \"%1\" wurde nicht gefunden.").arg(*file));
    // With a server the path is passed on as typed; only a local path is made absolute.
    s.ctx.dbPath = s.ctx.server.isEmpty() ? QFileInfo(*file).absoluteFilePath() : *file;
    s.store.db.open(s.ctx.server, s.ctx.dbPath);
    s.store.qryStamm.open();
    // The tyre table is ensured as at start, and the context records that it is there.
    startup::ensureTyreTable(s.store.db);
    s.ctx.tyreTable = true;
}

// The vehicle with this number plate, made current in the vehicle list; its ID.
int findVehicle(Session &s, const QString &plate)
{
    DataSet &stamm = s.store.qryStamm;
    QList<int> rows;
    // Plates are compared exactly, so a plate that differs only in case or spacing is not found.
    for (int r = 0; r < stamm.rowCount(); ++r)
        if (stamm.value(r, QStringLiteral("NUMMER")).toString() == plate)
            rows << r;
    if (rows.isEmpty())
        badInput(QStringLiteral("NUMMER: Kein Fahrzeug mit dem Kennzeichen \"%1\" gefunden.").arg(plate));
    // Two vehicles with one plate stop the command, and the message names their IDs, e.g. "3, 7".
    if (rows.size() > 1) {
        QStringList ids;
        for (int r : rows)
            ids << stamm.value(r, QStringLiteral("ID")).toString();
        badInput(QStringLiteral("NUMMER: Das Kennzeichen \"%1\" ist nicht eindeutig (Fahrzeuge mit den IDs %2).")
                     .arg(plate, ids.join(QStringLiteral(", "))));
    }
    // Made current, so that currentId and the later steps work on this vehicle.
    stamm.setCurrentRow(rows.first());
    return stamm.currentId();
}

// The cost list as the main window holds it for the vehicle: page "Alle Kosten".
void loadCostList(Session &s, int vehicleId)
{
    // The cost query of page All for this vehicle, reopened so the list holds the vehicle's
    // entries.
    s.store.qryData.setSql(schema::costSelect(schema::CostPage::All, vehicleId));
    s.store.qryData.reopen();
}

costs::VehicleSummary summaryOf(Session &s, int vehicleId)
{
    return costs::computeSummary(costs::loadCostEntries(s.store.db, vehicleId),
                                 costs::loadVehicleFigures(s.store.db, vehicleId).tankCapacity);
}

// --- the commands ---------------------------------------------------------------------------

int cmdVehicles(Session &s)
{
    openDatabase(s);
    const DataSet &stamm = s.store.qryStamm;
    for (int r = 0; r < stamm.rowCount(); ++r)
        writeRow({stamm.value(r, QStringLiteral("ID")).toString(), stamm.value(r, QStringLiteral("NUMMER")).toString(),
                  stamm.value(r, QStringLiteral("BEZ")).toString()});
    return Done;
}

int cmdAddVehicle(Session &s)
{
    // Both texts are checked before the database is opened, so a bad argument never reaches it.
    // The plate may have at most 12 characters and the name at most 60.
    const QString nummer = textArg(QStringLiteral("NUMMER"), QStringLiteral("Kennzeichen"), s.args.positionals.at(0), 12);
    const QString bez = textArg(QStringLiteral("BEZ"), QStringLiteral("Bezeichnung"), s.args.positionals.at(1), 60);
    openDatabase(s);
    DataSet &stamm = s.store.qryStamm;
    bool taken = false;
    // A plate that is already taken does not stop the creation; it only brings the notice below.
    for (int r = 0; r < stamm.rowCount() && !taken; ++r)
        taken = stamm.value(r, QStringLiteral("NUMMER")).toString() == nummer;

    vehicles::beginNew(stamm, s.platform.today());
    stamm.setValue(QStringLiteral("NUMMER"), nummer);
    stamm.setValue(QStringLiteral("BEZ"), bez);
    vehicles::applyCreationDefaults(stamm);
    stamm.post();
    // The new ID goes to stdout and the notice to stderr, so a script that reads the ID is not
    // disturbed by the notice.
    writeOut(QString::number(stamm.currentId()));
    if (taken)
        writeErr(QStringLiteral("Hinweis: Das Kennzeichen \"%1\" gab es schon; Befehle mit diesem Kennzeichen "
                                "brechen ab, bis es eindeutig ist.")
                     .arg(nummer));
    return Done;
}

int cmdEntries(Session &s)
{
    openDatabase(s);
    const int id = findVehicle(s, s.args.positionals.at(0));
    loadCostList(s, id);
    const DataSet &list = s.store.qryData;
    // A header row comes first, then one row per entry in the order of the list.
    writeRow({QStringLiteral("Datum"), QStringLiteral("Tachostand"), QStringLiteral("Preis"), QStringLiteral("Menge"),
              QStringLiteral("voll"), QStringLiteral("gefahren"), QStringLiteral("Verbrauch"), QStringLiteral("Text")});
    for (int r = 0; r < list.rowCount(); ++r) {
        auto v = [&list, r](const char *column) { return list.value(r, QLatin1String(column)); };
        writeRow({dateCell(v("DATUM")), wholeCell(v("KMSTND")), amountCell(v("PREIS")), amountCell(v("LITER")),
                  v("VOLL").toString(), wholeCell(v("GEFKM")), amountCell(v("VERBRAUCH")), v("TEXT").toString()});
    }
    return Done;
}

int cmdAddFuel(Session &s)
{
    const Args &a = s.args;
    // The dereferences rely on run, which has already refused the command if a required option is
    // missing.
    const QDate date = dateArg(QStringLiteral("--date"), *a.value(QStringLiteral("date")));
    const int km = readingArg(QStringLiteral("--km"), QStringLiteral("Tachostand"), *a.value(QStringLiteral("km")));
    const double price = amountArg(QStringLiteral("--price"), QStringLiteral("Preis"), *a.value(QStringLiteral("price")));
    const double qty = amountArg(QStringLiteral("--qty"), QStringLiteral("Menge"), *a.value(QStringLiteral("qty")));
    const bool full = a.flags.contains(QStringLiteral("full"));
    // True when both flags or neither are given, so "--full --partial" and no flag at all are both
    // refused.
    if (full == a.flags.contains(QStringLiteral("partial")))
        badInput(QStringLiteral("--full/--partial: genau eines von beiden angeben (vollgetankt oder nicht)."));

    openDatabase(s);
    const int id = findVehicle(s, a.positionals.at(0));
    loadCostList(s, id);
    DataSet &list = s.store.qryData;
    const int tank = costs::loadVehicleFigures(s.store.db, id).tankCapacity;
    // Computed from the loaded list to get the current odometer text that the new entry starts
    // from.
    const costs::VehicleSummary summary = costs::computeSummary(costs::costEntriesOf(list), tank);

    costs::beginFuelEntry(list, id, s.platform.today(), summary.text(costs::SummaryItem::Odometer));
    list.setValue(QStringLiteral("DATUM"), date);
    list.setValue(QStringLiteral("KMSTND"), km);
    list.setValue(QStringLiteral("PREIS"), price);
    list.setValue(QStringLiteral("LITER"), qty);
    // The platform answers yes only with --yes. Otherwise the pending entry is dropped and the run
    // ends with NotConfirmed, with the question already written to stderr.
    if (const auto question = costs::fuelOdometerQuestion(list)) {
        if (!s.platform.askYesNo(*question)) {
            list.cancel();
            throw Exit{NotConfirmed, QString()};
        }
    }
    costs::saveFuelEntry(list, s.store.db, full);
    writeOut(QString::number(list.currentId()));
    return Done;
}

int cmdAddCost(Session &s)
{
    const Args &a = s.args;
    const QDate date = dateArg(QStringLiteral("--date"), *a.value(QStringLiteral("date")));
    const int km = readingArg(QStringLiteral("--km"), QStringLiteral("Tachostand"), *a.value(QStringLiteral("km")));
    const double price = amountArg(QStringLiteral("--price"), QStringLiteral("Preis"), *a.value(QStringLiteral("price")));
    const QString text = textArg(QStringLiteral("--text"), QStringLiteral("Text"), *a.value(QStringLiteral("text")), 255);

    openDatabase(s);
    const int id = findVehicle(s, a.positionals.at(0));
    loadCostList(s, id);
    DataSet &list = s.store.qryData;
    // A tank capacity of 0 is passed because only the odometer text is read from this summary.
    const costs::VehicleSummary summary = costs::computeSummary(costs::costEntriesOf(list), 0);

    costs::beginOtherCost(list, id, s.platform.today(), summary.text(costs::SummaryItem::Odometer));
    list.setValue(QStringLiteral("DATUM"), date);
    list.setValue(QStringLiteral("KMSTND"), km);
    list.setValue(QStringLiteral("PREIS"), price);
    list.setValue(QStringLiteral("TEXT"), text);
    list.post();
    writeOut(QString::number(list.currentId()));
    return Done;
}

int cmdSummary(Session &s)
{
    openDatabase(s);
    const int id = findVehicle(s, s.args.positionals.at(0));
    const costs::VehicleSummary summary = summaryOf(s, id);
    for (const costs::SummaryFigure &f : summary.figures)
        writeRow({f.label, f.text, f.hint});
    return Done;
}

int cmdReport(Session &s)
{
    const Args &a = s.args;
    // 70 unless --speed gives a whole number from 20 to 120.
    int speed = 70;
    if (const auto text = a.value(QStringLiteral("speed")))
        speed = intRangeArg(QStringLiteral("--speed"), *text, 20, 120);
    std::optional<double> value;
    if (const auto text = a.value(QStringLiteral("value"))) {
        value = numberArg(QStringLiteral("--value"), *text);
        if (*value < 0)
            badInput(QStringLiteral("--value: Der Fahrzeugwert darf nicht negativ sein."));
    }

    openDatabase(s);
    const int id = findVehicle(s, a.positionals.at(0));
    const costs::VehicleFigures vehicle = costs::loadVehicleFigures(s.store.db, id);
    costs::ReportInput in;
    in.entries = costs::loadCostEntries(s.store.db, id);
    in.purchasePrice = vehicle.purchasePrice;
    // When --value is given, it replaces the vehicle's stored current value, but only in this
    // report's input.
    in.currentValue = value.value_or(vehicle.currentValue);
    in.speed = speed;
    in.currency = vehicle.currency;
    in.unit = vehicle.unit;
    in.averageText = costs::computeSummary(in.entries, vehicle.tankCapacity).text(costs::SummaryItem::Average);
    in.caption = vehicles::caption(vehicle.nummer, vehicle.bez);
    in.today = s.platform.today();
    const costs::CostReport report = costs::buildCostReport(in);

    for (const QStringList &row : report.yearTable)
        writeRow(row);
    // One empty line separates the year table from the report text.
    writeOut(QString());
    QStringList lines = costs::reportPrintLines(report);
    // Dropping a leading empty line keeps exactly one blank line between the two parts.
    if (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst(); // the empty line above is that paragraph
    for (const QString &line : lines)
        writeOut(line);
    return Done;
}

int cmdGenerate(Session &s)
{
    const Args &a = s.args;
    const int reading = odometerArg(QStringLiteral("--km"), *a.value(QStringLiteral("km")));

    openDatabase(s);
    const int id = findVehicle(s, a.positionals.at(0));
    loadCostList(s, id);
    DataSet &list = s.store.qryData;
    const QVector<costs::CostEntry> entries = costs::costEntriesOf(list);
    const costs::VehicleSummary summary =
        costs::computeSummary(entries, costs::loadVehicleFigures(s.store.db, id).tankCapacity);
    const costs::GeneratorBasis basis = costs::generatorBasis(entries);
    const QString average = summary.text(costs::SummaryItem::Average);
    const QString perKm = summary.text(costs::SummaryItem::FuelCostPerKm);

    // Without a basis no reading can help; otherwise the reading is what is wrong.
    if (const auto none = costs::estimateFuel(basis, average, perKm, std::nullopt); !none.reason.isEmpty())
        badInput(QStringLiteral("NUMMER \"%1\": ").arg(a.positionals.at(0)) + none.reason);
    // This second estimate, made with the reading, only runs once the basis has passed the check
    // above, so its refusal is put on --km.
    const costs::FuelEstimate estimate = costs::estimateFuel(basis, average, perKm, reading);
    if (!estimate.ok)
        badInput(QStringLiteral("--km: ") + estimate.reason);

    writeRow({QStringLiteral("Strecke seit dem letzten Volltanken"), estimate.distanceText() + QStringLiteral(" KM")});
    writeRow({QStringLiteral("Errechnete Tankmenge"), estimate.quantityText() + QStringLiteral(" L")});
    writeRow({QStringLiteral("Errechneter Preis"), estimate.priceText() + QStringLiteral(" €")});
    if (!a.flags.contains(QStringLiteral("yes")))
        return Done; // a preview; inserting needs the user's word

    // run has set assumeYes from --yes, so the platform answers Yes here; any other answer still
    // ends with NotConfirmed.
    if (s.platform.askYesNoCancel(QStringLiteral("Wollen Sie den errechneten Eintrag einfügen?")) != Platform::Answer::Yes)
        throw Exit{NotConfirmed, QString()};
    // The new row is appended to the loaded cost list and filled from the estimate, the given
    // reading and today's date from the platform.
    list.append();
    costs::fillEntry(list, costs::generatedEntry(estimate, reading, s.platform.today(), id));
    list.post();
    return Done;
}

// options are the ones checkShape accepts besides --db and --server, required are the value
// options run insists on, and positionals name the arguments in messages.
struct Command {
    const char *name;
    QStringList positionals;
    QStringList options;
    QStringList required;
    std::function<int(Session &)> run;
};

const QList<Command> &commands()
{
    // Built once, on first use.
    static const QList<Command> list = {
        {"vehicles", {}, {}, {}, cmdVehicles},
        {"add-vehicle", {"NUMMER", "BEZ"}, {}, {}, cmdAddVehicle},
        {"entries", {"NUMMER"}, {}, {}, cmdEntries},
        {"add-fuel", {"NUMMER"}, {"date", "km", "price", "qty", "full", "partial", "yes"},
         {"date", "km", "price", "qty"}, cmdAddFuel},
        {"add-cost", {"NUMMER"}, {"date", "km", "price", "text"}, {"date", "km", "price", "text"}, cmdAddCost},
        {"summary", {"NUMMER"}, {}, {}, cmdSummary},
        {"report", {"NUMMER"}, {"speed", "value"}, {}, cmdReport},
        {"generate", {"NUMMER"}, {"km", "yes"}, {"km"}, cmdGenerate},
    };
    return list;
}

} // namespace

int run(const Args &args, CliPlatform &platform)
{
    // The usage text follows the message after a blank line.
    if (args.command.isEmpty())
        badInput(QStringLiteral("BEFEHL: fehlt.\n\n") + usage());
    const Command *command = nullptr;
    for (const Command &c : commands())
        if (args.command == QLatin1String(c.name))
            command = &c;
    if (!command)
        badInput(QStringLiteral("BEFEHL: \"%1\" ist kein Befehl.\n\n").arg(args.command) + usage());

    checkShape(args, command->positionals, command->options);
    // Only values are looked at, so each required entry must be a value option, not a flag.
    for (const QString &option : command->required)
        if (!args.values.contains(option))
            badInput(QStringLiteral("--%1: fehlt.").arg(option));
    // Set before the command runs, so every question of the command gets the same answer.
    platform.setAssumeYes(args.flags.contains(QStringLiteral("yes")));

    Session session(args, platform);
    return command->run(session);
}

} // namespace cli
