#pragma once
// SIGTERM, SIGINT and SIGHUP end the program the quick way: `onSignal` runs in the event loop
// (the window saves its placement there) and the process ends at once. The embedded database
// engine takes these signals over when it attaches and does not end the process by itself, and
// detaching from it after such a signal can hang; every statement is already committed, so
// nothing is lost by leaving without the detach.

#include <functional>

class QObject;

void endOnTerminationSignals(QObject *context, std::function<void()> onSignal);
