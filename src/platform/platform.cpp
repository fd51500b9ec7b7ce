#include "platform.h"

#include "scriptedplatform.h"

namespace {
Platform *g_platform = nullptr;
}

Platform &Platform::instance()
{
    // Code that runs without an installed platform (a tool, a rule test) gets a silent one that
    // answers every question with No.
    if (!g_platform) {
        static ScriptedPlatform fallback;
        return fallback;
    }
    return *g_platform;
}

void Platform::install(Platform *platform)
{
    g_platform = platform;
}
