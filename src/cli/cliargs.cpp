/*
 * Turns the argument list into an Args value and checks each kind of value. Every refusal is
 * reported by throwing Exit with status BadInput through badInput. parseArgs only splits by form,
 * using the value, flag and global option lists. checkShape then matches what was given against
 * one command's positional names and option list. The value checks each take the text of one
 * argument, return it converted and put the argument's name, such as "--km", in front of their
 * message.
 */
#include "cliargs.h"

#include "costs/costinput.h"

#include "common/formats.h"

#include <climits>

namespace cli {

namespace {

// Options that take a value, given either inline after "=" or as the next argument.
const QStringList kValueOptions = {QStringLiteral("db"),    QStringLiteral("server"), QStringLiteral("date"),
                                   QStringLiteral("km"),    QStringLiteral("price"),  QStringLiteral("qty"),
                                   QStringLiteral("text"),  QStringLiteral("speed"),  QStringLiteral("value")};
const QStringList kFlagOptions = {QStringLiteral("full"), QStringLiteral("partial"), QStringLiteral("yes")};
// Accepted by checkShape for every command, whatever the command's own option list says.
const QStringList kGlobalOptions = {QStringLiteral("db"), QStringLiteral("server")};

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

void badInput(const QString &message)
{
    throw Exit{BadInput, message};
}

std::optional<QString> Args::value(const QString &option) const
{
    const auto it = values.constFind(option);
    if (it == values.constEnd())
        return std::nullopt;
    return *it;
}

Args parseArgs(const QStringList &arguments)
{
    Args args;
    QStringList positionals;
    bool optionsEnded = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        // A lone "-" and every argument after "--" are positionals, even when they start with "-".
        if (optionsEnded || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            positionals << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // Help is tested before the general "--name" handling, where "--help" would be refused as
        // an unknown option.
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            args.help = true;
            continue;
        }
        // Single-dash options other than "-h" and a lone "-" are refused, e.g. "-x".
        if (!arg.startsWith(QLatin1String("--")))
            badInput(QStringLiteral("%1: unbekannte Option.").arg(arg));
        QString name = arg.mid(2);
        std::optional<QString> inlineValue;
        // Only the first "=" splits, so "--text=a=b" gives the value "a=b", and "--km=" gives an
        // empty value.
        if (const int eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
            inlineValue = name.mid(eq + 1);
            name.truncate(eq);
        }
        const QString shown = QStringLiteral("--") + name;
        // A repeat is refused whether the earlier one was a value or a flag, e.g. "--km 1 --km=2".
        if (args.has(name))
            badInput(QStringLiteral("%1: mehrfach angegeben.").arg(shown));
        if (kValueOptions.contains(name)) {
            if (inlineValue) {
                args.values.insert(name, *inlineValue);
            } else if (i + 1 < arguments.size()) {
                args.values.insert(name, arguments.at(++i));
            } else {
                badInput(QStringLiteral("%1: Wert fehlt.").arg(shown));
            }
        } else if (kFlagOptions.contains(name)) {
            if (inlineValue)
                badInput(QStringLiteral("%1: erwartet keinen Wert.").arg(shown));
            args.flags.insert(name);
        } else {
            badInput(QStringLiteral("%1: unbekannte Option.").arg(shown));
        }
    }
    // The first positional is the command wherever it stood among the options; the rest keep their
    // order. For example, "--db x vehicles" gives the command "vehicles", because "x" was taken as
    // the value of --db.
    if (!positionals.isEmpty())
        args.command = positionals.takeFirst();
    args.positionals = positionals;
    return args;
}

void checkShape(const Args &args, const QStringList &positionalNames, const QStringList &options)
{
    // Sorted so that when several foreign options are given, the message always names the
    // alphabetically first one, whatever the hash order.
    QStringList given = args.values.keys() + args.flags.values();
    given.sort();
    for (const QString &name : given)
        if (!options.contains(name) && !kGlobalOptions.contains(name))
            badInput(QStringLiteral("--%1: gilt nicht für den Befehl \"%2\".").arg(name, args.command));
    // Names the first missing positional: with the names NUMMER and BEZ and one positional given,
    // the message is about BEZ.
    if (args.positionals.size() < positionalNames.size())
        badInput(QStringLiteral("%1: fehlt.").arg(positionalNames.at(args.positionals.size())));
    // Quotes the first surplus positional.
    if (args.positionals.size() > positionalNames.size())
        badInput(QStringLiteral("%1: überzähliges Argument.").arg(quoted(args.positionals.at(positionalNames.size()))));
}

QDate dateArg(const QString &argument, const QString &text)
{
    const QDate date = fmt::parseDate(text);
    if (!date.isValid())
        badInput(QStringLiteral("%1: %2 ist kein gültiges Datum (TT.MM.JJJJ).").arg(argument, quoted(text)));
    return date;
}

int odometerArg(const QString &argument, const QString &text)
{
    const auto km = fmt::parseInteger(text);
    // Accepts 0 to INT_MAX, so the int conversion below cannot overflow.
    if (!km || *km < 0 || *km > INT_MAX)
        badInput(QStringLiteral("%1: %2 ist kein gültiger Tachostand (ganze Zahl in km, ab 0).")
                     .arg(argument, quoted(text)));
    return int(*km);
}

double numberArg(const QString &argument, const QString &text)
{
    const auto number = fmt::parseNumber(text);
    if (!number)
        badInput(QStringLiteral("%1: %2 ist keine gültige Zahl.").arg(argument, quoted(text)));
    return *number;
}

namespace {

// The entry dialogs take a decimal comma; on the command line a decimal point stands for it too.
QString withDecimalComma(const QString &text)
{
    // For example, "12.5" becomes "12,5". A text that already has a comma, such as "1.234,5", is
    // passed on unchanged.
    return text.contains(QLatin1Char(',')) ? text : QString(text).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

int readingArg(const QString &argument, const QString &caption, const QString &text)
{
    // The caption and the refusal message come from the dialogs' own reading, so only the argument
    // name is put in front.
    const costs::ReadInt read = costs::readOdometer(text, caption);
    if (!read.value)
        badInput(argument + QStringLiteral(": ") + read.message);
    return *read.value;
}

double amountArg(const QString &argument, const QString &caption, const QString &text)
{
    const costs::ReadDouble read = costs::readAmount(withDecimalComma(text), caption);
    if (!read.value)
        badInput(argument + QStringLiteral(": ") + read.message);
    return *read.value;
}

int intRangeArg(const QString &argument, const QString &text, int low, int high)
{
    const auto number = fmt::parseInteger(text);
    // Both bounds are inclusive, so with 20 and 120 both "20" and "120" pass.
    if (!number || *number < low || *number > high)
        badInput(QStringLiteral("%1: %2 ist keine ganze Zahl von %3 bis %4.")
                     .arg(argument, quoted(text))
                     .arg(low)
                     .arg(high));
    return int(*number);
}

QString textArg(const QString &argument, const QString &caption, const QString &text, int maxLength)
{
    if (text.isEmpty())
        badInput(QStringLiteral("%1: Das Feld \"%2\" muss ausgefüllt sein!").arg(argument, caption));
    // Any control character counts, tabs and line breaks among them, and a single one refuses the
    // text.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            badInput(QStringLiteral("%1: Das Feld \"%2\" darf keine Tabulatoren oder Zeilenumbrüche enthalten.")
                         .arg(argument, caption));
    // Counts code points rather than UTF-16 units, so a character outside the Basic Multilingual
    // Plane counts as one toward maxLength.
    const qsizetype length = text.toUcs4().size();
    if (length > maxLength)
        badInput(QStringLiteral("%1: Das Feld \"%2\" darf höchstens %3 Zeichen lang sein (angegeben: %4).")
                     .arg(argument, caption)
                     .arg(maxLength)
                     .arg(length));
    return text;
}

QString usage()
{
    return QStringLiteral(
        "Aufruf: rovanta-cli [--db DATEI [--server HOST]] BEFEHL ...\n"
        "\n"
        "Befehle:\n"
        "  vehicles                          Fahrzeugliste: ID, Kennzeichen, Bezeichnung\n"
        "  add-vehicle NUMMER BEZ            neues Fahrzeug anlegen; gibt die neue ID aus\n"
        "  entries NUMMER                    alle Kosten des Fahrzeugs\n"
        "  add-fuel NUMMER --date D --km N --price P --qty Q (--full | --partial) [--yes]\n"
        "                                    Tankeingabe speichern, Verbrauch neu berechnen\n"
        "  add-cost NUMMER --date D --km N --price P --text T\n"
        "                                    sonstige Kosten speichern\n"
        "  summary NUMMER                    die neun Kennzahlen des Fahrzeugs\n"
        "  report NUMMER [--speed V] [--value X]\n"
        "                                    Kosten pro Jahr und Bericht\n"
        "  generate NUMMER --km R [--yes]    Tankdaten schätzen; mit --yes einfügen\n"
        "\n"
        "Zahlen mit Dezimalkomma oder -punkt, Datum als TT.MM.JJJJ.\n"
        "Exit-Status: 0 erledigt, 1 Datenbankfehler, 2 falscher Aufruf oder ungültige Eingabe,\n"
        "3 eine Rückfrage wurde nicht bestätigt (--yes fehlt).");
}

} // namespace cli
