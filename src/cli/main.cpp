// rovanta-cli: the program's rules on its database, without a window.

#include "cliargs.h"
#include "cliplatform.h"
#include "commands.h"

#include "data/database.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Rovanta"));
    CliPlatform platform;
    Platform::install(&platform);

    QStringList arguments = QCoreApplication::arguments();
    // Drops the program path, so parseArgs sees only the user's arguments.
    arguments.removeFirst();
    // Stays Done when only the usage text is printed.
    int status = cli::Done;
    try {
        const cli::Args args = cli::parseArgs(arguments);
        if (args.help) {
            writeOut(cli::usage());
        } else {
            status = cli::run(args, platform);
        }
    } catch (const cli::Exit &e) {
        // An Exit with an empty message only sets the exit status.
        if (!e.message.isEmpty())
            writeErr(e.message);
        status = e.status;
    } catch (const DbError &e) {
        writeErr(e.text());
        status = cli::DatabaseError;
    }
    // Uninstalled before the local platform object is destroyed at the end of main.
    Platform::install(nullptr);
    return status;
}
