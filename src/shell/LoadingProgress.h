#pragma once

// The loading progress window as the start-up and the registry loaders see
// it: they report each step of the loading here, and the window that shows it
// (the launch's progress window) listens. With no listener, as when the game
// starts at once without the launch windows, the reports go nowhere.
namespace bc {

class LoadingProgressListener {
public:
    virtual void TurnOnProgressBar() = 0;
    virtual void RegisterTick() = 0;
    virtual void TurnOffProgressBar() = 0;

protected:
    ~LoadingProgressListener() = default;
};

// Not owned; null stops the reports.
void SetLoadingProgressListener(LoadingProgressListener* listener);

// Shows the progress window.
void TurnOnLoadingProgress();
// One step of the loading done.
void LoadingProgressTick();
// Closes the progress window.
void TurnOffLoadingProgress();

} // namespace bc
