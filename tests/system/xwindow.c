/* xwindow: find a top-level window by its exact title and report or close it.
 *
 *   xwindow size NAME [SECONDS]   wait until the window is mapped, print WIDTHxHEIGHT
 *   xwindow close NAME            ask it to close with WM_DELETE_WINDOW, as a window
 *                                 manager's close button does (destroying it from outside
 *                                 would pull the window away under the program)
 *   xwindow gone NAME [SECONDS]   wait until no such window is left
 *
 * Exit status 0 on success, 1 when the window was not found in time, 2 on bad usage or
 * no display.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int TitleIs(Display* display, Window w, const char* name) {
  int match = 0;
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = NULL;
  if (XGetWindowProperty(display, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
          Success &&
      data) {
    match = strcmp((const char*)data, name) == 0;
    XFree(data);
    if (match) return 1;
  }
  char* title = NULL;
  if (XFetchName(display, w, &title) && title) {
    match = strcmp(title, name) == 0;
    XFree(title);
  }
  return match;
}

/* Depth-first through the tree, so it works with and without a window manager's frames. */
static Window Find(Display* display, Window parent, const char* name) {
  Window root, up, *children = NULL;
  unsigned int n = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &n)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < n && !found; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes)) continue;
    if (attributes.map_state == IsViewable && TitleIs(display, children[i], name)) found = children[i];
    else found = Find(display, children[i], name);
  }
  if (children) XFree(children);
  return found;
}

static int IgnoreErrors(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  return 0; /* windows may vanish while the tree is walked */
}

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static Window WaitFor(Display* display, const char* name, double seconds) {
  double end = Now() + seconds;
  do {
    Window w = Find(display, DefaultRootWindow(display), name);
    if (w) return w;
    usleep(50 * 1000);
  } while (Now() < end);
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: xwindow size|close|gone NAME [SECONDS]\n");
    return 2;
  }
  const char* command = argv[1];
  const char* name = argv[2];
  double seconds = argc > 3 ? atof(argv[3]) : 10.0;
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "xwindow: no display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  int status = 1;
  if (strcmp(command, "size") == 0) {
    Window w = WaitFor(display, name, seconds);
    XWindowAttributes attributes;
    if (w && XGetWindowAttributes(display, w, &attributes)) {
      printf("%dx%d\n", attributes.width, attributes.height);
      status = 0;
    }
  } else if (strcmp(command, "close") == 0) {
    Window w = WaitFor(display, name, 0);
    if (w) {
      XEvent event;
      memset(&event, 0, sizeof event);
      event.xclient.type = ClientMessage;
      event.xclient.window = w;
      event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
      event.xclient.format = 32;
      event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
      event.xclient.data.l[1] = CurrentTime;
      XSendEvent(display, w, False, NoEventMask, &event);
      XSync(display, False);
      status = 0;
    }
  } else if (strcmp(command, "gone") == 0) {
    double end = Now() + seconds;
    do {
      if (!Find(display, DefaultRootWindow(display), name)) {
        status = 0;
        break;
      }
      usleep(50 * 1000);
    } while (Now() < end);
  } else {
    fprintf(stderr, "xwindow: unknown command %s\n", command);
    status = 2;
  }
  XCloseDisplay(display);
  return status;
}
