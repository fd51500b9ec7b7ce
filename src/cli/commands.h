#pragma once
// The commands of rovanta-cli. Each does what one window of the program does, on the same
// database and with the same rules, and writes its result as UTF-8 text to stdout.

#include "cliargs.h"

class CliPlatform;

namespace cli {

// Runs the command named in `args`; returns the exit status. Throws Exit for bad input or an
// unconfirmed question and DbError for a database error.
int run(const Args &args, CliPlatform &platform);

} // namespace cli
