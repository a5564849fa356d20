#pragma once

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <string>

namespace bc::platform {

// The GTK functions the open-file dialog calls. GTK is opened the first time
// the dialog is asked for rather than when the program starts: with what it
// brings in it is some forty libraries, and the windows before the game,
// which never need it, show without waiting for them.
struct GtkFunctions {
#define BC_GTK_FUNCTION(name) decltype(&::name) name = nullptr;
#include "platform/windows/GtkFunctions.inc"
#undef BC_GTK_FUNCTION
};

// The functions, loaded once; null when the library or a function is missing
// (error then says which).
const GtkFunctions* Gtk(std::string& error);

} // namespace bc::platform
