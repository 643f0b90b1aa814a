// Every pointer move reaches a painted window: the toolkit's motion hints are turned off on its windows and on the
// pointer grab of a window holding the capture.
#include <gtk/gtk.h>

#include "ui/wx_windows.h"

namespace {

void DropHint(GdkWindow* window)
{
    if (window)
        gdk_window_set_events(window, (GdkEventMask)(gdk_window_get_events(window) & ~GDK_POINTER_MOTION_HINT_MASK));
}

void DropHints(GtkWidget* widget, gpointer owner)
{
    DropHint(gtk_widget_get_window(widget));
    DropHint(static_cast<wxWindow*>(owner)->GTKGetDrawingWindow());
}

}  // namespace

// With hints, the moves made while a handler runs are dropped until the toolkit asks for more: a drag that a
// slow program catches up with late would lose its last moves and stop short of where the button was let go.
void KeepEveryMotion(wxWindow* window)
{
    GtkWidget* widget = window->GetConnectWidget();
    if (!widget)
        return;
    if (gtk_widget_get_realized(widget))
        DropHints(widget, window);
    else
        g_signal_connect_after(widget, "realize", G_CALLBACK(&DropHints), window);
}

// The toolkit's capture grabs the pointer with hints of its own; the grab is taken again with the window's own
// events, which have none.
void KeepEveryMotionWhileCaptured(wxWindow* window)
{
    GdkWindow* grabbed = window->GTKGetDrawingWindow();
    if (!grabbed && window->GetConnectWidget())
        grabbed = gtk_widget_get_window(window->GetConnectWidget());
    if (!grabbed || !gdk_window_is_viewable(grabbed))
        return;
    gdk_seat_grab(gdk_display_get_default_seat(gdk_window_get_display(grabbed)), grabbed,
                  GDK_SEAT_CAPABILITY_ALL_POINTING, FALSE, nullptr, nullptr, nullptr, nullptr);
}
