/* A pointer for a headless compositor, which has no input device: creates a
 * virtual pointer and moves and clicks it as told on standard input, one
 * command a line, answering "ok" once the compositor has taken it:
 *   move X Y       absolute position in the layout (of the given size)
 *   move X Y W H   the same on a grid of W x H over the layout (finer steps)
 *   press BUTTON   Linux button code (272 left, 273 right)
 *   release BUTTON
 *   key KEY        press and release of a Linux key code (1 Escape, 103 Up);
 *                  KWin only, elsewhere "unknown"
 * It takes what the compositor offers: the wlroots virtual pointer (sway) or
 * KWin's fake input, which KWin grants only to a program whose installed
 * desktop entry asks for it (see wayland-session.sh).
 * Usage: krapik_pointer WIDTH HEIGHT */
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"
#ifdef KRAPIK_FAKE_INPUT
#include "fake-input-client-protocol.h"
#endif

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

static struct wl_seat *seat;
static struct zwlr_virtual_pointer_manager_v1 *manager;
#ifdef KRAPIK_FAKE_INPUT
static struct org_kde_kwin_fake_input *fake;
static uint32_t fake_version;
#endif

static void global(void *data, struct wl_registry *registry, uint32_t name, const char *interface,
                   uint32_t version)
{
    (void)data;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
#ifdef KRAPIK_FAKE_INPUT
    else if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0) {
        // Absolute motion came with version 3, keys with 4.
        fake_version = version < 4 ? version : 4;
        fake = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, fake_version);
    }
#endif
}

static void global_remove(void *data, struct wl_registry *registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

static uint32_t now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint32_t)(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

/* One command on the wlroots virtual pointer; 0 when not understood. */
static int wlr_command(struct zwlr_virtual_pointer_v1 *pointer, const char *line, uint32_t width,
                       uint32_t height)
{
    unsigned a = 0, b = 0, w = 0, h = 0;
    const int moved = sscanf(line, "move %u %u %u %u", &a, &b, &w, &h);
    if (moved == 4)
        zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), a, b, w, h);
    else if (moved == 2)
        zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), a, b, width, height);
    else if (sscanf(line, "press %u", &a) == 1)
        zwlr_virtual_pointer_v1_button(pointer, now_ms(), a, WL_POINTER_BUTTON_STATE_PRESSED);
    else if (sscanf(line, "release %u", &a) == 1)
        zwlr_virtual_pointer_v1_button(pointer, now_ms(), a, WL_POINTER_BUTTON_STATE_RELEASED);
    else
        return 0;
    zwlr_virtual_pointer_v1_frame(pointer);
    return 1;
}

#ifdef KRAPIK_FAKE_INPUT
/* One command on KWin's fake input, whose positions are in the layout's
 * logical coordinates; 0 when not understood. */
static int fake_command(const char *line, uint32_t width, uint32_t height)
{
    unsigned a = 0, b = 0, w = 0, h = 0;
    const int moved = sscanf(line, "move %u %u %u %u", &a, &b, &w, &h);
    if (moved == 4 && w > 0 && h > 0)
        org_kde_kwin_fake_input_pointer_motion_absolute(
                fake, wl_fixed_from_double((double)a * width / w),
                wl_fixed_from_double((double)b * height / h));
    else if (moved == 2)
        org_kde_kwin_fake_input_pointer_motion_absolute(fake, wl_fixed_from_int((int)a),
                                                        wl_fixed_from_int((int)b));
    else if (sscanf(line, "press %u", &a) == 1)
        org_kde_kwin_fake_input_button(fake, a, WL_POINTER_BUTTON_STATE_PRESSED);
    else if (sscanf(line, "release %u", &a) == 1)
        org_kde_kwin_fake_input_button(fake, a, WL_POINTER_BUTTON_STATE_RELEASED);
    else if (sscanf(line, "key %u", &a) == 1 && fake_version >= 4) {
        org_kde_kwin_fake_input_keyboard_key(fake, a, WL_KEYBOARD_KEY_STATE_PRESSED);
        org_kde_kwin_fake_input_keyboard_key(fake, a, WL_KEYBOARD_KEY_STATE_RELEASED);
    } else
        return 0;
    return 1;
}
#endif

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const uint32_t width = (uint32_t)atoi(argv[1]);
    const uint32_t height = (uint32_t)atoi(argv[2]);
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    struct zwlr_virtual_pointer_v1 *pointer = NULL;
    if (manager) {
        pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
#ifdef KRAPIK_FAKE_INPUT
    } else if (fake && fake_version >= 3) {
        // KWin drops the events of a device that never said who it is.
        org_kde_kwin_fake_input_authenticate(fake, "krapik_pointer", "drives the tests' pointer");
#endif
    } else {
        fprintf(stderr, "the compositor offers no virtual pointer\n");
        return 1;
    }
    wl_display_roundtrip(display);
    printf("ready\n");
    fflush(stdout);

    char line[128];
    while (fgets(line, sizeof line, stdin)) {
        int done;
#ifdef KRAPIK_FAKE_INPUT
        if (!pointer)
            done = fake_command(line, width, height);
        else
#endif
            done = wlr_command(pointer, line, width, height);
        if (!done) {
            printf("unknown\n");
            fflush(stdout);
            continue;
        }
        if (wl_display_roundtrip(display) < 0)
            return 1;
        printf("ok\n");
        fflush(stdout);
    }
    if (pointer)
        zwlr_virtual_pointer_v1_destroy(pointer);
    if (manager)
        zwlr_virtual_pointer_manager_v1_destroy(manager);
#ifdef KRAPIK_FAKE_INPUT
    if (fake)
        org_kde_kwin_fake_input_destroy(fake);
#endif
    if (seat)
        wl_seat_destroy(seat);
    wl_registry_destroy(registry);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
