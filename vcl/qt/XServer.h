// What the X11 pick asks of the X server: the pointer, the keys, the grabs
// and the pixels, each with one request, on the X screen of a given root.
#pragma once

#include "private/LoupePick.h"
#include "private/PickRules.h"

#include <QPoint>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace vcl::x11 {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Reply<T> Take(T* reply)
{
    return Reply<T>(reply, &std::free);
}

// The X11 pick exists only on the xcb platform, which always has a connection.
xcb_connection_t* Connection();

// The pixels of the X screen whose root is root around p (in the root's
// pixels); BeyondScreen off the screen, and everywhere when it cannot be read.
void ReadAround(xcb_connection_t* c, xcb_window_t root, QPoint p, TLoupeCells& cells);

// Where the pointer is, in the root's device pixels.
QPoint PointerOn(xcb_connection_t* c, xcb_window_t root);

// Whether the key is down now, as the X server sees it: a repeat's release
// leaves it down.
bool KeyDown(xcb_connection_t* c, quint32 keycode);

// Asks the X server for the pointer and the keyboard, on behalf of window;
// nothing when both are ours, else which another program holds. Nothing is
// left grabbed when one is refused.
std::optional<THeldInput> Grab(xcb_connection_t* c, xcb_window_t window);
void Ungrab(xcb_connection_t* c, bool pointer, bool keyboard);

} // namespace vcl::x11
