/* xwindow: find a top-level window by its exact title and report or close it.
 *
 *   xwindow size NAME [SECONDS]   wait until the window is mapped, print WIDTHxHEIGHT
 *   xwindow close NAME            ask it to close with WM_DELETE_WINDOW, as a window
 *                                 manager's close button does (destroying it from outside
 *                                 would pull the window away under the program)
 *   xwindow gone NAME [SECONDS]   wait until no such window is left
 *   xwindow page NAME PAGES       print the number of the text page the window shows, 0 for
 *                                 none: PAGES has a page a line, its number and then for each
 *                                 line of text the box LEFT TOP RIGHT BOTTOM its glyphs fill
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

/* A pixel of light text: the pages are white letters on a dark board. */
static int Light(unsigned long pixel) {
  return ((pixel >> 16) & 0xFF) >= 170 && ((pixel >> 8) & 0xFF) >= 170 && (pixel & 0xFF) >= 170;
}

enum { kMaxBoxes = 64, kSlack = 2, kSearch = 12 };

/* True when the light pixels of the band TOP..BOTTOM near LEFT..RIGHT span that box; the
 * image starts at (X0, Y0) of the window. */
static int LineShows(XImage* image, int x0, int y0, const int box[4]) {
  int minX = -1, maxX = -1;
  for (int y = box[1] - y0; y < box[3] - y0; ++y) {
    if (y < 0 || y >= image->height) return 0;
    for (int x = box[0] - kSearch - x0; x <= box[2] + kSearch - x0; ++x) {
      if (x < 0 || x >= image->width || !Light(XGetPixel(image, x, y))) continue;
      if (minX < 0 || x < minX) minX = x;
      if (x > maxX) maxX = x;
    }
  }
  return minX >= 0 && abs(minX + x0 - box[0]) <= kSlack && abs(maxX + 1 + x0 - box[2]) <= kSlack;
}

typedef struct {
  int number, count;
  int boxes[kMaxBoxes][4];
} Page;

/* The page whose every line shows; of two, the one with more lines. Only the part of the
 * window the pages cover is read. */
static int ShownPage(Display* display, Window w, const char* pagesFile) {
  FILE* file = fopen(pagesFile, "r");
  if (!file) return -1;
  static Page pages[256];
  int n = 0;
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  char line[4096];
  while (n < 256 && fgets(line, sizeof line, file)) {
    char* end = NULL;
    Page* page = &pages[n];
    page->number = (int)strtol(line, &end, 10);
    if (end == line) continue;
    page->count = 0;
    int v = 0;
    for (char* at = end;; at = end) {
      long value = strtol(at, &end, 10);
      if (end == at || page->count == kMaxBoxes) break;
      page->boxes[page->count][v] = (int)value;
      if (++v == 4) v = 0, ++page->count;
    }
    for (int i = 0; i < page->count; ++i) {
      const int* box = page->boxes[i];
      if (box[0] < left) left = box[0];
      if (box[1] < top) top = box[1];
      if (box[2] > right) right = box[2];
      if (box[3] > bottom) bottom = box[3];
    }
    ++n;
  }
  fclose(file);
  if (right < 0) return 0;
  left -= kSearch, right += kSearch;
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, w, &attributes)) return -1;
  if (right >= attributes.width) right = attributes.width - 1;
  if (bottom >= attributes.height) bottom = attributes.height - 1;
  if (right < left || bottom < top) return 0;
  XImage* image = XGetImage(display, w, left, top, (unsigned)(right - left + 1), (unsigned)(bottom - top + 1),
                            AllPlanes, ZPixmap);
  if (!image) return -1;
  int shown = 0, shownLines = 0;
  for (int p = 0; p < n; ++p) {
    int all = pages[p].count > 0;
    for (int i = 0; i < pages[p].count && all; ++i) all = LineShows(image, left, top, pages[p].boxes[i]);
    if (all && pages[p].count > shownLines) shown = pages[p].number, shownLines = pages[p].count;
  }
  XDestroyImage(image);
  return shown;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: xwindow size|close|gone NAME [SECONDS] | page NAME PAGES\n");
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
  } else if (strcmp(command, "page") == 0 && argc > 3) {
    Window w = WaitFor(display, name, 0);
    int page = w ? ShownPage(display, w, argv[3]) : -1;
    if (page >= 0) {
      printf("%d\n", page);
      status = 0;
    }
  } else {
    fprintf(stderr, "xwindow: unknown command %s\n", command);
    status = 2;
  }
  XCloseDisplay(display);
  return status;
}
