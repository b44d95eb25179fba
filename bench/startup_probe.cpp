// Measures, from outside, how long a program takes from its start to its
// first window being mapped and painted in the X server:
//   startup_probe PROGRAM  -> prints milliseconds
// Painted means the window's pixels are no longer all alike.
#include <xcb/xcb.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// Reads a 200×60 block from the window's top-left corner. It reports the window painted once any
// byte differs from the byte at the same place in the first four-byte pixel. A failed read counts
// as not painted, so the caller simply polls again.
bool IsPainted(xcb_connection_t* connection, xcb_window_t window) {
    const auto cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, 200, 60, ~0U);
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(connection, cookie, nullptr), &std::free);
    if (!image) {
        return false;
    }
    const std::uint8_t* data = xcb_get_image_data(image.get());
    const int length = xcb_get_image_data_length(image.get());
    // Starting at 4 skips the first pixel, which is the reference: byte 9 is compared with
    // data[1], byte 14 with data[2].
    for (int i = 4; i < length; ++i) {
        if (data[i] != data[i % 4]) {  // NOLINT
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Asking for substructure notifications on the root before the fork makes sure the child's
    // top-level map event cannot arrive unseen.
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    // The clock starts before fork, so process creation is part of the measured time.
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl(argv[1], argv[1], nullptr);  // NOLINT
        // _exit rather than exit, so the child runs none of the parent's exit handlers and flushes
        // none of its buffers when the program cannot be started.
        _exit(127);
    }
    xcb_window_t mapped = XCB_NONE;
    while (mapped == XCB_NONE) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_wait_for_event(connection),
                                                                               &std::free);
        if (!event) {
            return 1;
        }
        // The top bit of response_type marks events sent with SendEvent; masking it lets those map
        // events count as well.
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event.get());  // NOLINT
            xcb_get_geometry_reply_t* geometry =
                xcb_get_geometry_reply(connection, xcb_get_geometry(connection, map->window), nullptr);
            // Mapped windows 100 pixels wide or narrower are passed over and the wait goes on.
            if (geometry != nullptr && geometry->width > 100) {
                mapped = map->window;
            }
            std::free(geometry);  // NOLINT
        }
    }
    // Polls every half millisecond until the window's corner shows more than one colour.
    while (!IsPainted(connection, mapped)) {
        usleep(500);
    }
    const auto elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("%.1f\n", elapsed);  // NOLINT
    // The child is stopped and reaped only after the time is printed, so its shutdown is not
    // measured.
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(connection);
    return 0;
}
