#include "platform/windows/OpenFileDialog.h"

#include "platform/windows/GtkLibrary.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <deque>

namespace bc::platform {
namespace {

bool g_bHeadless = false;
std::deque<std::optional<std::string>> g_answers;

// "*.jpg" as "*.[jJ][pP][gG]": GTK 3 matches patterns with letter case.
std::string AnyCasePattern(const std::string& pattern)
{
    std::string result;
    for (char c : pattern) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalpha(u)) {
            result += '[';
            result += static_cast<char>(std::tolower(u));
            result += static_cast<char>(std::toupper(u));
            result += ']';
        } else {
            result += c;
        }
    }
    return result;
}

// GTK lives beside SDL in the one process; it is loaded and set up the first
// time a dialog is asked for, so a run that never opens one never loads it.
// GTK would set the process's locale from the environment: the game's readers
// and SDL's window captions would then change with the desktop's language (a
// caption set afterwards goes to X in the locale's encoding, which some tools
// and window managers cannot read), so the program keeps its own. Null when
// GTK cannot be loaded or cannot reach the display (said on standard error).
const GtkFunctions* GtkReady()
{
    static const GtkFunctions* const ready = []() -> const GtkFunctions* {
        std::string error;
        const GtkFunctions* gtk = Gtk(error);
        if (!gtk) {
            std::fprintf(stderr, "[dialogs] the open-file dialog cannot be shown: %s\n", error.c_str());
            return nullptr;
        }
        gtk->gtk_disable_setlocale();
        if (gtk->gtk_init_check(nullptr, nullptr) == FALSE) {
            std::fprintf(stderr, "[dialogs] the open-file dialog cannot be shown: GTK cannot reach the display\n");
            return nullptr;
        }
        return gtk;
    }();
    return ready;
}

// Lets the dialog's windows go away, and with them any pointer grab of the
// chooser's pop-ups: GTK runs no loop of its own once the dialog returns, so
// a grab left behind would keep every click from the program's own windows.
void ReleaseGtk(const GtkFunctions& gtk)
{
    for (int round = 0; round < 20; ++round) {
        while (gtk.gtk_events_pending())
            gtk.gtk_main_iteration_do(FALSE);
        gtk.g_usleep(5000);
    }
    if (GdkDisplay* display = gtk.gdk_display_get_default()) {
        if (GdkSeat* seat = gtk.gdk_display_get_default_seat(display))
            gtk.gdk_seat_ungrab(seat);
#ifdef GDK_WINDOWING_X11
        if (gtk.g_type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(display), gtk.gdk_x11_display_get_type())) {
            Display* x = gtk.gdk_x11_display_get_xdisplay(display);
            gtk.XUngrabPointer(x, CurrentTime);
            gtk.XUngrabKeyboard(x, CurrentTime);
            gtk.XFlush(x);
        }
#endif
        gtk.gdk_display_flush(display);
    }
}

} // namespace

void SetOpenFileHeadless(bool headless)
{
    g_bHeadless = headless;
}

void QueueOpenFileAnswer(std::optional<std::string> path)
{
    g_answers.push_back(std::move(path));
}

void ClearOpenFileAnswers()
{
    g_answers.clear();
}

std::optional<std::string> ChooseFileToOpen(const OpenFileRequest& request)
{
    if (g_bHeadless) {
        if (g_answers.empty()) {
            std::fprintf(stderr, "[dialogs] open-file dialog \"%s\": no answer given; cancelled\n", request.title.c_str());
            return std::nullopt;
        }
        std::optional<std::string> answer = std::move(g_answers.front());
        g_answers.pop_front();
        return answer;
    }
    // The button that asked for the dialog is still down: let the program's
    // windows see it come up first, or the dialog's grab would keep the
    // release from them and they would take every later click for a drag.
    for (int wait = 0; wait < 200 && SDL_WasInit(SDL_INIT_VIDEO); ++wait) {
        SDL_PumpEvents();
        if (SDL_GetMouseState(nullptr, nullptr) == 0)
            break;
        SDL_Delay(10);
    }
    const GtkFunctions* gtk = GtkReady();
    if (!gtk)
        return std::nullopt;
    GtkFileChooserNative* chooser = gtk->gtk_file_chooser_native_new(
        request.title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, "_Open", "_Cancel");
    // The chooser is the object itself under each of its interfaces.
    GtkFileChooser* files = reinterpret_cast<GtkFileChooser*>(chooser);
    GtkNativeDialog* dialog = reinterpret_cast<GtkNativeDialog*>(chooser);
    gtk->gtk_file_chooser_set_local_only(files, TRUE);
    gtk->gtk_file_chooser_set_select_multiple(files, FALSE);
    bool first = true;
    for (const OpenFileFilter& wanted : request.filters) {
        GtkFileFilter* filter = gtk->gtk_file_filter_new();
        gtk->gtk_file_filter_set_name(filter, wanted.name.c_str());
        std::size_t start = 0;
        while (start <= wanted.patterns.size()) {
            std::size_t end = wanted.patterns.find(';', start);
            if (end == std::string::npos)
                end = wanted.patterns.size();
            if (end > start)
                gtk->gtk_file_filter_add_pattern(filter, AnyCasePattern(wanted.patterns.substr(start, end - start)).c_str());
            start = end + 1;
        }
        // The chooser takes the filter's floating reference.
        gtk->gtk_file_chooser_add_filter(files, filter);
        if (first)
            gtk->gtk_file_chooser_set_filter(files, filter);
        first = false;
    }
    std::optional<std::string> chosen;
    if (gtk->gtk_native_dialog_run(dialog) == GTK_RESPONSE_ACCEPT) {
        if (gchar* name = gtk->gtk_file_chooser_get_filename(files)) {
            chosen = name;
            gtk->g_free(name);
        }
    }
    gtk->gtk_native_dialog_destroy(dialog);
    gtk->g_object_unref(chooser);
    ReleaseGtk(*gtk);
    return chosen;
}

} // namespace bc::platform
