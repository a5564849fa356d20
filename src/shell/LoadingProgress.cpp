/*
 * Forwards the loading reports to the one listener set last, held as a plain pointer and not
 * owned; while no listener is set, each report is dropped.
 */
#include "shell/LoadingProgress.h"

namespace bc {
namespace {

LoadingProgressListener* g_ptrListener = nullptr;

} // namespace

void SetLoadingProgressListener(LoadingProgressListener* listener)
{
    g_ptrListener = listener;
}

void TurnOnLoadingProgress()
{
    if (g_ptrListener)
        g_ptrListener->TurnOnProgressBar();
}

void LoadingProgressTick()
{
    if (g_ptrListener)
        g_ptrListener->RegisterTick();
}

void TurnOffLoadingProgress()
{
    if (g_ptrListener)
        g_ptrListener->TurnOffProgressBar();
}

} // namespace bc
