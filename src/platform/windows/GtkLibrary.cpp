#include "platform/windows/GtkLibrary.h"

#include "platform/runtime/SharedLibrary.h"

namespace bc::platform {
namespace {

bool Load(GtkFunctions& functions, std::string& error)
{
    // GTK 3 depends on GDK, GLib, GObject and Xlib: its lookups reach them all.
    void* gtk = OpenSharedLibrary("libgtk-3.so.0", error);
    if (!gtk)
        return false;
    bool ok = true;
#define BC_GTK_FUNCTION(name) ok = ok && FindFunction(gtk, #name, functions.name, error);
#include "platform/windows/GtkFunctions.inc"
#undef BC_GTK_FUNCTION
    return ok;
}

} // namespace

const GtkFunctions* Gtk(std::string& error)
{
    return LoadedOnce<GtkFunctions>(Load, error);
}

} // namespace bc::platform
