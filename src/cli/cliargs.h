#pragma once
// The command line of rovanta-cli: a command, its positional arguments and its options
// ("--km 12000" or "--km=12000", flags such as "--full"), and the checks of each value. Every
// error names the argument it is about and ends the run with exit status 2.

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace cli {

enum ExitStatus { Done = 0, DatabaseError = 1, BadInput = 2, NotConfirmed = 3 };

// Ends a command. An empty message means it was already written to stderr.
struct Exit {
    int status;
    QString message;
};

[[noreturn]] void badInput(const QString &message);

struct Args {
    QString command;
    QStringList positionals;
    QHash<QString, QString> values; // option name without "--" -> value
    QSet<QString> flags;
    bool help = false;

    bool has(const QString &option) const { return values.contains(option) || flags.contains(option); }
    std::optional<QString> value(const QString &option) const;
};

// Splits the arguments (without the program name). Throws Exit for an unknown option, a missing
// value or an option given twice.
Args parseArgs(const QStringList &arguments);

// Checks that the command accepts exactly the options given and the number of positionals.
// `positionalNames` are the names the messages use ("NUMMER", "BEZ").
void checkShape(const Args &args, const QStringList &positionalNames, const QStringList &options);

// Value checks; each names `argument` in its message.
QDate dateArg(const QString &argument, const QString &text);
int odometerArg(const QString &argument, const QString &text);
double numberArg(const QString &argument, const QString &text);
// "Tachostand", "Preis" and "Menge" of a cost entry, refused exactly as the entry dialogs refuse
// them (the message names the field as the dialog does); a decimal point stands for the comma.
int readingArg(const QString &argument, const QString &caption, const QString &text);
double amountArg(const QString &argument, const QString &caption, const QString &text);
int intRangeArg(const QString &argument, const QString &text, int low, int high);
// A one-line text of the program's fields: not empty (`caption` is the field's caption), at most
// `maxLength` characters, no tabs or line breaks.
QString textArg(const QString &argument, const QString &caption, const QString &text, int maxLength);

QString usage();

} // namespace cli
