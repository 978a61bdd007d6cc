#include "capture/AvailableCaptures.h"

#include "capture/LiveScreenCapture.h"
#include "capture/ScreenCapture.h"

#ifdef KRAPIK_HAVE_WAYLAND
#include "capture/WaylandScreencopy.h"
#endif
#ifdef KRAPIK_HAVE_PORTAL
#include "capture/KWinScreenshot.h"
#include "capture/PortalScreenshot.h"
#endif

std::vector<std::unique_ptr<ScreenCapture>> availableCaptures(ScreenReader *live)
{
    std::vector<std::unique_ptr<ScreenCapture>> captures;
    // Where the screen can be read live, the window samples it live; only a
    // pick asked for from the command line freezes it first.
    captures.push_back(std::make_unique<LiveScreenCapture>(live));
#ifdef KRAPIK_HAVE_WAYLAND
    captures.push_back(std::make_unique<WaylandScreencopy>());
#endif
#ifdef KRAPIK_HAVE_PORTAL
    captures.push_back(std::make_unique<KWinScreenshot>());
    captures.push_back(std::make_unique<PortalScreenshot>());
#endif
    return captures;
}
